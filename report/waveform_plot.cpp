#include "report/waveform_plot.h"

#include <cmath>
#include <vector>

#include "texts/analysis_texts.h"
#include "texts/report_texts.h"
#include "report/html_text.h"

namespace quandel::report {

namespace {

using analysis::FormatDecimal;
using analysis::SupplyEndResult;
using analysis::Waveform;

// Roughly five steps on an axis.
constexpr double kWantedSteps = 5;
// No axis gets more ticks than this, whatever rounding does.
constexpr double kMostSteps = 20;

// The plotting area inside the picture, CSS px.
constexpr double kLeft = 46, kRight = 12, kTop = 26, kBottom = 32;

struct Trace {
  const Waveform* waveform;
  const char* colour;
  const char* dashes;  // stroke-dasharray, empty for a solid line
  std::string name;
};

bool Drawable(const Waveform& w) {
  if (!(w.periodUs > 0) || !std::isfinite(w.periodUs) || w.points.size() < 2) return false;
  for (const analysis::WaveformPoint& p : w.points)
    if (!std::isfinite(p.timeUs) || !std::isfinite(p.currentA)) return false;
  return true;
}

std::string Coordinate(double value) { return FormatDecimal(value, 2); }

}  // namespace

std::optional<AxisScale> RoundAxis(double highest) {
  if (!(highest > 0) || !std::isfinite(highest)) return std::nullopt;
  const double raw = highest / kWantedSteps;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double ratio = raw / power;
  const double step = (ratio <= 1 ? 1 : ratio <= 2 ? 2 : ratio <= 5 ? 5 : 10) * power;
  // A highest value a hair above a whole number of steps (by rounding) does not add a step.
  const double steps = std::ceil(highest / step * (1 - 1e-12));
  const double top = steps * step;
  if (!std::isfinite(step) || !(step > 0) || !std::isfinite(top) || !(steps >= 1) || steps > kMostSteps)
    return std::nullopt;
  AxisScale axis;
  axis.step = step;
  axis.top = top;
  axis.steps = static_cast<int>(steps);
  const double digits = -std::floor(std::log10(step) + 1e-9);
  axis.decimals = digits > 0 ? static_cast<int>(std::fmin(digits, 9)) : 0;
  return axis;
}

std::string WaveformPlotSvg(const analysis::AnalysisResult& analysis) {
  std::vector<Trace> traces;
  auto add = [&traces](const SupplyEndResult& end, const char* colour, const char* dashes) {
    if (!end.waveform || !Drawable(*end.waveform)) return;
    traces.push_back({&*end.waveform, colour, dashes, texts::SupplyCornerName(end.end, end.vinV)});
  };
  add(analysis.atVinMin, "#1f4e9c", "");
  add(analysis.atVinMax, "#c0392b", "6,3");
  if (traces.empty()) return std::string();

  double period = 0, peak = 0;
  for (const Trace& t : traces) {
    period = std::fmax(period, t.waveform->periodUs);
    for (const analysis::WaveformPoint& p : t.waveform->points) peak = std::fmax(peak, p.currentA);
  }
  const std::optional<AxisScale> current = RoundAxis(peak);
  const std::optional<AxisScale> time = RoundAxis(period);
  if (!current || !time) return std::string();

  const double plotWidth = kPlotWidthPx - kLeft - kRight;
  const double plotHeight = kPlotHeightPx - kTop - kBottom;
  auto x = [&](double us) { return kLeft + us / period * plotWidth; };
  auto y = [&](double a) { return kTop + (1 - a / current->top) * plotHeight; };

  std::string svg;
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Coordinate(kPlotWidthPx) +
         "\" height=\"" + Coordinate(kPlotHeightPx) + "\" viewBox=\"0 0 " + Coordinate(kPlotWidthPx) + " " +
         Coordinate(kPlotHeightPx) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"9\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Coordinate(kPlotWidthPx) + "\" height=\"" + Coordinate(kPlotHeightPx) +
         "\" fill=\"#ffffff\"/>\n";
  // Grid and tick labels of the current axis.
  for (int i = 0; i <= current->steps; ++i) {
    const double a = current->step * i;
    const std::string yy = Coordinate(y(a));
    svg += "<line x1=\"" + Coordinate(kLeft) + "\" y1=\"" + yy + "\" x2=\"" + Coordinate(kLeft + plotWidth) +
           "\" y2=\"" + yy + "\" stroke=\"#d8d8d8\" stroke-width=\"0.6\"/>\n";
    svg += "<text x=\"" + Coordinate(kLeft - 4) + "\" y=\"" + Coordinate(y(a) + 3) + "\" text-anchor=\"end\">" +
           FormatDecimal(a, current->decimals) + "</text>\n";
  }
  // Grid and tick labels of the time axis: every step that lies within the period.
  for (int i = 0; i <= time->steps; ++i) {
    const double us = time->step * i;
    if (us > period * (1 + 1e-9)) break;
    const std::string xx = Coordinate(x(us));
    svg += "<line x1=\"" + xx + "\" y1=\"" + Coordinate(kTop) + "\" x2=\"" + xx + "\" y2=\"" +
           Coordinate(kTop + plotHeight) + "\" stroke=\"#d8d8d8\" stroke-width=\"0.6\"/>\n";
    svg += "<text x=\"" + xx + "\" y=\"" + Coordinate(kTop + plotHeight + 12) + "\" text-anchor=\"middle\">" +
           FormatDecimal(us, time->decimals) + "</text>\n";
  }
  // The axes and their names.
  svg += "<polyline points=\"" + Coordinate(kLeft) + "," + Coordinate(kTop) + " " + Coordinate(kLeft) + "," +
         Coordinate(kTop + plotHeight) + " " + Coordinate(kLeft + plotWidth) + "," + Coordinate(kTop + plotHeight) +
         "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.8\"/>\n";
  svg += "<text x=\"" + Coordinate(kLeft + plotWidth) + "\" y=\"" + Coordinate(kTop + plotHeight + 26) +
         "\" text-anchor=\"end\">" + EscapeHtml(texts::Text(texts::ReportText::kPlotTime)) + "</text>\n";
  svg += "<text x=\"" + Coordinate(kLeft - 4) + "\" y=\"" + Coordinate(kTop - 10) + "\" text-anchor=\"end\">" +
         EscapeHtml(texts::Text(texts::ReportText::kPlotCurrent)) + "</text>\n";
  // The traces, each with its legend entry along the top.
  double legendX = kLeft + 8;
  for (const Trace& t : traces) {
    std::string points;
    for (const analysis::WaveformPoint& p : t.waveform->points) {
      if (!points.empty()) points += ' ';
      points += Coordinate(x(p.timeUs)) + "," + Coordinate(y(p.currentA));
    }
    const std::string dash = *t.dashes ? std::string(" stroke-dasharray=\"") + t.dashes + "\"" : std::string();
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + t.colour + "\" stroke-width=\"1.6\"" +
           dash + "/>\n";
    svg += "<line x1=\"" + Coordinate(legendX) + "\" y1=\"" + Coordinate(kTop - 13) + "\" x2=\"" +
           Coordinate(legendX + 22) + "\" y2=\"" + Coordinate(kTop - 13) + "\" stroke=\"" + t.colour +
           "\" stroke-width=\"1.6\"" + dash + "/>\n";
    svg += "<text x=\"" + Coordinate(legendX + 26) + "\" y=\"" + Coordinate(kTop - 10) + "\">" +
           EscapeHtml(t.name) + "</text>\n";
    legendX += 140;
  }
  svg += "</svg>";
  return svg;
}

}  // namespace quandel::report
