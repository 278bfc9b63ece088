#include "report/supply_scan_plot.h"

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/decimal_text.h"
#include "report/html_text.h"
#include "report/waveform_plot.h"
#include "texts/report_texts.h"

namespace quandel::report {

namespace {

using analysis::FormatDecimal;
using analysis::ScanPoint;
using R = texts::ReportText;

// The plotting area inside the picture, CSS px: room for the tick labels of both value axes.
constexpr double kLeft = 40, kRight = 40, kTop = 26, kBottom = 30;
// Roughly this many steps along the supply axis, never more than kMostSteps.
constexpr double kWantedVinSteps = 4;
constexpr double kMostSteps = 20;
// The width of the shading of a lone discontinuous point, CSS px.
constexpr double kLoneBandPx = 4;

constexpr char kRippleColour[] = "#1f4e9c";
constexpr char kFluxColour[] = "#c0392b";
constexpr char kBandColour[] = "#e6e6e6";

std::string C(double value) { return FormatDecimal(value, 2); }
std::string Esc(R key) { return EscapeHtml(texts::Text(key)); }

std::optional<double> Finite(double value) {
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::optional<double> RippleOf(const ScanPoint& p) {
  return p.operatingPoint ? Finite(p.operatingPoint->ripplePercent) : std::nullopt;
}
std::optional<double> FluxOf(const ScanPoint& p) { return p.peakFluxT ? Finite(*p.peakFluxT) : std::nullopt; }
bool Discontinuous(const ScanPoint& p) {
  return p.operatingPoint && p.operatingPoint->mode == analysis::ConductionMode::kDiscontinuous;
}

// A value axis from 0 to a round figure at or above `highest`; 0 to 1 in 5 steps when nothing is above 0.
AxisScale ValueAxis(double highest) {
  const std::optional<AxisScale> axis = RoundAxis(highest);
  return axis ? *axis : AxisScale{};
}

// The supply axis: the points' span, ticks at whole multiples of a step of 1, 2 or 5 times a power of ten.
struct VinAxis {
  double from = 0, to = 1;
  double step = 0;  // 0: no ticks but the ends
  int decimals = 1;
};

VinAxis VinAxisOf(double lowest, double highest) {
  VinAxis axis;
  if (!(highest > lowest)) {  // one voltage: centre it
    const double half = std::fmax(std::fabs(lowest) * 0.05, 0.5);
    axis.from = lowest - half;
    axis.to = lowest + half;
  } else {
    axis.from = lowest;
    axis.to = highest;
  }
  const double raw = (axis.to - axis.from) / kWantedVinSteps;
  if (!(raw > 0) || !std::isfinite(raw)) return axis;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double ratio = raw / power;
  const double step = (ratio <= 1 ? 1 : ratio <= 2 ? 2 : ratio <= 5 ? 5 : 10) * power;
  if (!(step > 0) || !std::isfinite(step) || (axis.to - axis.from) / step > kMostSteps) return axis;
  axis.step = step;
  const double digits = -std::floor(std::log10(step) + 1e-9);
  axis.decimals = digits > 0 ? static_cast<int>(std::fmin(digits, 9)) : 0;
  return axis;
}

}  // namespace

std::string SupplyScanPlotSvg(const analysis::SupplyScan& scan) {
  double lowest = 0, highest = 0, topRipple = 0, topFlux = 0;
  bool any = false;
  for (const ScanPoint& p : scan.points) {
    if (!std::isfinite(p.vinV)) continue;
    const std::optional<double> ripple = RippleOf(p), flux = FluxOf(p);
    if (!ripple && !flux) continue;
    lowest = any ? std::fmin(lowest, p.vinV) : p.vinV;
    highest = any ? std::fmax(highest, p.vinV) : p.vinV;
    any = true;
    if (ripple) topRipple = std::fmax(topRipple, *ripple);
    if (flux) topFlux = std::fmax(topFlux, *flux);
  }
  if (!any) return std::string();
  const VinAxis vin = VinAxisOf(lowest, highest);
  if (!(vin.to - vin.from > 0) || !std::isfinite(vin.to - vin.from)) return std::string();
  const AxisScale left = ValueAxis(topRipple);
  const AxisScale right = ValueAxis(topFlux);

  const double plotWidth = kScanPlotWidthPx - kLeft - kRight;
  const double plotHeight = kScanPlotHeightPx - kTop - kBottom;
  auto x = [&](double v) { return kLeft + (v - vin.from) / (vin.to - vin.from) * plotWidth; };
  auto yLeft = [&](double percent) { return kTop + (1 - percent / left.top) * plotHeight; };
  auto yRight = [&](double tesla) { return kTop + (1 - tesla / right.top) * plotHeight; };
  const double bottom = kTop + plotHeight;

  std::string svg;
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + C(kScanPlotWidthPx) +
         "\" height=\"" + C(kScanPlotHeightPx) + "\" viewBox=\"0 0 " + C(kScanPlotWidthPx) + " " +
         C(kScanPlotHeightPx) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"9\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + C(kScanPlotWidthPx) + "\" height=\"" + C(kScanPlotHeightPx) +
         "\" fill=\"#ffffff\"/>\n";
  // The spans of discontinuous current, each from its first point to its last.
  bool shaded = false;
  for (std::size_t i = 0; i < scan.points.size();) {
    if (!Discontinuous(scan.points[i]) || !std::isfinite(scan.points[i].vinV)) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < scan.points.size() && Discontinuous(scan.points[last + 1]) &&
           std::isfinite(scan.points[last + 1].vinV))
      ++last;
    double from = x(scan.points[i].vinV), to = x(scan.points[last].vinV);
    if (to - from < kLoneBandPx) {
      const double middle = (from + to) / 2;
      from = middle - kLoneBandPx / 2;
      to = middle + kLoneBandPx / 2;
    }
    svg += "<rect x=\"" + C(from) + "\" y=\"" + C(kTop) + "\" width=\"" + C(to - from) + "\" height=\"" +
           C(plotHeight) + "\" fill=\"" + kBandColour + "\"/>\n";
    shaded = true;
    i = last + 1;
  }
  // The grid of the ripple axis, its labels on the left and the flux axis's on the right.
  for (int i = 0; i <= left.steps; ++i) {
    const double percent = left.step * i;
    const std::string yy = C(yLeft(percent));
    svg += "<line x1=\"" + C(kLeft) + "\" y1=\"" + yy + "\" x2=\"" + C(kLeft + plotWidth) + "\" y2=\"" + yy +
           "\" stroke=\"#d8d8d8\" stroke-width=\"0.6\"/>\n";
    svg += "<text x=\"" + C(kLeft - 4) + "\" y=\"" + C(yLeft(percent) + 3) + "\" text-anchor=\"end\" fill=\"" +
           kRippleColour + "\">" + FormatDecimal(percent, left.decimals) + "</text>\n";
  }
  for (int i = 0; i <= right.steps; ++i) {
    const double tesla = right.step * i;
    svg += "<text x=\"" + C(kLeft + plotWidth + 4) + "\" y=\"" + C(yRight(tesla) + 3) + "\" fill=\"" +
           kFluxColour + "\">" + FormatDecimal(tesla, right.decimals) + "</text>\n";
  }
  // The supply axis: both ends, and the round steps between them.
  std::vector<std::pair<double, int>> ticks;  // voltage, decimals
  if (vin.step > 0) {
    double k = std::ceil(vin.from / vin.step - 1e-9);
    for (int n = 0; n <= kMostSteps + 1 && k * vin.step <= vin.to + vin.step * 1e-9; ++n, ++k)
      ticks.emplace_back(k * vin.step, vin.decimals);
  }
  if (ticks.empty()) ticks.emplace_back((vin.from + vin.to) / 2, 1);
  for (const auto& [v, decimals] : ticks) {
    const std::string xx = C(x(v));
    svg += "<line x1=\"" + xx + "\" y1=\"" + C(kTop) + "\" x2=\"" + xx + "\" y2=\"" + C(bottom) +
           "\" stroke=\"#d8d8d8\" stroke-width=\"0.6\"/>\n";
    svg += "<text x=\"" + xx + "\" y=\"" + C(bottom + 12) + "\" text-anchor=\"middle\">" +
           FormatDecimal(v, decimals) + "</text>\n";
  }
  svg += "<polyline points=\"" + C(kLeft) + "," + C(kTop) + " " + C(kLeft) + "," + C(bottom) + " " +
         C(kLeft + plotWidth) + "," + C(bottom) + " " + C(kLeft + plotWidth) + "," + C(kTop) +
         "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.8\"/>\n";
  svg += "<text x=\"" + C(kLeft + plotWidth) + "\" y=\"" + C(bottom + 25) + "\" text-anchor=\"end\">" +
         Esc(R::kPlotVin) + "</text>\n";
  svg += "<text x=\"" + C(kLeft - 4) + "\" y=\"" + C(kTop - 6) + "\" text-anchor=\"end\" fill=\"" + kRippleColour +
         "\">%</text>\n";
  svg += "<text x=\"" + C(kLeft + plotWidth + 4) + "\" y=\"" + C(kTop - 6) + "\" fill=\"" + kFluxColour + "\">" +
         Esc(R::kTesla) + "</text>\n";

