#include "cli/session_analysis.h"

#include "analysis/from_design.h"
#include "cli/analysis_json.h"
#include "ui/analysis_view/standard_bobbin.h"

namespace quandel {

analysis::AnalysisInput AnalysisInputOfSession(const CalcSession& session) {
  const CQuandelDlg& dialog = session.dialog();
  analysis::AnalysisInput input = analysis::AnalysisInputFromDesign(dialog.lastInputs(), dialog.lastOutcome());
  ApplyStandardBobbin(dialog.m_strCoreName, input);
  return input;
}

analysis::AnalysisResult AnalysisOfSession(const CalcSession& session, const analysis::AnalysisOptions& options) {
  return analysis::Analyze(AnalysisInputOfSession(session), options);
}

nlohmann::ordered_json AnalysisJsonOfSession(const CalcSession& session, const analysis::AnalysisOptions& options) {
  return AnalysisToJson(AnalysisOfSession(session, options));
}

}  // namespace quandel
