// What the analysis window's plot shows, as numbers and texts, so the drawing code only maps them to pixels:
// the inductor current over two switching periods at both supply ends (the analysis's piecewise-linear
// waveform, repeated), the flux density on a second axis (B = L i / (N Ae), proportional to the current at
// the nominal inductance, so one scale factor ties the two axes), and horizontal levels for the peak and the
// valley of each end, the current at the loss-based flux limit and at Bsat of the hot corner.
// Also the axis arithmetic: round tick steps (1, 2 or 5 times a power of ten) and labels pushed apart so
// they do not overlap. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace quandel {

struct PlotPoint {
  double timeUs = 0;
  double currentA = 0;
};

struct PlotSeries {
  analysis::SupplyCorner end = analysis::SupplyCorner::kVinMin;
  std::string name;  // "Uвх мин. 10.8 В, непрерывный"
  std::vector<PlotPoint> points;  // breakpoints; straight lines between them
};

enum class PlotLevelKind { kPeak, kValley, kFluxLimit, kSaturation };

struct PlotLevel {
  PlotLevelKind kind = PlotLevelKind::kPeak;
  std::optional<analysis::SupplyCorner> end;  // for the peak and the valley
  double currentA = 0;
  std::string label;      // "Iпик (мин.) 23.14 А"
  bool offScale = false;  // far above the waveform: named at the top edge instead of drawn
};

struct CurrentPlotData {
  std::vector<PlotSeries> series;  // empty when no waveform is known
  std::vector<PlotLevel> levels;
  double timeEndUs = 0;            // two periods
  double currentLowA = 0;          // the current axis, levels and waveforms inside, with headroom
  double currentHighA = 1;
  std::optional<double> fluxPerCurrentTPerA;  // B = this x i; no flux axis when not known
  std::string emptyText;           // what the plot says when there is no waveform
};

// A level more than this many times the highest current of the waveforms is not drawn to scale.
inline constexpr double kOffScaleFactor = 2.5;
// Room above the highest drawn value, as a share of the axis span.
inline constexpr double kPlotHeadroom = 0.08;

CurrentPlotData CurrentPlotDataOf(const analysis::AnalysisResult& result);

// Tick values from `low` to `high` at a round step (1, 2 or 5 x 10^k) giving at most `maxTicks` ticks
// (at least 2); empty for a range that is not finite or not increasing.
std::vector<double> RoundTicks(double low, double high, int maxTicks);
// Decimals that show every tick of `ticks` apart (0 for steps of 1 and more).
int TickDecimals(const std::vector<double>& ticks);

// Positions for labels wanted at `wanted` (any order), each at least `gap` from the next, all inside
// [low, high] where there is room; the i-th result belongs to the i-th wanted position.
std::vector<double> SpreadLabels(const std::vector<double>& wanted, double gap, double low, double high);

}  // namespace quandel
