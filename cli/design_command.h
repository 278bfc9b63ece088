// One design on a session that starts up as the window does: --load, --core and --set give its inputs,
// the calculation (or --save, which calculates) runs, and the answer is printed as text or JSON, with the
// analysis when asked for, and written as a SPICE model (--spice) and a report (--report).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "cli/calc_session.h"
#include "cli/command.h"

namespace CLI {
class App;
}

namespace quandel {

struct DesignOptions {
  std::vector<std::string> sets;  // NAME=TEXT
  std::string core;               // a prefix of a listed core's name
  std::string loadFile, saveFile, spiceFile, reportFile;
};
// --set, --core, --load, --save, --spice, --report.
void AddDesignOptions(CLI::App& app, DesignOptions& options);

// What a run on a design session reads.
struct SessionRun {
  const CommonOptions& common;
  const DesignOptions& design;
  const analysis::AnalysisOptions& analysis;
  bool withAnalysis;  // the answer carries the analysis
  std::ostream& out;
  std::ostream& err;
};

// The folder the design's session starts up in: the work folder when given. Without one, an analysis of a
// design that names no core (no --core, no --load, no core data among the --set values) is the analysis of
// the window's default design: the session starts up in the folder of the shipped catalogue (beside the
// standard shape data; read, never written), as the window opens in a fresh folder. "" for no start-up
// from files; nullopt after saying why there is no default design to analyse.
std::optional<std::string> StartUpFolder(const SessionRun& run);

// Puts each NAME=TEXT into its field; false after saying why on `err`.
bool ApplySets(CalcSession& session, const std::vector<std::string>& sets, std::ostream& err);

// The start-up (in the work folder, if any), then --load. The exit status: 0, or 1 after saying why the
// file could not be loaded.
int StartDesign(CalcSession& session, const SessionRun& run);
// The design's inputs: the core of --core (picked from the list of the shape the --set values choose),
// then the --set values. The exit status: 0, or 2 after saying why.
int TakeDesignInputs(CalcSession& session, const SessionRun& run);
// Calculates the design (with --save: saves it, which calculates), then FinishDesign.
int RunDesignCommand(CalcSession& session, const SessionRun& run);
// The messages, the SPICE model, the answer and the report of the session's design; `status` is the
// run's so far, the result the run's exit status.
int FinishDesign(CalcSession& session, const SessionRun& run, int status);

}  // namespace quandel
