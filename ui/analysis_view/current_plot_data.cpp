#include "ui/analysis_view/current_plot_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "texts/analysis_texts.h"
#include "texts/pattern.h"
#include "texts/window_texts.h"
#include "ui/analysis_view/analysis_rows.h"

namespace quandel {

namespace {

using analysis::SupplyCorner;
using analysis::SupplyEndResult;

constexpr int kPeriodsShown = 2;

using texts::WindowText;

// The key's pattern with {n} and {s} filled.
std::string Filled(WindowText key, const std::string& n, const std::string& s = std::string()) {
  return texts::Fill(texts::Text(key), {}, {{'n', n}, {'s', s}});
}

const char* EndShortName(SupplyCorner end) {
  return texts::Text(end == SupplyCorner::kVinMin ? WindowText::kVinMinName : WindowText::kVinMaxName);
}

std::string Amperes(double currentA) { return Filled(WindowText::kAmperes, FigureText(currentA, 2)); }
std::string Teslas(double fluxT) { return Filled(WindowText::kTeslas, FigureText(fluxT, 3)); }

// The waveform of one end over two periods; nullopt when it is not there or not finite.
std::optional<PlotSeries> SeriesOf(const SupplyEndResult& end, const std::array<std::string, 2>& titles) {
  if (!end.waveform || end.waveform->points.size() < 2) return std::nullopt;
  const analysis::Waveform& wave = *end.waveform;
  if (!(wave.periodUs > 0) || !std::isfinite(wave.periodUs)) return std::nullopt;
  PlotSeries series;
  series.end = end.end;
  series.name = titles[end.end == SupplyCorner::kVinMin ? 0 : 1] + ", " + texts::ConductionModeName(wave.mode);
  for (int period = 0; period < kPeriodsShown; ++period) {
    for (const analysis::WaveformPoint& p : wave.points) {
      const PlotPoint point{p.timeUs + period * wave.periodUs, p.currentA};
      if (!std::isfinite(point.timeUs) || !std::isfinite(point.currentA)) return std::nullopt;
      // The last point of a period is the first of the next.
      if (!series.points.empty() && series.points.back().timeUs == point.timeUs &&
          series.points.back().currentA == point.currentA)
        continue;
      series.points.push_back(point);
    }
  }
  return series;
}

// B per ampere from the waveform's own flux figures.
std::optional<double> FluxPerCurrent(const SupplyEndResult& end) {
  if (!end.waveform) return std::nullopt;
  for (const analysis::WaveformPoint& p : end.waveform->points) {
    if (!p.fluxT || !(std::fabs(p.currentA) > 0)) continue;
    const double ratio = *p.fluxT / p.currentA;
    if (std::isfinite(ratio) && ratio > 0) return ratio;
  }
  return std::nullopt;
}

}  // namespace

CurrentPlotData CurrentPlotDataOf(const analysis::AnalysisResult& r) {
  CurrentPlotData data;
  const std::array<std::string, 2> titles = SupplyColumnTitles(r);
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    std::optional<PlotSeries> series = SeriesOf(*end, titles);
    if (!series) continue;
    data.timeEndUs = std::max(data.timeEndUs, series->points.back().timeUs);
    if (!data.fluxPerCurrentTPerA) data.fluxPerCurrentTPerA = FluxPerCurrent(*end);
    const analysis::OperatingPoint& point = *end->operatingPoint;
    const char* which = EndShortName(end->end);
    data.levels.push_back(
        {PlotLevelKind::kPeak, end->end, point.peakA, Filled(WindowText::kPeakLevel, Amperes(point.peakA), which)});
    data.levels.push_back(
        {PlotLevelKind::kValley, end->end, point.valleyA, Filled(WindowText::kValleyLevel, Amperes(point.valleyA), which)});
    data.series.push_back(std::move(*series));
  }
  if (data.series.empty()) {
    data.levels.clear();
    data.emptyText = texts::Text(WindowText::kNoWaveform);
    return data;
  }
  const std::optional<double>& k = data.fluxPerCurrentTPerA;
  if (r.currentAtFluxLimitA) {
    const double i = *r.currentAtFluxLimitA;
    const std::string flux = k ? " = " + Teslas(*k * i) : std::string();
    data.levels.push_back({PlotLevelKind::kFluxLimit, std::nullopt, i, texts::Text(WindowText::kFluxLimitLevel) + flux + ": " + Amperes(i)});
  }
  if (r.saturation.saturationCurrentHotA) {
    const double i = *r.saturation.saturationCurrentHotA;
    std::string label = texts::Text(WindowText::kSaturationLevel);
    if (r.saturation.hotTemperatureC) label += "(" + FigureText(r.saturation.hotTemperatureC, 0) + " \u00B0C)";
    if (r.saturation.saturationHotT) label += " = " + Teslas(*r.saturation.saturationHotT);
    data.levels.push_back({PlotLevelKind::kSaturation, std::nullopt, i, label + ": " + Amperes(i)});
  }
  // Drop anything that is not a finite number.
  data.levels.erase(std::remove_if(data.levels.begin(), data.levels.end(),
                                   [](const PlotLevel& level) { return !std::isfinite(level.currentA); }),
                    data.levels.end());

