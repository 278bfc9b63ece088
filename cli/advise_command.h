// quandel-calc --advise: ranks every core of the catalogue and every standard candidate for the session's
// design (the design of its last calculation), as a table or as one JSON object with "candidates" and
// "rejected" (every figure a number, units in the keys).
#pragma once

#include <iosfwd>
#include <string>

#include "advise/objective.h"
#include "analysis/analysis.h"
#include "cli/calc_session.h"

namespace CLI {
class App;
}

namespace quandel {

struct AdviseCommandOptions {
  bool json = false;
  int top = 20;                   // rows of the ranking printed; 0 or less: all
  std::string materials;          // "N87,PC40"; empty: all
  std::string families;           // "e,etd,rm"; empty: all
  bool catalogueOnly = false;
  bool listRejected = false;      // the table lists the rejected cores with their reasons
  double lossWeight = 1, volumeWeight = 1;
  std::string objective = advise::ObjectiveCode(advise::kDefaultObjective);  // smallest, loss, temperature, score
  std::string shapesData;         // the standard shape file; empty: beside the program or installed
  bool workdirGiven = false;      // the session's catalogue is the user's; else the shipped one is read
  analysis::AnalysisOptions analysis;
};

// Adds --advise and its options (--top, --materials, --families, --catalogue-only, --rejected,
// --loss-weight, --volume-weight, --objective) to the command line; `advise` is set when --advise is given.
// An --objective that is not one of the four is a usage error naming them.
void AddAdviseOptions(CLI::App& app, AdviseCommandOptions& options, bool& advise);

// Calculates the session's design (as "Рассчитать!" does), then advises. Returns the exit status: 0 the
// ranking was printed (it may be empty), 2 there was nothing to rank (no catalogue, no shape data).
int RunAdviseCommand(CalcSession& session, const AdviseCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quandel
