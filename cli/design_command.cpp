#include "cli/design_command.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <ostream>

#include "cli/analysis_text.h"
#include "cli/design_json.h"
#include "cli/design_text.h"
#include "cli/exit_status.h"
#include "cli/report_command.h"
#include "cli/session_analysis.h"
#include "cli/spice_command.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "shapes/shape_data_files.h"

namespace quandel {

void AddDesignOptions(CLI::App& app, DesignOptions& o) {
  app.add_option("--set", o.sets, "NAME=TEXT: put TEXT into a field as if typed (repeatable)");
  app.add_option("--core", o.core, "select the first core of the list beginning with NAME (letter case ignored)");
  app.add_option("--load", o.loadFile, "apply a saved calculation or settings file, as \"Загрузить\" does");
  app.add_option("--save", o.saveFile, "save the design record after the calculation, as \"Сохранить\" does");
  app.add_option("--spice", o.spiceFile,
                 "write the choke's SPICE model (.subckt QUANDEL_CHOKE 1 2, ngspice and LTspice) to FILE");
  app.add_option("--report", o.reportFile,
                 "write the design report of the calculation to FILE: PDF, or HTML when FILE ends in .html");
}

namespace {

constexpr char kShippedCatalogue[] = "BaseCores.txt";

// Whether the design's inputs name a core of their own.
bool NamesACore(const DesignOptions& design) {
  if (!design.core.empty() || !design.loadFile.empty()) return true;
  static const std::string kCoreFields[] = {"core_name", "last_core", "ae",    "an",    "le",    "ve",        "mu",
                                            "dim_a",     "dim_b",     "dim_c", "dim_d", "dim_h", "dim_low_h", "dim_i"};
  for (const std::string& assignment : design.sets)
    for (const std::string& field : kCoreFields)
      if (assignment.compare(0, field.size() + 1, field + "=") == 0) return true;
  return false;
}

}  // namespace

std::optional<std::string> StartUpFolder(const SessionRun& run) {
  if (!run.common.workdir.empty()) return run.common.workdir;
  if (!run.withAnalysis || NamesACore(run.design)) return std::string();
  if (const std::optional<std::string> shapes =
          shapes::LocateShapesFile(run.common.shapesData, shapes::ProgramFolder())) {
    const std::string folder = FolderOf(*shapes);
    if (DefaultFileStore().Exists(folder + "/" + kShippedCatalogue)) return folder;
  }
  run.err << "quandel-calc: the analysis needs a design with a core: give --workdir (and --core), --load, or the "
             "core's data (--set ae=... an=... le=... ve=... mu=...); there is no shipped catalogue ("
          << kShippedCatalogue << ") beside the program to take the default design from\n";
  return std::nullopt;
}

bool ApplySets(CalcSession& session, const std::vector<std::string>& sets, std::ostream& err) {
  for (const std::string& assignment : sets) {
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
      err << "quandel-calc: --set expects NAME=TEXT, got '" << assignment << "'\n";
      return false;
    }
    std::string error;
    if (!session.SetField(assignment.substr(0, eq), assignment.substr(eq + 1), error)) {
      err << "quandel-calc: " << error << "\n";
      return false;
    }
  }
  return true;
}

int StartDesign(CalcSession& session, const SessionRun& run) {
  session.Start();
  const std::string& file = run.design.loadFile;
  if (file.empty() || session.Load(file) == FileActionEnd::kDone) return kExitCompleted;
  PrintDesignMessages(session, run.common.verbose, run.err);
  run.err << "quandel-calc: cannot load '" << file << "': " << Cp1251ToUtf8(session.dialog().lastFileProblem()) << "\n";
  return kExitStopped;
}

int TakeDesignInputs(CalcSession& session, const SessionRun& run) {
  if (!run.design.core.empty()) {
    // The shape among the --set values chooses the list the core is picked from; the values are applied
    // again after the pick, which fills the core data from the catalogue.
    if (!ApplySets(session, run.design.sets, run.err)) return kExitUsage;
    session.RefillList();
    if (!session.PickCoreForDesign(run.design.core)) {
      PrintDesignMessages(session, run.common.verbose, run.err);
      run.err << "quandel-calc: no core in the list of this shape begins with '" << run.design.core << "'\n";
      return kExitUsage;
    }
  }
  return ApplySets(session, run.design.sets, run.err) ? kExitCompleted : kExitUsage;
}

int RunDesignCommand(CalcSession& session, const SessionRun& run) {
  int status = kExitCompleted;
  if (!run.design.saveFile.empty()) {
    if (session.Save(run.design.saveFile) != FileActionEnd::kDone) status = kExitStopped;
  } else {
    session.PressCalculate();
  }
  if (session.Stopped()) status = kExitStopped;
  return FinishDesign(session, run, status);
}

int FinishDesign(CalcSession& session, const SessionRun& run, int status) {
  PrintDesignMessages(session, run.common.verbose, run.err);
  const DesignOptions& design = run.design;
  if (!design.spiceFile.empty()) {
    // A loaded design names the model after its file, else the core names it.
    std::string designName;
    if (!design.loadFile.empty()) {
      designName = design.loadFile.substr(design.loadFile.find_last_of('/') + 1);
      designName = designName.substr(0, designName.rfind('.'));
    }
    if (!WriteSpiceFile(session, run.analysis, design.spiceFile, designName, run.err) && status == kExitCompleted)
      status = kExitStopped;
  }
  if (run.common.json) {
    nlohmann::ordered_json result = DesignJson(session);
    if (run.withAnalysis) result["analysis"] = AnalysisJsonOfSession(session, run.analysis);
    run.out << result.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  } else {
    PrintDesignText(session, run.out);
    if (run.withAnalysis) analysis::PrintAnalysisText(AnalysisOfSession(session, run.analysis), run.out);
  }
  if (!design.reportFile.empty() && !WriteReport(session, run.analysis, design.reportFile, std::time(nullptr), run.err))
    status = kExitStopped;
  return status;
}

}  // namespace quandel
