// The catalogue on the command line: --list prints the core list of the current shape, --add-core and
// --remove-core change the catalogue of the work folder as the window's buttons do.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/calc_session.h"
#include "cli/command.h"
#include "cli/design_command.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quandel {

struct CatalogueOptions {
  bool list = false;
  std::string addCore, mode, removeCore;
  CLI::Option* addOption = nullptr;
  CLI::Option* removeOption = nullptr;
  // Given, even as an empty text: an empty name is refused, never taken for "not given".
  bool Adding() const;
  bool Removing() const;
};
void AddCatalogueOptions(CLI::App& app, CatalogueOptions& options);

// Before a session starts: what an addition or a removal needs (a work folder, a mode, a name). 0, or the
// exit status after saying why: 2 for a missing work folder or mode, 1 for an empty name.
int CheckCatalogueChange(const CatalogueOptions& options, const CommonOptions& common, std::ostream& err);

// --add-core or --remove-core on the started session, then the design as FinishDesign prints it.
int RunCatalogueChange(CalcSession& session, const CatalogueOptions& options, const SessionRun& run);

// --list: the core list of the shape the inputs chose (`listedShape`: the one the list was filled for at
// start-up). 1 after saying so when the work folder's catalogue could not be read.
int RunListCommand(CalcSession& session, int listedShape, const SessionRun& run);

}  // namespace quandel
