#include "cli/analysis_options.h"

#include <CLI/CLI.hpp>

#include "platform/file_store.h"
#include "ui/analysis_view/analysis_settings.h"

namespace quandel {

analysis::AnalysisOptions MergeWorkFolderSettings(const analysis::AnalysisOptions& given,
                                                  const GivenAnalysisSettings& which,
                                                  const analysis::AnalysisOptions& kept) {
  analysis::AnalysisOptions merged = given;
  if (!which.ambient) merged.ambientC = kept.ambientC;
  if (!which.alTolerance) merged.alTolerancePercent = kept.alTolerancePercent;
  if (!which.wireGrade) merged.wireGrade = kept.wireGrade;
  if (!which.maxTemperature) merged.maxTemperatureC = kept.maxTemperatureC;
  if (!which.gapMaking) merged.gapMaking = kept.gapMaking;
  if (!which.currentLimit) merged.currentLimitA = kept.currentLimitA;
  return merged;
}

void AddAnalysisOptions(CLI::App& app, AnalysisCommandOptions& o) {
  app.add_flag("--analysis", o.asked,
               "add the analysis: copper loss, temperature rise, saturation, worst case, waveform");
  o.ambientOption = app.add_option(
      "--ambient", o.settings.ambientC,
      "ambient temperature for --analysis, degC (default: the work folder's QuandelAnalysis.ini, else 40)");
  o.alToleranceOption = app.add_option("--al-tolerance", o.settings.alTolerancePercent,
                                       "AL tolerance for the worst case of --analysis, +-% (default 10)");
  o.wireGradeOption =
      app.add_option("--wire-grade", o.settings.wireGrade, "enamel grade of the wire, 1 or 2 (default 1)")
          ->check(CLI::IsMember({1, 2}));
  o.maxTemperatureOption = app.add_option("--max-temperature", o.settings.maxTemperatureC,
                                          "highest temperature the verdict of --analysis allows, degC (default 100)");
  // From numbers to a wound part; each of these adds the analysis.
  o.gapMakingOption =
      app.add_option("--gap-making", o.gapMaking,
                     "how the gap is made: centre (ground in one half's centre leg), split (both halves), spacer")
          ->check(CLI::IsMember({"centre", "split", "spacer"}));
  o.currentLimitOption = app.add_option("--current-limit", o.currentLimitA,
                                        "the controller's peak current limit, A (checks saturation there)");
  o.measuredInductanceOption =
      app.add_option("--measured-l", o.measuredInductanceUH, "inductance measured on the test winding, uH");
  CLI::Option* turns = app.add_option("--measured-turns", o.measuredTurns, "turns of that test winding");
  o.measuredAlOption = app.add_option("--measured-al", o.measuredAlNH, "AL measured on the gapped set, nH");
  o.measuredInductanceOption->needs(turns);
  turns->needs(o.measuredInductanceOption);
  o.measuredAlOption->excludes(o.measuredInductanceOption);
  o.measuredAlOption->excludes(turns);
}

void SettleAnalysisOptions(const std::string& workdir, AnalysisCommandOptions& o) {
  analysis::AnalysisOptions& s = o.settings;
  if (o.gapMakingOption->count() > 0) {
    s.gapMaking = o.gapMaking == "split"    ? analysis::GapMaking::kCentreLegBothHalves
                  : o.gapMaking == "spacer" ? analysis::GapMaking::kSpacer
                                            : analysis::GapMaking::kCentreLegOneHalf;
  }
  if (o.currentLimitOption->count() > 0) s.currentLimitA = o.currentLimitA;
  if (o.measuredInductanceOption->count() > 0) {
    s.measuredInductanceUH = o.measuredInductanceUH;
    s.measuredTurns = o.measuredTurns;
  }
  if (o.measuredAlOption->count() > 0) s.measuredAlNH = o.measuredAlNH;
  for (const CLI::Option* option :
       {o.gapMakingOption, o.currentLimitOption, o.measuredInductanceOption, o.measuredAlOption})
    if (option->count() > 0) o.asked = true;
  if (workdir.empty()) return;
  const GivenAnalysisSettings which{o.ambientOption->count() > 0,   o.alToleranceOption->count() > 0,
                                    o.wireGradeOption->count() > 0, o.maxTemperatureOption->count() > 0,
                                    o.gapMakingOption->count() > 0, o.currentLimitOption->count() > 0};
  s = MergeWorkFolderSettings(s, which, ReadAnalysisSettings(DefaultFileStore(), workdir));
}

}  // namespace quandel
