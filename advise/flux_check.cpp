#include "advise/flux_check.h"

#include <cmath>

#include "analysis/from_design.h"
#include "analysis/worst_case.h"

namespace quandel::advise {

namespace {

// The analysis's own replacements of unusable options (analysis/analysis.h, AnalysisOptions).
constexpr double kLowestTemperatureC = -200.0;
constexpr double kHighestTemperatureC = 1000.0;

double HotTemperatureC(const analysis::AnalysisOptions& options) {
  const double t = options.maxTemperatureC;
  return t >= kLowestTemperatureC && t <= kHighestTemperatureC ? t : analysis::AnalysisOptions().maxTemperatureC;
}

double TolerancePercent(const analysis::AnalysisOptions& options) {
  const double tolerance = std::fabs(options.alTolerancePercent);
  return tolerance < 100 ? tolerance : analysis::AnalysisOptions().alTolerancePercent;
}

}  // namespace

FluxCheck CheckWorstCaseFlux(const DesignInputs& inputs, const CalculationOutcome& outcome,
                             const analysis::AnalysisOptions& options, std::optional<double> aminMm2) {
  FluxCheck check;
  if (outcome.end != CalculationEnd::kCompleted) return check;
  const analysis::AnalysisInput in = analysis::AnalysisInputFromDesign(inputs, outcome);
  analysis::WorstCaseInput worst;
  worst.converter.topology = in.topology;
  worst.converter.voutV = in.voutV;
  worst.converter.ioutA = in.ioutA;
  worst.converter.freqKHz = in.freqKHz;
  worst.converter.vdiodeV = in.vdiodeV;
  worst.converter.switchModel = in.switchModel;
  worst.converter.rdsOhm = in.rdsOhm;
  worst.converter.usatV = in.usatV;
  // The analysis's own supply points (a buck's switch drop from its switch current, operating_point.h).
  worst.supplies = {
      {analysis::SupplyCorner::kVinMin,
       analysis::AnalysisSupplyPoint(worst.converter, {in.vinMinV, in.atVinMin.dutyCycle, in.atVinMin.inputCurrentA,
                                                       in.atVinMin.switchDropV})},
      {analysis::SupplyCorner::kVinMax,
       analysis::AnalysisSupplyPoint(worst.converter, {in.vinMaxV, in.atVinMax.dutyCycle, in.atVinMax.inputCurrentA,
                                                       in.atVinMax.switchDropV})},
  };
  worst.inductanceUH = in.inductanceUH > 0 && std::isfinite(in.inductanceUH)
                           ? in.inductanceUH
                           : in.alNH * in.turns * in.turns / 1000;  // nH -> uH
  worst.alNH = in.alNH;
  worst.tolerancePercent = TolerancePercent(options);
  worst.turns = in.turns;
  worst.aeMm2 = in.aeMm2;
  worst.fluxAreaMm2 = analysis::FluxAreaOf(in.aeMm2, aminMm2).areaMm2;
  worst.fluxLimitT = in.fluxLimitT;
  worst.material = in.material;
  worst.hotTemperatureC = HotTemperatureC(options);
  for (const analysis::WorstCaseCell& cell : analysis::AnalyzeWorstCase(worst).cells) {
    if (cell.peakFluxT && std::isfinite(*cell.peakFluxT) && (!check.worstPeakFluxT || *cell.peakFluxT > *check.worstPeakFluxT))
      check.worstPeakFluxT = cell.peakFluxT;
    if (cell.overFluxLimit) check.overFluxLimit = true;
    if (cell.overSaturation) check.overSaturation = true;
  }
  return check;
}

}  // namespace quandel::advise
