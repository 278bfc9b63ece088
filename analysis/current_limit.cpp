#include "analysis/current_limit.h"

#include <cmath>

#include "analysis/saturation.h"

namespace quandel::analysis {

namespace {

bool PositiveNumber(double x) { return x > 0 && std::isfinite(x); }

std::optional<double> Known(double x) {
  if (std::isfinite(x)) return x;
  return std::nullopt;
}

}  // namespace

CurrentLimitResult CheckCurrentLimit(std::optional<double> limitA, std::optional<double> saturationCurrentHotA,
                                     double inductanceUH, double turns, double aeMm2,
                                     std::optional<double> operatingPeakA) {
  CurrentLimitResult r;
  if (saturationCurrentHotA && std::isfinite(*saturationCurrentHotA)) r.saturationCurrentHotA = saturationCurrentHotA;
  if (operatingPeakA && std::isfinite(*operatingPeakA)) r.operatingPeakA = operatingPeakA;
  if (!limitA || !PositiveNumber(*limitA)) return r;
  r.limitA = limitA;
  if (r.saturationCurrentHotA) {
    r.margin = Known(*r.saturationCurrentHotA / *limitA);
    if (r.margin) {
      r.belowMargin = *r.margin < kSaturationMargin;
      r.saturatesAtLimit = *r.margin < 1;
    }
  }
  if (PositiveNumber(inductanceUH) && turns >= 1 && PositiveNumber(turns) && PositiveNumber(aeMm2))
    r.fluxAtLimitT = Known(inductanceUH * *limitA / (turns * aeMm2));
  if (r.operatingPeakA) r.limitBelowOperatingPeak = *limitA < *r.operatingPeakA;
  return r;
}

}  // namespace quandel::analysis
