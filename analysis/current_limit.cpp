#include "analysis/current_limit.h"

#include <cmath>

#include "analysis/saturation.h"
#include "calc/number_checks.h"

namespace quandel::analysis {

CurrentLimitResult CheckCurrentLimit(std::optional<double> limitA, std::optional<double> saturationCurrentHotA,
                                     double inductanceUH, double turns, double areaMm2,
                                     std::optional<double> operatingPeakA) {
  CurrentLimitResult r;
  if (saturationCurrentHotA && std::isfinite(*saturationCurrentHotA)) r.saturationCurrentHotA = saturationCurrentHotA;
  if (operatingPeakA && std::isfinite(*operatingPeakA)) r.operatingPeakA = operatingPeakA;
  if (!limitA || !Positive(*limitA)) return r;
  r.limitA = limitA;
  if (r.saturationCurrentHotA) {
    r.margin = Known(*r.saturationCurrentHotA / *limitA);
    if (r.margin) {
      r.belowMargin = *r.margin < kSaturationMargin;
      r.saturatesAtLimit = *r.margin < 1;
    }
  }
  if (Positive(inductanceUH) && turns >= 1 && Positive(turns) && Positive(areaMm2))
    r.fluxAtLimitT = Known(inductanceUH * *limitA / (turns * areaMm2));
  if (r.operatingPeakA) r.limitBelowOperatingPeak = *limitA < *r.operatingPeakA;
  return r;
}

}  // namespace quandel::analysis