  // The two traces, broken where a point has no figure, each point marked.
  auto trace = [&](auto value, auto y, const char* colour, const char* dashes, bool squares) {
    std::string points, marks;
    auto flush = [&] {
      if (points.find(' ') != std::string::npos)
        svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.4\"" +
               (*dashes ? std::string(" stroke-dasharray=\"") + dashes + "\"" : std::string()) + "/>\n";
      points.clear();
    };
    for (const ScanPoint& p : scan.points) {
      const std::optional<double> v = std::isfinite(p.vinV) ? value(p) : std::nullopt;
      if (!v) {
        flush();
        continue;
      }
      const double px = x(p.vinV), py = y(*v);
      if (!points.empty()) points += ' ';
      points += C(px) + "," + C(py);
      marks += squares ? "<rect x=\"" + C(px - 2) + "\" y=\"" + C(py - 2) + "\" width=\"4\" height=\"4\" fill=\"" +
                             colour + "\"/>\n"
                       : "<circle cx=\"" + C(px) + "\" cy=\"" + C(py) + "\" r=\"2\" fill=\"" + colour + "\"/>\n";
    }
    flush();
    svg += marks;
  };
  trace(RippleOf, yLeft, kRippleColour, "", false);
  trace(FluxOf, yRight, kFluxColour, "5,3", true);