  double low = 0, high = 0;
  for (const PlotSeries& series : data.series)
    for (const PlotPoint& p : series.points) {
      low = std::min(low, p.currentA);
      high = std::max(high, p.currentA);
    }
  const double waveformHigh = high;
  for (PlotLevel& level : data.levels) {
    level.offScale = waveformHigh > 0 && level.currentA > kOffScaleFactor * waveformHigh;
    if (level.offScale) continue;
    low = std::min(low, level.currentA);
    high = std::max(high, level.currentA);
  }
  if (!(high > low)) high = low + 1;
  data.currentLowA = low;
  data.currentHighA = high + kPlotHeadroom * (high - low);
  if (!std::isfinite(data.currentHighA)) data.currentHighA = high;
  return data;
}

std::vector<double> RoundTicks(double low, double high, int maxTicks) {
  std::vector<double> ticks;
  const double span = high - low;
  if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(span) || !(span > 0)) return ticks;
  maxTicks = std::max(2, maxTicks);
  const double raw = span / (maxTicks - 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return ticks;
  double step = 10 * magnitude;
  for (double multiple : {1.0, 2.0, 5.0, 10.0}) {
    const double candidate = multiple * magnitude;
    if (std::floor(high / candidate) - std::ceil(low / candidate) + 1 <= maxTicks) {
      step = candidate;
      break;
    }
  }
  const double first = std::ceil(low / step);
  for (double i = 0; i <= maxTicks; ++i) {
    const double value = (first + i) * step;
    if (value > high + step * 1e-9) break;
    ticks.push_back(value == 0 ? 0.0 : value);  // no "-0"
  }
  return ticks;
}

int TickDecimals(const std::vector<double>& ticks) {
  if (ticks.size() < 2) return 0;
  const double step = ticks[1] - ticks[0];
  if (!(step > 0) || !std::isfinite(step)) return 0;
  const double decimals = std::ceil(-std::log10(step) - 1e-9);
  if (!(decimals > 0)) return 0;
  return decimals > 12 ? 12 : static_cast<int>(decimals);
}

std::vector<double> SpreadLabels(const std::vector<double>& wanted, double gap, double low, double high) {
  std::vector<double> placed(wanted.size());
  std::vector<std::size_t> order(wanted.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  auto at = [&](std::size_t i) { return std::isfinite(wanted[i]) ? wanted[i] : low; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at(a) < at(b); });
  // Downwards from the lowest, each at least a gap past the one before; then back from the top edge.
  double previous = low - gap;
  for (std::size_t i : order) {
    placed[i] = std::max({at(i), previous + gap, low});
    previous = placed[i];
  }
  double next = high + gap;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    placed[*it] = std::min(placed[*it], next - gap);
    next = placed[*it];
  }
  return placed;
}

}  // namespace quandel
