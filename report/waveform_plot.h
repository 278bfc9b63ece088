// The inductor current over one period at both ends of the supply range, drawn as an SVG picture for the
// report: the analysis's waveform breakpoints joined by straight lines (the current is piecewise linear,
// analysis/waveform.h), a time axis from 0 to the period in us and a current axis from 0 to a round
// figure above the highest peak in A, both labelled in Russian. UTF-8.
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis.h"

namespace quandel::report {

// A linear axis from 0: ticks every `step`, the last at `top` (a whole number of steps), labels with
// `decimals` decimals.
struct AxisScale {
  double top = 1;
  double step = 0.2;
  int decimals = 1;
  int steps = 5;
};

// The axis for values from 0 to `highest`: a step of 1, 2 or 5 times a power of ten giving at most 5
// steps below `top`, `top` the first tick at or above `highest`. nullopt for a highest value that is not a
// positive finite number or whose axis would not be finite.
std::optional<AxisScale> RoundAxis(double highest);

// The picture's size in CSS pixels.
inline constexpr double kPlotWidthPx = 330;
inline constexpr double kPlotHeightPx = 180;

// The SVG element (no XML declaration) of both waveforms; empty when neither end has a waveform whose
// every figure is finite with a positive period and peak current.
std::string WaveformPlotSvg(const analysis::AnalysisResult& analysis);

}  // namespace quandel::report
