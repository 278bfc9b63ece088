// "Правка" -> "Копировать результаты": every input and result of the window as a table for a
// spreadsheet, one line each, "label<TAB>value<TAB>unit". The values are the texts the window shows (a
// result with a note beside its number, such as the window fill's "(расчет)" or the flux limit's
// "(не более ... T)", gives its number alone); the labels and units are those of the window's own
// captions. Texts are code page 1251 bytes.
#pragma once

#include <string>

#include "platform/controls.h"

namespace quandel {

// The table, each line ended by "\n". Inputs first (the converter, operating conditions, switch, wire,
// gap, core), then the results; both supply ends of the two-column results as two lines. A dimension
// of a new core appears only when its box holds a text.
std::string ResultsTable(const Controls& controls);

}  // namespace quandel
