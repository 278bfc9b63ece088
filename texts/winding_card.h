// The winding card in words: the wire as a winder sees it (the IEC 60317 size and grade, the nearest AWG, one
// strand's length with its leads, the copper's mass, the whole turns of each layer) and the bill of
// materials (analysis/bill_of_materials.h), as rows of a label and a value for the analysis window's
// "Изготовление и калибровка" and the design report. UTF-8; a value that is not known is the empty text.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "texts/language.h"

namespace quandel::texts {

struct CardRow {
  std::string label;
  std::string value;
  bool flagged = false;  // a warning: the window marks it
};

// "7 + 7 + 6 + 6"; "" for no layers.
std::string TurnsByLayerText(const std::vector<int>& turnsByLayer);
// "22", "1/0", "4/0" (ASTM B258's 0000); "" when not known.
std::string AwgText(const std::optional<double>& gauge);

std::vector<CardRow> WinderRows(const analysis::AnalysisResult& result, Language language = CurrentLanguage());
std::vector<CardRow> BillOfMaterialsRows(const analysis::AnalysisResult& result,
                                         Language language = CurrentLanguage());
// The insulation rule the bill of materials follows, with the enamel's figures; "" without them.
std::string InsulationRuleText(const analysis::AnalysisResult& result, Language language = CurrentLanguage());

}  // namespace quandel::texts
