#include "calc/inductor_design.h"

#include <cmath>

namespace quandel {

double WholeNotBelow(double t) {
  double whole = std::trunc(t);
  if (whole < t) whole = whole + 1;
  return whole;
}

double FringingFactor(double aeMm2, double anMm2, double gap) {
  return gap > 0 ? 1 + (gap / std::sqrt(aeMm2)) * std::log(2 * std::sqrt(3 * anMm2) / gap) : 1;
}

GapResult GapModel(const CoreMagnetics& core, double gap) {
  GapResult r;
  r.fringing = FringingFactor(core.aeMm2, core.anMm2, gap);
  const double effectiveGap = gap / r.fringing;
  r.equivalentLength = (core.leMm - effectiveGap) / core.permeability + effectiveGap + core.residualGapMm;
  r.effectivePermeability = core.leMm / r.equivalentLength;
  r.inductanceFactorUH = kMu0NanoHenryPerMm * core.aeMm2 / r.equivalentLength / 1000;
  return r;
}

double RequiredGap(const CoreMagnetics& core, const OperatingPoint& op, double fringing, double bmax) {
  const double ae = core.aeMm2, mu = core.permeability;
  const double turnsAtLimit = WholeNotBelow(op.minInductanceUH * op.designPeakA / bmax / ae);
  // Peak flux linkage (uV s) less half the swing leaves the linkage of the mean current.
  const double factorRequired =
      ((bmax * turnsAtLimit * ae - 0.5 * op.designVoltSecondsVus) / op.designMeanA) / turnsAtLimit / turnsAtLimit;
  const double lengthRequired = kMu0NanoHenryPerMm * ae / factorRequired / 1000;
  double gap = (lengthRequired - core.leMm / mu - core.residualGapMm) * fringing / (1 - 1 / mu);
  if (gap < 0) gap = 0;
  return gap;
}

}  // namespace quandel
