// The inductor current over one period, piecewise linear, and the flux density that goes with it,
// B(t) = L i(t) / (N Ae): CCM starts at the valley, rises for D T to the peak and falls back; DCM rises from
// zero for D1 T, falls to zero in D2 T and stays there (operating_point.h; R. W. Erickson, D. Maksimovic,
// "Fundamentals of Power Electronics", 3rd ed., Springer 2020, ch. 2 and 5).
// Units: us, A, T.
#pragma once

#include <optional>
#include <vector>

#include "analysis/operating_point.h"

namespace quandel::analysis {

struct WaveformPoint {
  double timeUs = 0;
  double currentA = 0;
  std::optional<double> fluxT;  // unknown without turns or Ae
};

struct Waveform {
  ConductionMode mode = ConductionMode::kContinuous;
  double vinV = 0;
  double periodUs = 0;
  std::vector<WaveformPoint> points;  // breakpoints from t = 0 to t = T; straight lines between them
};

// The breakpoints of one period at the operating point, the flux from `turns` and `aeMm2`.
Waveform WaveformOf(const OperatingPoint& point, double turns, double aeMm2);

}  // namespace quandel::analysis