  // The legend along the top.
  double legendX = kLeft;
  auto legendLine = [&](const char* colour, const char* dashes, const std::string& name) {
    svg += "<line x1=\"" + C(legendX) + "\" y1=\"" + C(kTop - 15) + "\" x2=\"" + C(legendX + 18) + "\" y2=\"" +
           C(kTop - 15) + "\" stroke=\"" + colour + "\" stroke-width=\"1.4\"" +
           (*dashes ? std::string(" stroke-dasharray=\"") + dashes + "\"" : std::string()) + "/>\n";
    svg += "<text x=\"" + C(legendX + 21) + "\" y=\"" + C(kTop - 12) + "\">" + name + "</text>\n";
  };
  legendLine(kRippleColour, "", Esc(R::kPlotRipple));
  legendX += 95;
  legendLine(kFluxColour, "5,3", Esc(R::kPlotFlux));
  legendX += 95;
  if (shaded) {
    svg += "<rect x=\"" + C(legendX) + "\" y=\"" + C(kTop - 19) + "\" width=\"12\" height=\"8\" fill=\"" +
           kBandColour + "\" stroke=\"#b0b0b0\" stroke-width=\"0.5\"/>\n";
    svg += "<text x=\"" + C(legendX + 15) + "\" y=\"" + C(kTop - 12) + "\">" + Esc(R::kPlotDiscontinuous) +
           "</text>\n";
  }
  svg += "</svg>";
  return svg;
}

}  // namespace quandel::report
