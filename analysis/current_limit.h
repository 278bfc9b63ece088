// The choke at the controller's peak current limit. At start-up, in overload and into a short circuit the
// inductor current rises to the controller's limit Ilim, not to the operating peak; the choke must not
// saturate there, and least of all when hot, where Bsat is lowest:
//   Isat(hot) = Bsat(hot) N A / L            (T, mm2, uH -> A), from B = L I / (N A)
//   margin    = Isat(hot) / Ilim,            flagged below 1.2, the margin of the flux check (saturation.h)
//   B(Ilim)   = L Ilim / (N A)               against Bsat(hot)
// B = L I / (N A) is Faraday's law with L = N Phi / I (R. W. Erickson, D. Maksimovic, "Fundamentals of
// Power Electronics", 3rd ed., Springer 2020, ch. 10). A is the section that saturates first (Amin of a
// standard shape, else Ae) and L the inductance at the top of the AL tolerance, the corner where the
// choke saturates at the lowest current; the caller passes both, as for Isat itself.
// A limit below the operating peak current is flagged too: the controller would limit in normal running.
// Units: A, T, uH, mm2.
#pragma once

#include <optional>

namespace quandel::analysis {

struct CurrentLimitResult {
  std::optional<double> limitA;                 // not set: empty
  std::optional<double> saturationCurrentHotA;  // shown whether or not a limit is set
  std::optional<double> margin;                 // Isat(hot) / Ilim
  std::optional<double> fluxAtLimitT;           // L Ilim / (N A)
  std::optional<double> operatingPeakA;         // the higher peak of the two supply ends
  bool belowMargin = false;                     // margin < 1.2
  bool saturatesAtLimit = false;                // margin < 1: Isat(hot) below the limit
  bool limitBelowOperatingPeak = false;
};

// The check of `limitA` (empty: not set) against `saturationCurrentHotA` for a choke of `inductanceUH`,
// `turns` on the section `areaMm2`, whose operating peak current is `operatingPeakA` (each empty or NaN when unknown).
CurrentLimitResult CheckCurrentLimit(std::optional<double> limitA, std::optional<double> saturationCurrentHotA,
                                     double inductanceUH, double turns, double areaMm2,
                                     std::optional<double> operatingPeakA);

}  // namespace quandel::analysis
