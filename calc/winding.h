// The winding: skin depth of copper, 2.0871 mm / sqrt(f in kHz) (copper at about 20 degC); the strands of the
// chosen wire that keep both the RMS current and the alternating current (carried by a ring one skin depth
// deep in a thick strand) within the current density; the highest current density; the window fill.
// Units: mm, mm2, A, A/mm2, kHz.
#pragma once

namespace quandel {

// Largest window fill that can still be wound by hand.
inline constexpr double kFillLimit = 0.4;

double SkinDepthMm(double freqKHz);

struct WindingResult {
  double strands = 0, currentDensityMax = 0, fill = 0;
  double strandsNeeded = 0;  // the strands the current density asks for, before the count is made whole
};

// `irms` the larger RMS current of the two ends, `rippleMax` the larger peak-to-peak ripple.
WindingResult DesignWinding(double wireDiameterMm, double currentDensity, double skinDepthMm, double irms,
                            double rippleMax, double turns, double anMm2);

}  // namespace quandel
