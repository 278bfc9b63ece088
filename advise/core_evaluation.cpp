#include "advise/core_evaluation.h"

#include <algorithm>

#include <cmath>
#include <cstring>

#include "advise/reject_rules.h"
#include "analysis/from_design.h"
#include "calc/design_sheet.h"
#include "calc/number_checks.h"
#include "calc/number_text.h"
#include "shapes/standard_winding.h"

namespace quandel::advise {

std::string GapText(long long micrometres) {
  return FormatFixed(static_cast<double>(micrometres) / kMicrometresPerMm, kGapDecimals);
}

double GapOfText(const std::string& gapText) {
  std::string field = gapText;
  return ParseField(field);
}

std::string ShownNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "\u2014";
  return FormatFixed(value, decimals);
}

bool SameAdviceFor(const DesignInputs& a, const DesignInputs& b) {
  // Compared as bits, so that a NaN field equals itself.
  const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  if (a.topology != b.topology || a.switchModel != b.switchModel) return false;
  const double DesignInputs::*kFields[] = {&DesignInputs::vinMin,  &DesignInputs::vinMax,         &DesignInputs::vout,
                                           &DesignInputs::iout,    &DesignInputs::ripplePercent,  &DesignInputs::freqKHz,
                                           &DesignInputs::rdsOhm,  &DesignInputs::vdiodeV,        &DesignInputs::currentDensity,
                                           &DesignInputs::wireDiameterMm};
  for (const auto field : kFields)
    if (!same(a.*field, b.*field)) return false;
  return a.switchModel == SwitchModel::kChannelResistance || same(a.usatV, b.usatV);
}

DesignInputs DesignAlone(const DesignInputs& design) {
  DesignInputs alone = design;
  alone.gapMm = kSettlingStartGapMm;
  alone.aeMm2 = alone.anMm2 = alone.leMm = alone.veCm3 = alone.mu = 0;
  alone.materialRows = 0;
  alone.previousFluxAmplitudeT = 0;
  if (alone.switchModel == SwitchModel::kChannelResistance) alone.usatV = 0;
  return alone;
}

DesignInputs InputsForCore(const DesignInputs& design, const AdvisedCore& core, double gapMm) {
  DesignInputs in = design;
  in.aeMm2 = core.aeMm2;
  in.anMm2 = core.anMm2;
  in.leMm = core.leMm;
  in.veCm3 = core.veCm3;
  in.mu = core.mu;
  in.materialRows = core.materialRows;
  in.gapMm = gapMm;
  return in;
}

CalculationOutcome CalculateCore(const DesignInputs& design, const AdvisedCore& core, double gapMm) {
  return CalculateDesign(InputsForCore(design, core, gapMm));
}

namespace {

// The analysis's ratios to each hard limit (margin.h), the figures in `f` taken from it.
LimitUse LimitUseOf(const analysis::AnalysisResult& a, const CoreFigures& f) {
  LimitUse use;
  for (const analysis::WorstCaseCell& cell : a.worstCase.cells)
    if (cell.fluxToLimitRatio && std::isfinite(*cell.fluxToLimitRatio))
      use.fluxLimit = std::max(use.fluxLimit.value_or(*cell.fluxToLimitRatio), *cell.fluxToLimitRatio);
  use.saturation = Known(a.saturation.fluxToSaturationRatio);
  const double allowedRiseK = a.options.maxTemperatureC - a.options.ambientC;
  if (f.temperatureC && allowedRiseK > 0) use.temperature = Known((*f.temperatureC - a.options.ambientC) / allowedRiseK);
  if (std::isfinite(f.fill)) use.fill = f.fill / kLargestFill;
  if (a.currentLimit.margin && *a.currentLimit.margin > 0)
    use.currentLimit = Known(analysis::kSaturationMargin / *a.currentLimit.margin);
  return use;
}

}  // namespace

