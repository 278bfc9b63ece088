#include "cli/spice_command.h"

#include "cli/session_analysis.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "ui/analysis_view/spice_export.h"

#ifndef QUANDEL_VERSION
#define QUANDEL_VERSION ""
#endif

namespace quandel {

bool WriteSpiceFile(const CalcSession& session, const analysis::AnalysisOptions& options, const std::string& path,
                    const std::string& designName, std::ostream& err) {
  std::string problem;
  const std::optional<std::string> text =
      SpiceModelText(AnalysisInputOfSession(session), options,
                     designName.empty() ? session.FieldText("core_name") : designName,
                     std::string("quandel-calc ") + QUANDEL_VERSION, problem);
  if (!text) {
    err << "quandel-calc: " << problem << "\n";
    return false;
  }
  std::string reason;
  if (!DefaultFileStore().WriteFileAtomic(path, *text, &reason)) {
    err << "quandel-calc: cannot write '" << path << "': " << Cp1251ToUtf8(reason) << "\n";
    return false;
  }
  return true;
}

}  // namespace quandel
