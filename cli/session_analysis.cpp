#include "cli/session_analysis.h"

#include "analysis/from_design.h"
#include "cli/analysis_json.h"

namespace quandel {

analysis::AnalysisResult AnalysisOfSession(const CalcSession& session, const analysis::AnalysisOptions& options) {
  const CQuandelDlg& dialog = session.dialog();
  return analysis::Analyze(analysis::AnalysisInputFromDesign(dialog.lastInputs(), dialog.lastOutcome()), options);
}

nlohmann::ordered_json AnalysisJsonOfSession(const CalcSession& session, const analysis::AnalysisOptions& options) {
  return AnalysisToJson(AnalysisOfSession(session, options));
}

}  // namespace quandel
