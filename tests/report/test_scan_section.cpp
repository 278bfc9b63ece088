// The report's supply range: one table row per point of the scan with the figures the JSON's
// analysis.worst_case.supply_points gives (the mode in words), a plot beside it, the flux's area and the core
// loss's model named under it, and a point whose figures cannot be found shown as dashes with its note.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/analysis.h"
#include "cli/analysis_json.h"
#include "report/html_text.h"
#include "report/report_html.h"
#include "report/scan_section.h"
#include "report/supply_scan_plot.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"
#include "texts/analysis_texts.h"
#include "texts/pattern.h"
#include "texts/report_texts.h"
#include "texts/tables.h"

namespace quandel::testing {
namespace {

using analysis::FormatFigure;
using report::EscapeHtml;

// The shared 12 ... 22 V to 24 V boost on RM 8 N87 (tests/analysis_designs.h), with RM 8's narrowest
// section, the centre post: 55 mm2 against Ae 64 mm2.
analysis::AnalysisInput WideRangeBoostOnThePost() {
  analysis::AnalysisInput in = WideRangeBoost();
  in.aminMm2 = 55;
  return in;
}

report::ReportInput ReportOf(const analysis::AnalysisInput& in) {
  report::ReportInput input;
  input.designName = "scan";
  input.inputs.aeMm2 = in.aeMm2;
  input.analysis = analysis::Analyze(in);
  return input;
}

// The rows of the supply range's table, each a list of its cells' texts (the ends' bold taken off).
std::vector<std::vector<std::string>> ScanRows(const std::string& html) {
  const std::size_t heading = html.find("<h2>" + EscapeHtml(texts::Text(texts::ReportText::kSupplyScan)) + "</h2>");
  if (heading == std::string::npos) return {};
  const std::size_t head = html.find("<th", heading);
  const std::size_t end = html.find("</table>", head);
  std::vector<std::vector<std::string>> rows;
  std::size_t at = html.find("</tr>", head);
  while (true) {
    const std::size_t open = html.find("<tr", at);
    if (open == std::string::npos || open > end) break;
    const std::size_t close = html.find("</tr>", open);
    std::vector<std::string> cells;
    for (std::size_t cell = html.find("<td", open); cell < close; cell = html.find("<td", cell + 1)) {
      const std::size_t from = html.find('>', cell) + 1;
      std::string text = html.substr(from, html.find("</td>", from) - from);
      text = std::regex_replace(text, std::regex("<span class=\"end\">|</span>"), "");
      cells.push_back(text);
    }
    rows.push_back(cells);
    at = close;
  }
  return rows;
}

std::string ModeWord(const nlohmann::ordered_json& mode) {
  if (mode.is_null()) return report::kUnknownText;
  if (mode == "ccm") return texts::ConductionModeName(analysis::ConductionMode::kContinuous);
  if (mode == "boundary") return texts::ConductionModeName(analysis::ConductionMode::kBoundary);
  return texts::ConductionModeName(analysis::ConductionMode::kDiscontinuous);
}

std::string Shown(const nlohmann::ordered_json& value, int decimals) {
  return value.is_null() ? std::string(report::kUnknownText) : FormatFigure(value.get<double>(), decimals);
}

// Each row against its point of the JSON: the same figures to the table's decimals, the mode in words.
void ExpectTableIsTheJson(const std::string& html, const analysis::AnalysisResult& result) {
  const nlohmann::ordered_json points = AnalysisToJson(result)["worst_case"]["supply_points"];
  const std::vector<std::vector<std::string>> rows = ScanRows(html);
  ASSERT_EQ(rows.size(), points.size());
  ASSERT_EQ(rows.size(), result.supplyScan.points.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::ordered_json& p = points[i];
    std::string loss = rows[i][5];
    if (!loss.empty() && loss.back() == '*') loss.pop_back();
    const std::vector<std::string> expected = {
        Shown(p["vin_v"], report::kScanVinDecimals),          ModeWord(p["mode"]),
        Shown(p["ripple_percent"], report::kScanRippleDecimals), Shown(p["peak_current_a"], report::kScanCurrentDecimals),
        Shown(p["peak_flux_t"], report::kScanFluxDecimals),   Shown(p["core_loss_w"], report::kScanLossDecimals),
    };
    EXPECT_EQ((std::vector<std::string>{rows[i][0], rows[i][1], rows[i][2], rows[i][3], rows[i][4], loss}), expected);
  }
}

void ExpectNoNonNumbers(const std::string& text) {
  static const std::regex kNonNumber("(^|[^A-Za-z])(nan|NaN|NAN|inf|Inf|INF|Infinity)([^A-Za-z]|$)");
  std::smatch match;
  EXPECT_FALSE(std::regex_search(text, match, kNonNumber)) << "found '" << match.str() << "'";
}

bool Holds(const std::string& html, const std::string& text) { return html.find(EscapeHtml(text)) != std::string::npos; }

TEST(ReportSupplyScan, OneRowPerPointWithTheJsonsFiguresAndTheModesInWords) {
  const report::ReportInput input = ReportOf(WideRangeBoostOnThePost());
  const std::string html = report::ReportHtml(input);
  ExpectTableIsTheJson(html, input.analysis);
  const std::vector<std::vector<std::string>> rows = ScanRows(html);
  ASSERT_GE(rows.size(), static_cast<std::size_t>(analysis::kScanPoints));
  // Continuous at both ends, discontinuous in the middle; the ends in bold.
  const std::string continuous = texts::ConductionModeName(analysis::ConductionMode::kContinuous);
  const std::string discontinuous = texts::ConductionModeName(analysis::ConductionMode::kDiscontinuous);
  EXPECT_EQ(rows.front()[1], continuous);
  EXPECT_EQ(rows.back()[1], continuous);
  std::size_t middle = 0;
  for (const auto& row : rows) middle += row[1] == discontinuous;
  EXPECT_GE(middle, 4u);
  EXPECT_EQ(rows.front()[0], "12.00");
  EXPECT_EQ(rows.back()[0], "22.00");
  EXPECT_NE(html.find("<td class=\"v\" align=\"right\"><span class=\"end\">12.00</span></td>"), std::string::npos);
  // The plot beside it, its discontinuous span shaded and named.
  const std::string plot = report::SupplyScanPlotSvg(input.analysis.supplyScan);
  ASSERT_FALSE(plot.empty());
  EXPECT_NE(html.find(plot), std::string::npos);
  EXPECT_TRUE(Holds(plot, texts::Text(texts::ReportText::kPlotDiscontinuous)));
  // The flux over Ae beside the post it saturates in, and the core loss's model with its source.
  EXPECT_TRUE(Holds(html, "Ae = 64.0 мм²")) << html;
  EXPECT_TRUE(Holds(html, "Amin = 55.0 мм²"));
  EXPECT_TRUE(Holds(html, "в 1.16 раза"));
  EXPECT_TRUE(Holds(html, analysis::kFittedLossSourceName));
  ExpectNoNonNumbers(html);
}

// A boost whose supply rises above its output at the top of the range: the points there have no operating
// point. Their rows are dashes, the JSON's figures null, and a note says where.
TEST(ReportSupplyScan, APointWithoutFiguresIsDashesWithANote) {
  analysis::AnalysisInput in = WideRangeBoostOnThePost();
  in.vinMaxV = 30;
  SetSupplyEnds(in);
  const report::ReportInput input = ReportOf(in);
  const analysis::AnalysisResult& r = input.analysis;
  VisitNumbers(r, [](const std::string& name, double value) { EXPECT_TRUE(std::isfinite(value)) << name; });
  const std::string html = report::ReportHtml(input);
  ExpectTableIsTheJson(html, r);
  const std::vector<std::vector<std::string>> rows = ScanRows(html);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"30.00", "—", "—", "—", "—", "—"}));
  const analysis::Note* note = nullptr;
  for (const analysis::Note& n : r.notes)
    if (n.kind == analysis::NoteKind::kScanPointIncomplete) note = &n;
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->figures.size(), 1u);
  EXPECT_GT(note->figures[0], 24.6);  // the first point above Vout + Vd
  EXPECT_LE(note->figures[0], 30);
  EXPECT_TRUE(Holds(html, texts::NoteText(*note)));
  EXPECT_TRUE(Holds(html, texts::Text(texts::Phrase::kScanUnknownFigure)));
  ExpectNoNonNumbers(html);
}

// Where the narrowest section is not known, the flux and the saturation are both on Ae; a ferrite without a
// fitted model names the material's table. The default design: EI 28 PC40.
TEST(ReportSupplyScan, NamesAeAndTheTableWhereThatIsWhatTheFiguresRestOn) {
  const report::ReportInput input = ReportOf(DefaultDesign());
  const std::string html = report::ReportHtml(input);
  ExpectTableIsTheJson(html, input.analysis);
  EXPECT_TRUE(Holds(html, texts::Fill(texts::Text(texts::Phrase::kScanFluxAe), {86})));
  EXPECT_TRUE(Holds(html, texts::Text(texts::Phrase::kScanLossTable)));
  EXPECT_FALSE(Holds(html, "Amin ="));
}

}  // namespace
}  // namespace quandel::testing