CoreFigures EvaluateCore(const DesignInputs& design, const AdvisedCore& core, const std::string& gapText,
                         const analysis::AnalysisOptions& options, analysis::AnalysisResult* analysisOut) {
  CoreFigures f;
  f.gapText = gapText;
  f.gapMm = GapOfText(gapText);
  const DesignInputs in = InputsForCore(design, core, f.gapMm);
  const CalculationOutcome outcome = CalculateDesign(in);
  const DesignResults& r = outcome.results;
  f.end = outcome.end;
  for (const Notice& notice : outcome.notices)
    if (notice.kind == NoticeKind::kFrequencyCapped) f.cappedMaterial = notice.material;
  if (outcome.end != CalculationEnd::kCompleted) return f;
  f.gapRequiredMm = r.gapRequiredMm;
  f.turns = r.turns;
  f.strands = r.strands;
  f.inductanceUH = r.inductanceUH;
  f.peakFluxT = r.peakFluxT;
  f.fluxLimitT = r.fluxLimitT;
  f.fill = r.fill;
  if (r.coreLossKnown && std::isfinite(r.coreLossW)) f.coreLossW = r.coreLossW;

  analysis::AnalysisInput analysed = analysis::AnalysisInputFromDesign(in, outcome);
  if (core.standardLeg)
    shapes::ApplyStandardWinding(*core.standardLeg, core.standardBobbin, core.standardAminMm2, analysed);
  analysis::AnalysisResult a = analysis::Analyze(analysed, options);
  // The supply end with the larger total loss; where neither total is known, the one with a known copper loss.
  const analysis::SupplyEndResult* end = &a.atVinMin;
  const auto larger = [](const std::optional<double>& x, const std::optional<double>& y) {
    return x && (!y || *x > *y);
  };
  if (larger(a.atVinMax.totalLossW, a.atVinMin.totalLossW) ||
      (!a.atVinMin.totalLossW && !a.atVinMax.totalLossW && a.atVinMax.copperLossW && !a.atVinMin.copperLossW))
    end = &a.atVinMax;
  f.copperLossW = Known(end->copperLossW);
  f.totalLossW = Known(end->totalLossW);
  if (end->coreLossW) f.coreLossW = Known(end->coreLossW);  // that end's own, beside its copper loss
  f.temperatureRiseK = Known(end->temperatureRiseK);
  f.temperatureC = Known(end->temperatureC);
  // The hottest point decides the temperature: an end, or a point inside the supply range where the core
  // loss is higher than at either end.
  for (const analysis::SupplyEndResult* other : {&a.atVinMin, &a.atVinMax}) {
    if (other->thermalOutcome == analysis::ThermalOutcome::kRunaway) f.thermalRunaway = true;
    if (other->temperatureC && std::isfinite(*other->temperatureC) &&
        (!f.temperatureC || *other->temperatureC > *f.temperatureC)) {
      f.temperatureC = other->temperatureC;
      f.temperatureRiseK = Known(other->temperatureRiseK);
    }
  }
  if (f.temperatureC && a.supplyScan.hottest) {
    const std::optional<double>& inside = a.supplyScan.points[*a.supplyScan.hottest].temperatureC;
    if (inside && *inside > *f.temperatureC) {
      f.temperatureRiseK = Known(*inside - a.options.ambientC);
      f.temperatureC = inside;
    }
  }
  for (const analysis::WorstCaseCell& cell : a.worstCase.cells) {
    if (cell.peakFluxT && std::isfinite(*cell.peakFluxT) && (!f.worstPeakFluxT || *cell.peakFluxT > *f.worstPeakFluxT))
      f.worstPeakFluxT = cell.peakFluxT;
    if (cell.overFluxLimit) f.overFluxLimit = true;
    if (cell.overSaturation) f.overSaturation = true;
  }
  if (a.saturation.overSaturation) f.overSaturation = true;
  f.saturationLimitT = Known(a.saturation.allowedFluxHotT);
  f.limitUse = LimitUseOf(a, f);
  if (analysisOut != nullptr) *analysisOut = std::move(a);
  return f;
}

bool WithinFluxLimits(const CoreFigures& figures) {
  return figures.end == CalculationEnd::kCompleted && figures.worstPeakFluxT && !figures.overFluxLimit &&
         !figures.overSaturation;
}

}  // namespace quandel::advise
