// quandel-calc: the design calculation of the Quandel window, headless, for scripts and sweeps. main()
// parses the command line, checks what goes together, and hands the run to one command.
#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/advise_command.h"
#include "cli/analysis_options.h"
#include "cli/catalogue_command.h"
#include "cli/command.h"
#include "cli/design_command.h"
#include "cli/exit_status.h"
#include "cli/standard_output.h"
#include "cli/usage_text.h"
#include "files/language_setting.h"
#include "platform/file_store.h"
#include "texts/language.h"

namespace {

using namespace quandel;

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

using Commands = std::vector<std::unique_ptr<Command>>;

// The commands that need no design session, tried in this order. A new command is one line here.
Commands SessionlessCommands() {
  Commands commands;
  commands.push_back(MakeCoreLossCommand());
  commands.push_back(MakeShapesCommand());
  commands.push_back(MakeFieldsCommand());
  commands.push_back(MakeBatchCommand());
  return commands;
}

// A file option given an empty name would read or write nothing and still succeed.
bool FileNamesGiven(const CLI::App& app, const DesignOptions& design) {
  const std::pair<const char*, const std::string*> files[] = {{"--load", &design.loadFile},
                                                              {"--save", &design.saveFile},
                                                              {"--spice", &design.spiceFile},
                                                              {"--report", &design.reportFile}};
  for (const auto& [option, file] : files) {
    if (app.count(option) == 0 || !file->empty()) continue;
    std::cerr << "quandel-calc: " << option << " needs a file name\n";
    return false;
  }
  return true;
}

// The report belongs to one calculation; `other` is the option asking for something else, or nullptr.
bool ReportGoesAlone(const DesignOptions& design, const char* other) {
  if (design.reportFile.empty() || other == nullptr) return true;
  std::cerr << "quandel-calc: --report goes with one calculation, not with " << other << "\n";
  return false;
}

// What the options cannot do together, said before anything runs.
bool UsageHoldsTogether(const CLI::App& app, const DesignOptions& design, const CatalogueOptions& catalogue,
                        const Commands& commands) {
  if (!FileNamesGiven(app, design)) return false;
  for (const auto& command : commands)
    if (command->Asked() && !ReportGoesAlone(design, command->Name())) return false;
  return ReportGoesAlone(design, catalogue.list         ? "--list"
                                 : catalogue.Adding()   ? "--add-core"
                                 : catalogue.Removing() ? "--remove-core"
                                                        : nullptr);
}

// On a design session: the start-up and --load, then a catalogue change, or the design's inputs and one of
// --advise, --list or the design's own calculation.
int RunOnSession(const SessionRun& run, const CatalogueOptions& catalogue, AdviseCommandOptions* advise) {
  const bool designAlone = advise == nullptr && !catalogue.list && !catalogue.Adding() && !catalogue.Removing();
  const std::optional<std::string> folder = designAlone ? StartUpFolder(run) : run.common.workdir;
  if (!folder) return kExitUsage;
  CalcSession session(*folder);
  if (const int status = StartDesign(session, run); status != kExitCompleted) return status;
  const int listedShape = session.ShapeOfRadios();  // the core list now holds this shape's cores
  if (catalogue.Adding() || catalogue.Removing()) return RunCatalogueChange(session, catalogue, run);
  if (const int status = TakeDesignInputs(session, run); status != kExitCompleted) return status;
  if (advise != nullptr) return RunAdviseCommand(session, *advise, run.out, run.err);
  if (catalogue.list) return RunListCommand(session, listedShape, run);
  return RunDesignCommand(session, run);
}

// The language of every text: --language, else the window's choice kept in the work folder, else the locale.
// A kept choice that cannot be read is said on standard error, and the locale decides.
texts::Language ChosenLanguage(const CommonOptions& common) {
  if (const auto given = texts::LanguageOfCode(common.language)) return *given;
  if (!common.workdir.empty() && IsFolder(common.workdir)) {
    const LanguageSetting kept = ReadLanguageSetting(DefaultFileStore(), common.workdir);
    if (kept.status == LanguageSetting::Status::kChosen) {
      if (const auto language = texts::LanguageOfCode(kept.code)) return *language;
    } else if (kept.status == LanguageSetting::Status::kUnreadable) {
      std::cerr << "quandel-calc: the language setting " << LanguageSettingPath(common.workdir)
                << " is not used: " << kept.reason << "; the locale decides\n";
    }
  }
  return texts::LanguageOfEnvironment();
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  StandardOutput output;
  CLI::App app{
      "quandel-calc: sizes the storage choke of a boost or buck converter on a gapped ferrite core,\n"
      "exactly as the Quandel window does, without a window."};
  app.footer(kUsageFooter);
  CommonOptions common;
  AddCommonOptions(app, common);
  DesignOptions design;
  AddDesignOptions(app, design);
  CatalogueOptions catalogue;
  AddCatalogueOptions(app, catalogue);
  AnalysisCommandOptions analysis;
  AddAnalysisOptions(app, analysis);
  bool adviseAsked = false;
  AdviseCommandOptions advise;
  AddAdviseOptions(app, advise, adviseAsked);
  const Commands commands = SessionlessCommands();
  for (const auto& command : commands) command->AddOptions(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return output.Finish(app.exit(e));
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return output.Finish(kExitUsage);
  }

  texts::SetLanguage(ChosenLanguage(common));
  // In a work folder the analysis starts from the settings the analysis window keeps there.
  SettleAnalysisOptions(IsFolder(common.workdir) ? common.workdir : std::string(), analysis);
  if (!UsageHoldsTogether(app, design, catalogue, commands)) return output.Finish(kExitUsage);
  const CommandContext context{common, analysis.asked ? &analysis.settings : nullptr, std::cout, std::cerr};
  for (const auto& command : commands)
    if (command->Asked()) return output.Finish(command->Run(context));

  if (!common.workdir.empty() && !IsFolder(common.workdir)) {
    std::cerr << "quandel-calc: --workdir '" << common.workdir << "' is not a folder\n";
    return output.Finish(kExitUsage);
  }
  if (const int status = CheckCatalogueChange(catalogue, common, std::cerr); status != kExitCompleted)
    return output.Finish(status);
  advise.json = common.json;
  advise.workdirGiven = !common.workdir.empty();
  advise.shapesData = common.shapesData;
  advise.analysis = analysis.settings;
  const SessionRun run{common, design, analysis.settings, analysis.asked, std::cout, std::cerr};
  return output.Finish(RunOnSession(run, catalogue, adviseAsked ? &advise : nullptr));
}
