#include "analysis/waveform.h"

#include <cmath>

namespace quandel::analysis {

Waveform WaveformOf(const OperatingPoint& p, double turns, double aeMm2) {
  Waveform w;
  w.mode = p.mode;
  w.vinV = p.vinV;
  w.periodUs = p.periodUs;
  const bool fluxKnown = turns >= 1 && aeMm2 > 0 && std::isfinite(turns) && std::isfinite(aeMm2);
  auto add = [&](double timeUs, double currentA) {
    WaveformPoint point{timeUs, currentA, std::nullopt};
    if (fluxKnown) {
      const double flux = p.inductanceUH * currentA / turns / aeMm2;
      if (std::isfinite(flux)) point.fluxT = flux;
    }
    w.points.push_back(point);
  };
  w.points.reserve(4);
  if (p.restTimeUs > 0) {
    add(0, 0);
    add(p.riseTimeUs, p.peakA);
    add(p.riseTimeUs + p.fallTimeUs, 0);
    add(p.periodUs, 0);
  } else {
    add(0, p.valleyA);
    add(p.riseTimeUs, p.peakA);
    add(p.periodUs, p.valleyA);
  }
  return w;
}

}  // namespace quandel::analysis
