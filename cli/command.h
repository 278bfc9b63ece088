// The commands of quandel-calc that run without a design session (--shapes, --fields, --batch, ...). Each
// adds its own options, says whether it was asked for, and runs; main() tries them in the order of its
// list. A new command of this kind is one file that makes one of these, and one line in that list.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "analysis/analysis.h"

namespace CLI {
class App;
}

namespace quandel {

// Options every command may read.
struct CommonOptions {
  bool json = false;       // one JSON object (or one a line) instead of text
  bool verbose = false;    // also the messages of the start-up calculation
  std::string workdir;     // start up as the window does there; "" when not given
  std::string shapesData;  // the standard shape data; "" for the one beside the program or installed
  std::string language;    // --language: "ru" or "en"; "" when not given
};
void AddCommonOptions(CLI::App& app, CommonOptions& options);

// What a command is run with.
struct CommandContext {
  const CommonOptions& common;
  const analysis::AnalysisOptions* analysis;  // the analysis asked for (--analysis and the options adding it)
  std::ostream& out;
  std::ostream& err;
};

class Command {
 public:
  virtual ~Command() = default;
  // The option that asks for the command, as a usage message names it ("--shapes").
  virtual const char* Name() const = 0;
  virtual void AddOptions(CLI::App& app) = 0;
  // After parsing: whether the command line asked for this command.
  virtual bool Asked() const = 0;
  // Runs it; the exit status.
  virtual int Run(const CommandContext& context) = 0;
};

std::unique_ptr<Command> MakeShapesCommand();
std::unique_ptr<Command> MakeFieldsCommand();
std::unique_ptr<Command> MakeBatchCommand();
std::unique_ptr<Command> MakeCoreLossCommand();

}  // namespace quandel
