// The analysis of a headless session's last calculation, for --analysis.
#pragma once

#include <nlohmann/json.hpp>

#include "analysis/analysis.h"
#include "cli/calc_session.h"

namespace quandel {

analysis::AnalysisResult AnalysisOfSession(const CalcSession& session, const analysis::AnalysisOptions& options);
nlohmann::ordered_json AnalysisJsonOfSession(const CalcSession& session, const analysis::AnalysisOptions& options);

}  // namespace quandel
