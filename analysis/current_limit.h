// The choke at the controller's peak current limit. At start-up, in overload and into a short circuit the
// inductor current rises to the controller's limit Ilim, not to the operating peak; the choke must not
// saturate there, and least of all when hot, where Bsat is lowest:
//   Isat(hot) = Bsat(hot) N Ae / L           (T, mm2, uH -> A), from B = L I / (N Ae)
//   margin    = Isat(hot) / Ilim,            flagged below 1.2, the margin of the flux check (saturation.h)
//   B(Ilim)   = L Ilim / (N Ae)              against Bsat(hot)
// B = L I / (N Ae) is Faraday's law with L = N Phi / I (R. W. Erickson, D. Maksimovic, "Fundamentals of
// Power Electronics", 3rd ed., Springer 2020, ch. 10); the nominal inductance is used, as for Isat itself.
// A limit below the operating peak current is flagged too: the controller would limit in normal running.
// Units: A, T, uH, mm2.
#pragma once

#include <optional>

namespace quandel::analysis {

struct CurrentLimitResult {
  std::optional<double> limitA;                 // not set: empty
  std::optional<double> saturationCurrentHotA;  // shown whether or not a limit is set
  std::optional<double> margin;                 // Isat(hot) / Ilim
  std::optional<double> fluxAtLimitT;           // L Ilim / (N Ae)
  std::optional<double> operatingPeakA;         // the higher peak of the two supply ends
  bool belowMargin = false;                     // margin < 1.2
  bool saturatesAtLimit = false;                // margin < 1: Isat(hot) below the limit
  bool limitBelowOperatingPeak = false;
};

// The check of `limitA` (empty: not set) against `saturationCurrentHotA` for a choke of `inductanceUH`,
// `turns` on `aeMm2`, whose operating peak current is `operatingPeakA` (each empty or NaN when unknown).
CurrentLimitResult CheckCurrentLimit(std::optional<double> limitA, std::optional<double> saturationCurrentHotA,
                                     double inductanceUH, double turns, double aeMm2,
                                     std::optional<double> operatingPeakA);

}  // namespace quandel::analysis
