#include "advise/reject_rules.h"

#include <cmath>

#include "calc/materials.h"
#include "calc/number_checks.h"

namespace quandel::advise {

namespace {


// The worst-case cell with the highest ratio of the chosen kind that breaks its limit.
const analysis::WorstCaseCell* WorstBreaking(const analysis::AnalysisResult* a, bool saturation) {
  if (a == nullptr) return nullptr;
  const analysis::WorstCaseCell* found = nullptr;
  double highest = -1;
  for (const analysis::WorstCaseCell& cell : a->worstCase.cells) {
    const bool breaks = saturation ? cell.overSaturation : cell.overFluxLimit;
    const std::optional<double>& ratio = saturation ? cell.fluxToSaturationRatio : cell.fluxToLimitRatio;
    if (breaks && ratio && *ratio >= highest) {
      highest = *ratio;
      found = &cell;
    }
  }
  return found;
}

bool FiguresAreNumbers(const CoreFigures& f) {
  for (const double x : {f.turns, f.strands, f.inductanceUH, f.peakFluxT, f.fluxLimitT, f.fill})
    if (!std::isfinite(x)) return false;
  return f.turns >= 1;
}

analysis::Statement<RejectKind> Stopped(const CoreFigures& f) {
  if (f.end == CalculationEnd::kFrequencyCapped && IsKnownMaterial(f.cappedMaterial)) {
    const FerriteRow& limits = MaterialRow(f.cappedMaterial);
    return {RejectKind::kFrequencyCapOfMaterial, {limits.frequencyCapKHz}, limits.displayName};
  }
  if (f.end == CalculationEnd::kFrequencyCapped) return {RejectKind::kFrequencyCap};
  return {RejectKind::kOutputUnreachable};
}

}  // namespace

const char* RejectRuleCode(RejectRule rule) {
  switch (rule) {
    case RejectRule::kCoreData: return "core_data";
    case RejectRule::kFrequencyRange: return "frequency_range";
    case RejectRule::kCalculationStopped: return "calculation_stopped";
    case RejectRule::kGapTooSmall: return "gap_too_small";
    case RejectRule::kGapTooLarge: return "gap_too_large";
    case RejectRule::kFill: return "fill";
    case RejectRule::kFluxLimit: return "flux_limit";
    case RejectRule::kSaturation: return "saturation";
    case RejectRule::kTemperature: return "temperature";
    case RejectRule::kTemperatureUnknown: return "temperature_unknown";
  }
  return "core_data";
}

std::optional<Reject> BelowMaterialRange(const AdvisedCore& core, double freqKHz) {
  if (!IsKnownMaterial(core.materialId)) return std::nullopt;
  const double lowest = LowestOfferedFreqKHz(core.materialId);
  if (!(freqKHz < lowest)) return std::nullopt;
  return Reject{RejectRule::kFrequencyRange,
                {RejectKind::kFrequencyBelowMaterialRange, {lowest}, MaterialRow(core.materialId).displayName}};
}

std::optional<double> LargestGapMm(const AdvisedCore& core) {
  if (!core.centreLegWidthMm || !Positive(*core.centreLegWidthMm)) return std::nullopt;
  return kLargestGapPerLegWidth * *core.centreLegWidthMm;
}

bool CoreDataUsable(const AdvisedCore& core) {
  return Positive(core.aeMm2) && Positive(core.anMm2) && Positive(core.leMm) && Positive(core.mu);
}

std::vector<Reject> RejectsOf(const AdvisedCore& core, const GapChoice& gap, const CoreFigures& f,
                              const analysis::AnalysisResult* a, const analysis::AnalysisOptions& options) {
  std::vector<Reject> rejects;
  if (!CoreDataUsable(core)) {
    rejects.push_back({RejectRule::kCoreData, {RejectKind::kCoreDataIncomplete}});
    return rejects;
  }
  if (gap.outcome == GapOutcome::kStopped || f.end != CalculationEnd::kCompleted) {
    rejects.push_back({RejectRule::kCalculationStopped, Stopped(f)});
    return rejects;
  }
  if (gap.outcome == GapOutcome::kNoGap || !gap.chosenMicrometres) {
    rejects.push_back({RejectRule::kCoreData, {RejectKind::kNoGap}});
    return rejects;
  }
  if (f.gapMm < kSmallestGapMm)
    rejects.push_back({RejectRule::kGapTooSmall, {RejectKind::kGapTooSmall, {f.gapMm, kSmallestGapMm}}});
  if (const std::optional<double> largest = LargestGapMm(core); largest && f.gapMm > *largest)
    rejects.push_back(
        {RejectRule::kGapTooLarge,
         {core.centreLegEstimated ? RejectKind::kGapTooLargeEstimatedLeg : RejectKind::kGapTooLarge, {f.gapMm, *largest}}});
  if (!FiguresAreNumbers(f)) {
    if (rejects.empty()) rejects.push_back({RejectRule::kCoreData, {RejectKind::kNoNumbers, {f.gapMm}}});
    return rejects;
  }
  if (f.fill > kLargestFill) rejects.push_back({RejectRule::kFill, {RejectKind::kFill, {f.fill, kLargestFill}}});

  const std::optional<double> widened =
      gap.outcome == GapOutcome::kWideningFailed ? LargestGapMm(core) : std::optional<double>();
  const double tolerance = a != nullptr ? a->options.alTolerancePercent : options.alTolerancePercent;
  if (f.overFluxLimit) {
    const analysis::WorstCaseCell* cell = WorstBreaking(a, false);
    if (cell != nullptr && cell->peakFluxT)
      rejects.push_back({RejectRule::kFluxLimit,
                         {RejectKind::kFluxLimit, {*cell->peakFluxT, f.fluxLimitT}, nullptr,
                          analysis::CornerOf(*cell, tolerance, false)},
                         widened});
    else
      rejects.push_back({RejectRule::kFluxLimit, {RejectKind::kFluxLimitWorstCorner, {f.fluxLimitT}}, widened});
  }
  if (!f.worstPeakFluxT) rejects.push_back({RejectRule::kFluxLimit, {RejectKind::kFluxNotFound}});
  if (f.overSaturation) {
    const analysis::WorstCaseCell* cell = WorstBreaking(a, true);
    if (cell != nullptr && cell->peakFluxSaturationAreaT && cell->saturationFluxT)
      rejects.push_back({RejectRule::kSaturation,
                         {RejectKind::kSaturation,
                          {*cell->peakFluxSaturationAreaT, *cell->saturationFluxT / analysis::kSaturationMargin}, nullptr,
                          analysis::CornerOf(*cell, tolerance)},
                         widened});
    else
      rejects.push_back({RejectRule::kSaturation, {RejectKind::kSaturationBsatNearZero}, widened});
  }

  const double maxTemperature = a != nullptr ? a->options.maxTemperatureC : options.maxTemperatureC;
  if (f.thermalRunaway) {
    rejects.push_back({RejectRule::kTemperature, {RejectKind::kThermalRunaway, {}, analysis::kThermalModelName}});
  } else if (f.temperatureC && *f.temperatureC > maxTemperature) {
    rejects.push_back({RejectRule::kTemperature,
                       {RejectKind::kTemperature, {*f.temperatureC, maxTemperature}, analysis::kThermalModelName}});
  } else if (!f.temperatureC) {
    rejects.push_back({RejectRule::kTemperatureUnknown,
                       {Positive(core.veCm3) ? RejectKind::kTemperatureUnknown : RejectKind::kTemperatureUnknownNoVe}});
  }
  return rejects;
}

}  // namespace quandel::advise
