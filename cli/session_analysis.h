// The analysis of a headless session's last calculation, for --analysis and --spice. A core that is a
// standard shape (shapes/core_match.h) brings its centre leg and its standard bobbin's winding window
// (from the shape data beside the program or installed, read once), else the winding is laid out in the
// window the catalogue's An implies.
#pragma once

#include <nlohmann/json.hpp>

#include "analysis/analysis.h"
#include "cli/calc_session.h"
#include "shapes/shape_library.h"

namespace quandel {

// The centre leg of `shape` and its bobbin's winding height and width (when it has a standard bobbin) into
// `input`.
void ApplyStandardShape(const shapes::StandardShape& shape, analysis::AnalysisInput& input);

analysis::AnalysisInput AnalysisInputOfSession(const CalcSession& session);
analysis::AnalysisResult AnalysisOfSession(const CalcSession& session, const analysis::AnalysisOptions& options);
nlohmann::ordered_json AnalysisJsonOfSession(const CalcSession& session, const analysis::AnalysisOptions& options);

}  // namespace quandel
