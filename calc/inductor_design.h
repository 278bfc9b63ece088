// The gapped core: its inductance factor from the magnetic path with the gap's fringing correction
//   F = 1 + (x / sqrt(Ae)) ln(2 h / x), the window taken as h = sqrt(3 An) high,
// and the gap a design needs so that its peak current reaches exactly the flux limit.
// Units: mm, mm2, uH, T; the permeability of free space in nH/mm.
#pragma once

#include "calc/operating_point.h"

namespace quandel {

// Permeability of free space in nH/mm (0.4 pi).
inline constexpr double kMu0NanoHenryPerMm = 1.2566370614359172;

struct CoreMagnetics {
  double aeMm2 = 0, anMm2 = 0, leMm = 0;
  double permeability = 0;   // of the ferrite
  double residualGapMm = 0;  // the ungapped set's own gap
};

struct GapResult {
  double fringing = 1, equivalentLength = 0, effectivePermeability = 0, inductanceFactorUH = 0;
};

// The fringing factor F of a gap of `gapMm` (1 without a gap).
double FringingFactor(double aeMm2, double anMm2, double gapMm);

GapResult GapModel(const CoreMagnetics& core, double gapMm);

// The gap that carries the design peak current at the flux limit `bmaxT`, with the fringing factor of the
// current pass; never negative.
double RequiredGap(const CoreMagnetics& core, const OperatingPoint& op, double fringing, double bmaxT);

// The smallest whole number not below t, in double arithmetic (no integer cast of huge or non-finite
// values): t itself when whole, else its whole part plus one.
double WholeNotBelow(double t);

}  // namespace quandel
