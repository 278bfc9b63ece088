#include "report/scan_section.h"

#include <iterator>
#include <optional>

#include "report/html_text.h"
#include "report/supply_scan_plot.h"
#include "texts/analysis_texts.h"
#include "texts/report_texts.h"

namespace quandel::report {

namespace {

using analysis::FormatFigure;
using analysis::ScanPoint;
using R = texts::ReportText;

std::string Head(R key) { return EscapeHtml(texts::Text(key)); }

std::string Figure(const std::optional<double>& value, int decimals) {
  return EscapeHtml(FormatFigure(value, decimals));
}

}  // namespace

void AppendSupplyScan(std::string& out, const ReportInput& input) {
  const analysis::AnalysisResult& a = input.analysis;
  const analysis::SupplyScan& scan = a.supplyScan;
  if (scan.points.empty()) return;
  out += "<h2>" + Head(R::kSupplyScan) + "</h2>\n";
  // The table on the left, the plot beside it.
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td class=\"col\" width=\"52%\" "
         "valign=\"top\">\n";
  out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n<tr><th class=\"v\" align=\"right\">" +
         Head(R::kScanVin) + "</th><th align=\"center\">" + Head(R::kScanMode) + "</th>";
  for (R key : {R::kScanRipple, R::kScanPeakCurrent, R::kScanPeakFlux, R::kScanCoreLoss})
    out += "<th class=\"v\" align=\"right\">" + Head(key) + "</th>";
  out += "</tr>\n";
  for (std::size_t i = 0; i < scan.points.size(); ++i) {
    const ScanPoint& p = scan.points[i];
    const analysis::OperatingPoint* o = p.operatingPoint ? &*p.operatingPoint : nullptr;
    std::string loss = Figure(p.coreLoss ? std::optional<double>(p.coreLoss->lossW) : std::nullopt, kScanLossDecimals);
    if (texts::ScanLossMarked(scan, i)) loss += "*";
    const std::string cells[] = {
        Figure(p.vinV, kScanVinDecimals),
        o != nullptr ? EscapeHtml(texts::ConductionModeName(o->mode)) : std::string(kUnknownText),
        Figure(o != nullptr ? std::optional<double>(o->ripplePercent) : std::nullopt, kScanRippleDecimals),
        Figure(o != nullptr ? std::optional<double>(o->peakA) : std::nullopt, kScanCurrentDecimals),
        Figure(p.peakFluxT, kScanFluxDecimals),
        loss,
    };
    out += i % 2 == 1 ? "<tr class=\"z\">" : "<tr>";
    for (std::size_t c = 0; c < std::size(cells); ++c) {
      const std::string text = p.supplyEnd ? "<span class=\"end\">" + cells[c] + "</span>" : cells[c];
      out += c == 1 ? "<td align=\"center\">" + text + "</td>" : "<td class=\"v\" align=\"right\">" + text + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  out += "</td><td class=\"col\" width=\"2%\"></td><td class=\"col\" width=\"46%\" valign=\"top\">\n";
  const std::string plot = SupplyScanPlotSvg(scan);
  out += "<p>" + (plot.empty() ? std::string(kUnknownText) : plot) + "</p>\n";
  out += "</td></tr></table>\n";
  std::string sources = texts::ScanSourcesText(scan, a.saturation, input.inputs.aeMm2);
  if (!sources.empty()) sources += ' ';
  sources += texts::Text(R::kScanEnds);
  out += "<p class=\"small\">" + EscapeHtml(sources) + "</p>\n";
}

}  // namespace quandel::report
