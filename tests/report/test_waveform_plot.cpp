// The waveform plot of the report: round axes, the breakpoints placed where the axes put them, both ends of
// the supply range told apart, and waveforms that cannot be drawn left out.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "report/waveform_plot.h"

namespace quandel::report {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundAxis, StepsOfOneTwoOrFiveUpToTheFirstTickAtOrAboveTheHighestValue) {
  struct Case {
    double highest, top, step;
    int steps, decimals;
  };
  // highest / 5 rounded up to 1, 2 or 5 times a power of ten is the step; the top is the next whole step.
  const Case cases[] = {
      {23.135, 25, 5, 5, 0},      // 4.627 -> 5
      {10, 10, 2, 5, 0},          // 2 -> 2, exactly 5 steps
      {6.6667, 8, 2, 4, 0},       // a 150 kHz period: 1.33 -> 2
      {0.7, 0.8, 0.2, 4, 1},      // 0.14 -> 0.2
      {1, 1, 0.2, 5, 1},          // 0.2 -> 0.2
      {0.0123, 0.015, 0.005, 3, 3},  // 0.00246 -> 0.005
      {1e6, 1e6, 2e5, 5, 0},      // 2e5 -> 2e5
      {1e308, 1e308, 2e307, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    const std::optional<AxisScale> axis = RoundAxis(c.highest);
    ASSERT_TRUE(axis);
    EXPECT_NEAR(axis->top, c.top, c.top * 1e-12);
    EXPECT_NEAR(axis->step, c.step, c.step * 1e-12);
    EXPECT_EQ(axis->steps, c.steps);
    EXPECT_EQ(axis->decimals, c.decimals);
    EXPECT_GE(axis->top, c.highest * (1 - 1e-12));
  }
  // Nothing to scale, or an axis whose top would overflow (DBL_MAX rounds up to 2e308).
  for (double highest : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity(), 5e-324, DBL_MAX}) {
    SCOPED_TRACE(highest);
    EXPECT_FALSE(RoundAxis(highest));
  }
}

analysis::Waveform Triangle(double periodUs, std::vector<std::pair<double, double>> points) {
  analysis::Waveform w;
  w.periodUs = periodUs;
  for (const auto& [t, i] : points) w.points.push_back({t, i, std::nullopt});
  return w;
}

// The points of the polyline drawn in `colour`, as (x, y) pairs.
std::vector<std::pair<double, double>> TracePoints(const std::string& svg, const std::string& colour) {
  const std::regex trace("<polyline points=\"([^\"]*)\" fill=\"none\" stroke=\"" + colour + "\"");
  std::smatch match;
  if (!std::regex_search(svg, match, trace)) return {};
  std::vector<std::pair<double, double>> points;
  std::istringstream in(match[1].str());
  std::string pair;
  while (in >> pair) {
    const size_t comma = pair.find(',');
    points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
  }
  return points;
}

constexpr char kLowColour[] = "#1f4e9c";
constexpr char kHighColour[] = "#c0392b";

// The plotting area: x from 46 to 318 px (0 ... period), y from 148 (0 A) up to 26 px (the current axis's top).
double X(double us, double periodUs) { return 46 + us / periodUs * 272; }
double Y(double a, double topA) { return 26 + (1 - a / topA) * 122; }

TEST(WaveformPlot, PlacesTheBreakpointsOnRoundAxes) {
  analysis::AnalysisResult a;
  // The default design's waveforms: CCM at 10.8 V (valley 1.649 A, peak 23.135 A after 4.513 us of 10 us) and
  // DCM at 14.4 V (rises for 2.64 us to 18.70 A, falls to zero by 9.913 us, rests).
  a.atVinMin.end = analysis::SupplyCorner::kVinMin;
  a.atVinMin.vinV = 10.8;
  a.atVinMin.waveform = Triangle(10, {{0, 1.649}, {4.513, 23.135}, {10, 1.649}});
  a.atVinMax.end = analysis::SupplyCorner::kVinMax;
  a.atVinMax.vinV = 14.4;
  a.atVinMax.waveform = Triangle(10, {{0, 0}, {2.64, 18.70}, {9.913, 0}, {10, 0}});
  const std::string svg = WaveformPlotSvg(a);
  ASSERT_EQ(svg.substr(0, 4), "<svg");
  // The current axis runs to 25 A (23.135 rounds up in steps of 5).
  const std::vector<std::pair<double, double>> low = TracePoints(svg, kLowColour);
  ASSERT_EQ(low.size(), 3u);
  const double expectedLow[3][2] = {{X(0, 10), Y(1.649, 25)}, {X(4.513, 10), Y(23.135, 25)}, {X(10, 10), Y(1.649, 25)}};
  for (size_t i = 0; i < low.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(low[i].first, expectedLow[i][0], 0.006);  // two decimals of a pixel
    EXPECT_NEAR(low[i].second, expectedLow[i][1], 0.006);
  }
  EXPECT_NEAR(low[1].second, 35.10, 0.006);  // 26 + (1 - 23.135 / 25) x 122
  const std::vector<std::pair<double, double>> high = TracePoints(svg, kHighColour);
  ASSERT_EQ(high.size(), 4u);
  EXPECT_NEAR(high[2].second, 148, 0.006);  // back at zero
  EXPECT_NEAR(high[3].first, 318, 0.006);   // resting until the period ends
  // Axis names and ticks, the legend with both supply voltages.
  for (const char* text : {">i, А</text>", ">t, мкс</text>", ">25</text>", ">0</text>", ">10</text>",
                           ">Uвх мин. 10.8 В</text>", ">Uвх макс. 14.4 В</text>"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(svg.find(text), std::string::npos);
  }
  EXPECT_EQ(svg.find(">30</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">12</text>"), std::string::npos);  // no time tick beyond the period
}

TEST(WaveformPlot, LeavesOutWhatCannotBeDrawn) {
  analysis::AnalysisResult a;
  EXPECT_EQ(WaveformPlotSvg(a), "");  // no waveform at all
  a.atVinMin.waveform = Triangle(10, {{0, 1}, {5, kNaN}, {10, 1}});
  a.atVinMax.waveform = Triangle(10, {{0, 1}, {5, 3}, {10, 1}});
  const std::string one = WaveformPlotSvg(a);
  EXPECT_TRUE(TracePoints(one, kLowColour).empty());
  EXPECT_EQ(TracePoints(one, kHighColour).size(), 3u);
  // A zero period, a single point, a current that never rises: nothing to draw.
  a.atVinMax.waveform = Triangle(0, {{0, 1}, {5, 3}, {10, 1}});
  EXPECT_EQ(WaveformPlotSvg(a), "");
  a.atVinMax.waveform = Triangle(10, {{0, 1}});
  EXPECT_EQ(WaveformPlotSvg(a), "");
  a.atVinMax.waveform = Triangle(10, {{0, 0}, {10, 0}});
  EXPECT_EQ(WaveformPlotSvg(a), "");
  a.atVinMax.waveform = Triangle(1e308, {{0, 1e308}, {1e308, DBL_MAX}});
  EXPECT_EQ(WaveformPlotSvg(a), "");
}

}  // namespace
}  // namespace quandel::report
