// The options of the analysis on the command line: --analysis and its settings, the options of the wound
// part (each of which adds the analysis), and how they meet the settings a work folder keeps.
#pragma once

#include <string>

#include "analysis/analysis.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quandel {

// Which of the settings a work folder keeps were given on the command line.
struct GivenAnalysisSettings {
  bool ambient = false;
  bool alTolerance = false;
  bool wireGrade = false;
  bool maxTemperature = false;
  bool gapMaking = false;
  bool currentLimit = false;
};

// The settings of the analysis window's file in a work folder (QuandelAnalysis.ini) under those the
// command line gave: a setting given wins, the others come from `kept`. The measurement is the command
// line's alone.
analysis::AnalysisOptions MergeWorkFolderSettings(const analysis::AnalysisOptions& given,
                                                  const GivenAnalysisSettings& which,
                                                  const analysis::AnalysisOptions& kept);

struct AnalysisCommandOptions {
  bool asked = false;                  // --analysis, or an option of the wound part
  analysis::AnalysisOptions settings;  // as given; Settle() completes them
  std::string gapMaking;               // centre, split, spacer
  double currentLimitA = 0, measuredInductanceUH = 0, measuredTurns = 0, measuredAlNH = 0;
  CLI::Option* ambientOption = nullptr;
  CLI::Option* alToleranceOption = nullptr;
  CLI::Option* wireGradeOption = nullptr;
  CLI::Option* maxTemperatureOption = nullptr;
  CLI::Option* gapMakingOption = nullptr;
  CLI::Option* currentLimitOption = nullptr;
  CLI::Option* measuredInductanceOption = nullptr;
  CLI::Option* measuredAlOption = nullptr;
};

void AddAnalysisOptions(CLI::App& app, AnalysisCommandOptions& options);

// After parsing: the options of the wound part taken into the settings (and into `asked`), then, in a work
// folder, the settings it keeps for those not given. `workdir` is "" or a folder.
void SettleAnalysisOptions(const std::string& workdir, AnalysisCommandOptions& options);

}  // namespace quandel
