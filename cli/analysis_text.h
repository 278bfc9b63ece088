// --analysis as text: the verdict, losses and temperature at both supply ends, saturation, and from
// numbers to a wound part (the gap's making, the winding on the bobbin, the current limit, the
// calibration from a measurement).
#pragma once

#include <iosfwd>

#include "analysis/analysis.h"

namespace quandel::analysis {

void PrintAnalysisText(const AnalysisResult& a, std::ostream& out);

}  // namespace quandel::analysis
