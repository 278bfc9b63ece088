#include "calc/winding.h"

#include <cmath>

namespace quandel {

namespace {

// Skin depth of copper: delta = 2.0871 / sqrt(f), delta in mm, f in kHz.
constexpr double kSkinDepthCoefficient = 2.0871;
constexpr double kPi = 3.141592653589793;
// A fraction of up to a tenth of the strand count is dropped; a larger one adds a strand.
constexpr double kStrandRatio = 1.1;

}  // namespace

double SkinDepthMm(double freqKHz) { return kSkinDepthCoefficient / std::sqrt(freqKHz); }

WindingResult DesignWinding(double d, double j, double skinDepth, double irms, double rippleMax, double turns,
                            double an) {
  WindingResult w;
  const double iac = std::sqrt(1.0 / 3.0) * (rippleMax * 0.5);
  const double strandArea = d * d * 0.25 * kPi;
  // Only a ring one skin depth deep carries the alternating current of a thick strand.
  const double acArea = 2 * skinDepth < d ? kPi * (d * skinDepth - skinDepth * skinDepth) : strandArea;
  const double forRms = (irms / j) / strandArea;
  const double forAc = (iac / j) / acArea;
  const double needed = forRms > forAc ? forRms : forAc;
  double strands = std::trunc(needed);
  // Up to a tenth over a whole number is dropped; 0 < needed < 1 gives an infinite ratio and 1 strand.
  if (needed / strands > kStrandRatio) strands = strands + 1;
  w.strands = strands;
  w.strandsNeeded = needed;
  const double copperArea = strands * strandArea;
  w.currentDensityMax = irms / copperArea;
  w.fill = copperArea * turns / an;
  return w;
}

}  // namespace quandel
