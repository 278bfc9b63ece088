// The analysis of a headless session's last calculation, for --analysis and --spice: the design's numbers,
// with the standard bobbin of a core that is a standard shape (ui/analysis_view/standard_bobbin.h), as the
// window has it.
#pragma once

#include <nlohmann/json.hpp>

#include "analysis/analysis.h"
#include "cli/calc_session.h"

namespace quandel {

analysis::AnalysisInput AnalysisInputOfSession(const CalcSession& session);
analysis::AnalysisResult AnalysisOfSession(const CalcSession& session, const analysis::AnalysisOptions& options);
nlohmann::ordered_json AnalysisJsonOfSession(const CalcSession& session, const analysis::AnalysisOptions& options);

}  // namespace quandel
