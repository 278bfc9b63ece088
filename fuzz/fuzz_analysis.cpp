// Random designs into the analysis: every field of the input, the shape and the options takes a value
// of the default design (or the worked buck) scaled, zero, NaN, an infinity, a huge or tiny number or
// raw bytes. The analysis must end normally with every number finite, the currents physical (valley not
// below zero, peak not below valley, RMS not below the mean), losses and rises not negative, a JSON form
// that dumps, window texts and plot numbers without NaN or infinity, and a design report (with its
// waveform plot) that prints no non-number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/spice_model.h"
#include "cli/analysis_json.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"
#include "ui/analysis_view/analysis_rows.h"
#include "ui/analysis_view/current_plot_data.h"
#include "ui/analysis_view/wound_part_rows.h"
#include "report/report_html.h"

namespace {

using namespace quandel::analysis;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

  // A value for a field whose typical value is `typical`; nullopt when the code says "not given".
  std::optional<double> Value(double typical) {
    if (Empty()) return typical;
    const uint8_t code = Byte();
    switch (code % 8) {
      case 0: {
        double raw = 0;
        if (size_ - at_ >= sizeof raw) {
          std::memcpy(&raw, data_ + at_, sizeof raw);
          at_ += sizeof raw;
        }
        return raw;
      }
      case 1:
        return code & 8 ? std::nullopt : std::optional<double>(0.0);
      case 2:
        return std::numeric_limits<double>::quiet_NaN();
      case 3:
        return code & 8 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
      case 4:
        return code & 8 ? -1e300 : 1e300;
      case 5:
        return code & 8 ? -1e-300 : 1e-300;
      default:
        return typical * ((code >> 3) / 8.0) * (code % 8 == 7 ? -1 : 1);  // 0 ... 3.9 times, either sign
    }
  }
  double Number(double typical) { return Value(typical).value_or(typical); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Whether `text` holds "nan" or "inf" as a word of its own (any letter case): a number printed raw.
bool HoldsNonNumber(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (size_t i = 0; i + 3 <= text.size(); ++i) {
    const std::string word = {static_cast<char>(text[i] | 0x20), static_cast<char>(text[i + 1] | 0x20),
                              static_cast<char>(text[i + 2] | 0x20)};
    if ((word == "nan" || word == "inf") && (i == 0 || !letter(text[i - 1])) &&
        (i + 3 == text.size() || !letter(text[i + 3]) || text.compare(i, 8, "Infinity") == 0))
      return true;
  }
  return false;
}

// Stops the run with the broken invariant named.
#define CHECK(condition)                                                     \
  do {                                                                       \
    if (!(condition)) {                                                      \
      std::fprintf(stderr, "fuzz_analysis: broken: %s\n", #condition);     \
      std::abort();                                                          \
    }                                                                        \
  } while (false)

void CheckPoint(const std::optional<OperatingPoint>& p) {
  if (!p) return;
  CHECK(p->valleyA >= 0 && p->peakA >= p->valleyA && p->meanA >= 0);
  CHECK(p->rmsA >= p->meanA * (1 - 1e-9) - 1e-12);
  CHECK(p->riseTimeUs >= 0 && p->fallTimeUs >= 0 && p->restTimeUs >= 0);
}

// What the analysis window shows: no text with a number that is not one, a plot of finite numbers on an
// increasing axis, ticks and label places that stay few and finite.
void CheckText(const std::string& text) {
  for (const char* bad : {"nan", "inf", "\u2014"}) CHECK(text.find(bad) == std::string::npos);
}

void CheckWindowContent(const AnalysisInput& design, const AnalysisResult& r) {
  for (const quandel::LossRow& row : quandel::LossRows(r))
    for (const std::string& text : row.atEnds) CheckText(text);
  for (const auto& rows : {quandel::WindingRows(design, r), quandel::SaturationRows(design, r)})
    for (const quandel::FigureRow& row : rows) CheckText(row.value);
  for (const quandel::WorstCaseRow& row : quandel::WorstCaseRows(r))
    for (const std::string& text : row.texts) CheckText(text);
  for (const auto& rows : {quandel::GapMakingRows(r), quandel::WindingBuildRows(r), quandel::CurrentLimitRows(r),
                           quandel::CalibrationRows(r)})
    for (const quandel::WoundPartRow& row : rows) CheckText(row.value);
  for (const auto& row : quandel::CalibrationCornerRows(r))
    for (const std::string& text : row) CheckText(text);
  CheckText(quandel::BindingCornerText(r));
  CheckText(quandel::HotCornerText(r));
  const quandel::CurrentPlotData plot = quandel::CurrentPlotDataOf(r);
  CHECK(std::isfinite(plot.currentLowA) && std::isfinite(plot.currentHighA) && plot.currentHighA > plot.currentLowA);
  CHECK(std::isfinite(plot.timeEndUs) && plot.timeEndUs >= 0);
  CHECK(plot.series.empty() == !plot.emptyText.empty());
  for (const quandel::PlotSeries& series : plot.series)
    for (const quandel::PlotPoint& p : series.points) CHECK(std::isfinite(p.timeUs) && std::isfinite(p.currentA));
  std::vector<double> wanted;
  for (const quandel::PlotLevel& level : plot.levels) {
    CHECK(std::isfinite(level.currentA));
    CheckText(level.label);
    wanted.push_back(level.currentA);
  }
  constexpr int kMaxTicks = 8;
  const std::vector<double> ticks = quandel::RoundTicks(plot.currentLowA, plot.currentHighA, kMaxTicks);
  CHECK(ticks.size() <= kMaxTicks + 1);
  for (double tick : ticks) CHECK(std::isfinite(tick));
  const int decimals = quandel::TickDecimals(ticks);
  CHECK(decimals >= 0 && decimals <= 12);
  for (double place : quandel::SpreadLabels(wanted, 1, plot.currentLowA, plot.currentHighA)) CHECK(!std::isnan(place));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const uint8_t kind = in.Byte();
  const bool buck = kind & 1;
  AnalysisInput design = buck ? quandel::testing::BuckDesign() : quandel::testing::DefaultDesign();
  const AnalysisInput typical = design;
  design.switchModel = kind & 2 ? quandel::SwitchModel::kSaturationVoltage : quandel::SwitchModel::kChannelResistance;
  // No material, or one of the table.
  design.material = quandel::MaterialAt(static_cast<int>((kind >> 2) % (quandel::MaterialCount() + 1)) - 1);
  design.legShape = kind & 32 ? LegShape::kRound : LegShape::kRectangular;

  double AnalysisInput::*const kFields[] = {
      &AnalysisInput::vinMinV, &AnalysisInput::vinMaxV,        &AnalysisInput::voutV,   &AnalysisInput::ioutA,
      &AnalysisInput::freqKHz, &AnalysisInput::rdsOhm,         &AnalysisInput::usatV,   &AnalysisInput::vdiodeV,
      &AnalysisInput::wireDiameterMm, &AnalysisInput::strands, &AnalysisInput::turns,   &AnalysisInput::inductanceUH,
      &AnalysisInput::alNH,    &AnalysisInput::aeMm2,          &AnalysisInput::anMm2,   &AnalysisInput::leMm,
      &AnalysisInput::veCm3,   &AnalysisInput::gapMm,          &AnalysisInput::fluxLimitT, &AnalysisInput::coreLossW};
  for (auto field : kFields) design.*field = in.Number(typical.*field);
  for (SupplyEndInput AnalysisInput::*end : {&AnalysisInput::atVinMin, &AnalysisInput::atVinMax}) {
    (design.*end).dutyCycle = in.Number((typical.*end).dutyCycle);
    (design.*end).inputCurrentA = in.Number((typical.*end).inputCurrentA);
    (design.*end).switchDropV = in.Number((typical.*end).switchDropV);
  }
  design.centreLegWidthMm = in.Value(7.2);
  design.centreLegDepthMm = in.Value(10.6);
  design.roundLegDiameterMm = in.Value(9.0);
  design.tubeWallMm = in.Value(0.7);
  design.windingHeightMm = in.Value(10.65);
  AnalysisOptions options;
  options.ambientC = in.Number(options.ambientC);
  options.alTolerancePercent = in.Number(options.alTolerancePercent);
  options.maxTemperatureC = in.Number(options.maxTemperatureC);
  options.wireGrade = in.Byte() % 4;
  // How the gap is made, the current limit, a measurement and the calculation's core figures; read last,
  // so that the seeds written before they existed keep their meaning (an ended input sets none of them).
  const uint8_t practice = in.Byte();
  static const GapMaking kMakings[] = {GapMaking::kCentreLegOneHalf, GapMaking::kCentreLegBothHalves,
                                       GapMaking::kSpacer};
  options.gapMaking = kMakings[practice % 3];
  if (practice & 4) options.currentLimitA = in.Value(30);
  if (practice & 8) options.measuredAlNH = in.Value(250);
  if (practice & 16) {
    options.measuredInductanceUH = in.Value(25);
    options.measuredTurns = in.Value(10);
  }
  if (practice & 32) {
    design.permeability = in.Number(2300);
    design.residualGapMm = in.Number(0.006);
    design.minimumInductanceUH = in.Number(2.0582);
  }
  if (practice & 64) design.windingWidthMm = in.Value(4.8);

  const AnalysisResult r = Analyze(design, options);
  quandel::testing::VisitNumbers(r, [](const std::string&, double value) { CHECK(std::isfinite(value)); });
  for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
    CheckPoint(end->operatingPoint);
    for (const std::optional<double>* loss : {&end->copperDcLossW, &end->copperAcLossW, &end->copperLossW,
                                              &end->totalLossW, &end->temperatureRiseK})
      CHECK(!*loss || **loss >= 0);
  }
  for (const WorstCaseCell& cell : r.worstCase.cells) CheckPoint(cell.point);
  CHECK(!r.worstCase.bindingCell || *r.worstCase.bindingCell < r.worstCase.cells.size());
  CHECK(!quandel::texts::VerdictText(r.verdict).empty());
  CHECK(!quandel::AnalysisToJson(r).dump().empty());
  if (r.currentLimit.margin) CHECK(*r.currentLimit.margin >= 0);
  if (r.calibration && r.calibration->effectiveGapMm) CHECK(*r.calibration->effectiveGapMm >= 0);
  // The SPICE model: written or refused, never a number SPICE cannot read.
  SpiceChokeInput spice = SpiceInputOf(design, r);
  spice.designName = std::string(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
  SpiceProblem problem = SpiceProblem::kNone;
  if (const std::optional<std::string> text = WriteSpiceModel(spice, problem)) {
    CHECK(text->find(".subckt QUANDEL_CHOKE 1 2\n") != std::string::npos);
    for (const char c : *text) CHECK((c >= 0x20 && c < 0x7F) || c == '\n');
    std::size_t start = 0;
    while (start < text->size()) {  // the element lines (not the comments) carry numbers only
      const std::size_t end = text->find('\n', start);
      const std::string line = text->substr(start, end - start);
      if (line[0] != '*') CHECK(line.find("nan") == std::string::npos && line.find("inf") == std::string::npos);
      start = end + 1;
    }
  } else {
    CHECK(problem != SpiceProblem::kNone);
  }
  CheckWindowContent(design, r);
  quandel::report::ReportInput report;
  report.analysis = r;
  report.inputs.wireDiameterMm = design.wireDiameterMm;
  report.inputs.gapMm = design.gapMm;
  report.outcome.results.strands = design.strands;
  report.outcome.results.operatingPoint.rmsLoA = in.Number(13.858);
  report.outcome.results.fluxLimitT = design.fluxLimitT;
  CHECK(!HoldsNonNumber(quandel::report::ReportHtml(report)));
  return 0;
}
