#include "cli/catalogue_command.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/design_text.h"
#include "cli/exit_status.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"

namespace quandel {

bool CatalogueOptions::Adding() const { return addOption != nullptr && addOption->count() > 0; }
bool CatalogueOptions::Removing() const { return removeOption != nullptr && removeOption->count() > 0; }

void AddCatalogueOptions(CLI::App& app, CatalogueOptions& o) {
  app.add_flag("--list", o.list, "print the core list of the current shape, one name a line");
  o.addOption =
      app.add_option("--add-core", o.addCore, "add a core named NAME to the catalogue (needs --workdir and --mode)");
  app.add_option("--mode", o.mode, "how --add-core takes the core: dims (seven dimensions) or data (five data)")
      ->check(CLI::IsMember({"dims", "data"}));
  o.removeOption = app.add_option("--remove-core", o.removeCore,
                                  "remove the first listed core beginning with NAME (needs --workdir)");
}

int CheckCatalogueChange(const CatalogueOptions& o, const CommonOptions& common, std::ostream& err) {
  const bool adding = o.Adding(), removing = o.Removing();
  if ((adding || removing) && common.workdir.empty()) {
    err << "quandel-calc: --add-core and --remove-core change a catalogue: give its folder with --workdir\n";
    return kExitUsage;
  }
  if (adding && o.mode.empty()) {
    err << "quandel-calc: --add-core needs --mode dims or --mode data\n";
    return kExitUsage;
  }
  if ((adding && o.addCore.empty()) || (removing && o.removeCore.empty())) {
    err << "quandel-calc: " << (adding ? "--add-core" : "--remove-core")
        << " needs a core name; the catalogue was not changed\n";
    return kExitStopped;
  }
  return kExitCompleted;
}

int RunCatalogueChange(CalcSession& session, const CatalogueOptions& o, const SessionRun& run) {
  int status = kExitCompleted;
  if (o.Adding()) {
    session.CheckAddMode(o.mode == "dims");
    if (!ApplySets(session, run.design.sets, run.err)) return kExitUsage;
    session.TypeCoreName(o.addCore);
    session.PressAddCore();
    if (session.dialog().lastFileActionEnd() != FileActionEnd::kDone) status = kExitStopped;
    return FinishDesign(session, run, status);
  }
  if (!ApplySets(session, run.design.sets, run.err)) return kExitUsage;
  session.RefillList();
  if (!session.PickCore(o.removeCore)) {
    PrintDesignMessages(session, run.common.verbose, run.err);
    run.err << "quandel-calc: no core in the list of this shape begins with '" << o.removeCore
            << "'; nothing was removed\n";
    return kExitStopped;
  }
  session.PressRemoveCore();
  if (session.dialog().lastFileActionEnd() != FileActionEnd::kDone) {
    if (session.dialog().lastFileActionEnd() == FileActionEnd::kNothing)
      run.err << "quandel-calc: the catalogue holds no entry named '" << Cp1251ToUtf8(session.dialog().m_strCoreName)
              << "'; nothing was removed\n";
    status = kExitStopped;
  }
  return FinishDesign(session, run, status);
}

int RunListCommand(CalcSession& session, int listedShape, const SessionRun& run) {
  // Filled once: again only when the values given chose another shape.
  if (session.ShapeOfRadios() != listedShape) session.RefillList();
  std::string out;
  for (const std::string& item : session.ListItems()) {
    out += item;
    out += '\n';
  }
  run.out << out;
  PrintDesignMessages(session, run.common.verbose, run.err);
  if (run.common.workdir.empty() || !session.dialog().m_strBaseCores.empty()) return kExitCompleted;
  // No catalogue text: an empty file lists nothing, a file that cannot be read is no empty list.
  std::string bytes, reason;
  if (DefaultFileStore().ReadFile(session.dialog().CataloguePath(), bytes, &reason)) return kExitCompleted;
  run.err << "quandel-calc: the core list could not be read from '" << session.dialog().CataloguePath()
          << "': " << Cp1251ToUtf8(reason) << "\n";
  return kExitStopped;
}

}  // namespace quandel
