// The words the described window writes into its fields and message boxes, shown in the front end's
// language. The window itself keeps its Russian bytes (its design sheet, files and tests read them); a front
// end that shows them (quandel-calc, the report, the window's message boxes in English) passes them through
// here. UTF-8 in and out; in Russian every text comes back unchanged.
#pragma once

#include <string>

#include "catalogue/core_shapes.h"
#include "texts/language.h"

namespace quandel::texts {

// A result field's text: "(не более 0.200 T)" → "(at most 0.200 T)", "0.146 (расчет)" → "0.146 (calculated)",
// "мкГн" → "uH"; figures stay as written.
std::string ShownFieldText(const std::string& text, Language language = CurrentLanguage());
// A message box's whole text or caption, when it is one the calculation or the start-up shows; any other
// text (one that names a file or a reason) comes back as it is.
std::string ShownMessage(const std::string& text, Language language = CurrentLanguage());
// The shape's name: the window's caption in Russian ("ЕI", "Другая"), its token in English ("EI", "Other").
std::string ShownShapeName(const CoreShapeRow& shape, Language language = CurrentLanguage());
// The design's name as the window proposes it ("EI 28x17 100кГц, 10.8В, 19Вх6.8А"): its units in the
// language, the core's name (`coreNameBytes` long at the start) left as the user wrote it.
std::string ShownDesignName(const std::string& name, std::size_t coreNameBytes, Language language = CurrentLanguage());

}  // namespace quandel::texts
