#include "cli/command.h"

#include <CLI/CLI.hpp>

namespace quandel {

void AddCommonOptions(CLI::App& app, CommonOptions& o) {
  app.add_flag("--json", o.json, "print one JSON object instead of the report");
  app.add_flag("--verbose", o.verbose,
               "also print the messages of the start-up calculation of the remembered core (JSON keeps them "
               "apart as \"startup_messages\" anyway)");
  app.add_option("--workdir", o.workdir, "start up as the window does in DIR (settings, catalogue, remembered core)");
  app.add_option("--shapes-data", o.shapesData,
                 "the standard shape data for --shapes and --advise (default: beside the program)");
  app.add_option("--language", o.language,
                 "the language of the texts: ru or en (default: the window's choice kept in the work folder, else "
                 "the locale: Russian for a Russian locale, C or POSIX, English for any other)")
      ->check(CLI::IsMember({"ru", "en"}));
}

}  // namespace quandel
