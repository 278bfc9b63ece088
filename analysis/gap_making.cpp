#include "analysis/gap_making.h"

#include <cmath>

#include "calc/inductor_design.h"
#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

// A spacer under every leg is crossed twice by the flux (centre leg, then the outer legs).
constexpr double kSpacerCrossings = 2.0;

}  // namespace

std::optional<double> SpacerPerLegMm(double gapMm) {
  if (!(gapMm > 0) || !std::isfinite(gapMm / kSpacerCrossings)) return std::nullopt;
  return gapMm / kSpacerCrossings;
}

std::optional<GapMakingResult> MakeGap(GapMaking making, double gapMm, double aeMm2, double anMm2, double alNH,
                                       double alTolerancePercent) {
  if (!(gapMm >= 0) || !std::isfinite(gapMm)) return std::nullopt;
  GapMakingResult r;
  r.making = making;
  r.totalGapMm = gapMm;
  if (gapMm > 0) {
    switch (making) {
      case GapMaking::kCentreLegOneHalf:
        r.groundHalves = 1;
        r.grindDepthPerHalfMm = gapMm;
        break;
      case GapMaking::kCentreLegBothHalves:
        r.groundHalves = 2;
        r.grindDepthPerHalfMm = gapMm / 2;
        break;
      case GapMaking::kSpacer:
        r.spacerThicknessMm = gapMm / kSpacerCrossings;
        break;
    }
  }
  r.modelAssumesCentreLeg = making == GapMaking::kSpacer && gapMm > 0;
  if (Positive(alNH)) {
    const double tolerance = std::fabs(alTolerancePercent) / 100;
    r.targetAlNH = alNH;
    if (std::isfinite(tolerance) && tolerance < 1) {
      r.targetAlLowNH = alNH * (1 - tolerance);
      r.targetAlHighNH = alNH * (1 + tolerance);
    }
  }
  if (Positive(aeMm2)) {
    r.fringingRuleLimitMm = std::sqrt(aeMm2) / kFringingRuleDivisor;
    r.gapBeyondFringingRule = gapMm > *r.fringingRuleLimitMm;
    if (Positive(anMm2)) {
      const double fringing = FringingFactor(aeMm2, anMm2, gapMm);
      if (std::isfinite(fringing)) r.fringingFactor = fringing;
    }
  }
  return r;
}

}  // namespace quandel::analysis
