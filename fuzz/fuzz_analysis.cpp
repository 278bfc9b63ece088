// Random designs into the analysis: every field of the input, the shape and the options takes a value
// of the default design (or the worked buck) scaled, zero, NaN, an infinity, a huge or tiny number or
// raw bytes. The analysis must end normally with every number finite, the currents physical (valley not
// below zero, peak not below valley, RMS not below the mean), losses and rises not negative, a JSON form
// that dumps, and window texts and plot numbers without NaN or infinity.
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
#include "cli/analysis_json.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"
#include "ui/analysis_rows.h"
#include "ui/current_plot_data.h"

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
  design.switchModel = kind & 2 ? SwitchModel::kSaturationVoltage : SwitchModel::kChannelResistance;
  static const Material kMaterials[] = {Material::kUnknown, Material::kN27, Material::kN87, Material::kPC40,
                                        Material::kRussian};
  design.material = kMaterials[(kind >> 2) % 5];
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
  CHECK(!r.verdict.text.empty());
  CHECK(!quandel::AnalysisToJson(r).dump().empty());
  CheckWindowContent(design, r);
  return 0;
}
