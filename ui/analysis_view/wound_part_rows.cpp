#include "ui/analysis_view/wound_part_rows.h"

#include <cmath>
#include <optional>

#include "texts/analysis_texts.h"
#include "texts/pattern.h"
#include "texts/winding_card.h"
#include "texts/window_texts.h"
#include "ui/analysis_view/analysis_rows.h"

namespace quandel {

namespace {

using analysis::AnalysisResult;
using analysis::FigureId;
using texts::FigureLabel;
using texts::WindowText;

std::string Words(WindowText key) { return texts::Text(key); }

// The key's pattern with {n} and {s} filled.
std::string Filled(WindowText key, const std::string& n, const std::string& s = std::string()) {
  return texts::Fill(texts::Text(key), {}, {{'n', n}, {'s', s}});
}

// "a (b)" when both are known, `a` alone without b, "" without a.
std::string WithNote(const std::string& a, const std::string& note) {
  if (a.empty()) return "";
  return note.empty() ? a : a + " (" + note + ")";
}

// "a ... b" when both are known, else "".
std::string Range(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return "";
  return a + " ... " + b;
}

}  // namespace

std::array<const char*, 3> GapMakingNames() {
  return {
      texts::GapMakingName(analysis::GapMaking::kCentreLegOneHalf),
      texts::GapMakingName(analysis::GapMaking::kCentreLegBothHalves),
      texts::GapMakingName(analysis::GapMaking::kSpacer),
  };
}

std::vector<WoundPartRow> GapMakingRows(const AnalysisResult& r) {
  if (!r.gapMaking) return {{FigureLabel(FigureId::kTotalGap), "", false}};
  const analysis::GapMakingResult& g = *r.gapMaking;
  std::vector<WoundPartRow> rows;
  rows.push_back({FigureLabel(FigureId::kTotalGap), FigureCell(g, FigureId::kTotalGap), false});
  if (g.grindDepthPerHalfMm)
    rows.push_back({Words(g.groundHalves == 2 ? WindowText::kGrindEachHalfRow : WindowText::kGrindOneHalfRow),
                    FigureCell(g, FigureId::kGrindDepthPerHalf), false});
  if (g.spacerThicknessMm)
    rows.push_back({FigureLabel(FigureId::kSpacerThickness), FigureCell(g, FigureId::kSpacerThickness), false});
  rows.push_back({FigureLabel(FigureId::kTargetAl),
                  WithNote(FigureCell(g, FigureId::kTargetAl),
                           Range(FigureCell(g, FigureId::kTargetAlLow), FigureCell(g, FigureId::kTargetAlHigh))),
                  false});
  rows.push_back({FigureLabel(FigureId::kFringingFactor), FigureCell(g, FigureId::kFringingFactor), false});
  rows.push_back({Words(WindowText::kFringingRuleRow),
                  WithNote(FigureCell(g, FigureId::kFringingRuleLimit), g.gapBeyondFringingRule ? Words(WindowText::kGapLonger) : ""),
                  g.gapBeyondFringingRule});
  if (g.modelAssumesCentreLeg)
    rows.push_back({Words(WindowText::kGapModelRow), Words(WindowText::kGapModelNote), true});
  return rows;
}

std::vector<WoundPartRow> WindingBuildRows(const AnalysisResult& r) {
  const analysis::WindingResult& w = r.winding;
  std::string window;
  if (w.layers) {
    window = !w.windowFromBobbin      ? Words(WindowText::kWindowFromCatalogue)
             : w.bobbinName.empty() ? Words(WindowText::kBobbin)
                                    : Filled(WindowText::kBobbinNamed, w.bobbinName);
  }
  std::string strands;
  if (w.strands && w.standardWireDiameterMm)
    strands = Filled(WindowText::kStrandsOfWire, FigureCell(w, FigureId::kStrands), FigureText(w.standardWireDiameterMm, 2));
  std::string build;
  if (w.buildMm && w.windowWidthMm)
    build = WithNote(FigureCell(w, FigureId::kBuild) + " / " + FigureCell(w, FigureId::kWindowWidth),
                     Words(w.buildExceedsWindow ? WindowText::kDoesNotFit : WindowText::kFits));
  // The wire as a winder sees it (texts/winding_card.h): size and grade, AWG, a strand's length, the copper's
  // mass, and the whole turns of each layer in place of a fraction.
  const std::vector<texts::CardRow> winder = texts::WinderRows(r);
  std::vector<WoundPartRow> rows = {{Words(WindowText::kWindowRow), window, false}};
  auto add = [&rows, &winder](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < winder.size(); ++i)
      rows.push_back({winder[i].label, winder[i].value, winder[i].flagged});
  };
  add(0, 2);  // the size and the AWG
  rows.push_back({Words(WindowText::kStrandsRow), strands, false});
  add(2, 4);  // the strand's length and the copper's mass
  rows.push_back({FigureLabel(FigureId::kConductorsPerLayer), FigureCell(w, FigureId::kConductorsPerLayer), false});
  add(4, winder.size());  // the turns by layer
  rows.push_back({FigureLabel(FigureId::kLayers), FigureCell(w, FigureId::kLayers), false});
  rows.push_back({Words(WindowText::kBuildRow), build, w.buildExceedsWindow});
  return rows;
}

std::vector<WoundPartRow> BillOfMaterialsRows(const AnalysisResult& r) {
  std::vector<WoundPartRow> rows;
  for (const texts::CardRow& row : texts::BillOfMaterialsRows(r)) rows.push_back({row.label, row.value, row.flagged});
  return rows;
}

std::vector<WoundPartRow> CurrentLimitRows(const AnalysisResult& r) {
  const analysis::CurrentLimitResult& c = r.currentLimit;
  std::string hot = FigureCell(c, FigureId::kLimitSaturationCurrentHot);
  if (!hot.empty() && r.saturation.hotTemperatureC)
    hot += Filled(WindowText::kAtTemperature, FigureCell(r.saturation, FigureId::kHotTemperature));
  std::string margin = FigureCell(c, FigureId::kLimitMargin);
  if (!margin.empty())
    margin = WithNote(margin, c.saturatesAtLimit ? Words(WindowText::kSaturatesAtLimit)
                              : c.belowMargin    ? Filled(WindowText::kBelowMargin, analysis::FormatDecimal(analysis::kSaturationMargin, 1))
                                                 : "");
  std::string limit = c.limitA ? FigureCell(c, FigureId::kCurrentLimit) : Words(WindowText::kNotSet);
  if (c.limitBelowOperatingPeak) limit += Words(WindowText::kBelowOperatingPeak);
  return {
      {FigureLabel(FigureId::kLimitSaturationCurrentHot), hot, false},
      {Words(WindowText::kCurrentLimitRow), limit, c.limitBelowOperatingPeak},
      {FigureLabel(FigureId::kLimitMargin), margin, c.belowMargin},
      {FigureLabel(FigureId::kFluxAtLimit), FigureCell(c, FigureId::kFluxAtLimit), c.saturatesAtLimit},
      {FigureLabel(FigureId::kOperatingPeak), FigureCell(c, FigureId::kOperatingPeak), false},
  };
}

std::vector<WoundPartRow> CalibrationRows(const AnalysisResult& r) {
  if (!r.calibration) return {};
  const analysis::CalibrationResult& c = *r.calibration;
  std::vector<WoundPartRow> rows;
  if (c.kind == analysis::MeasurementKind::kInductanceAndTurns)
    rows.push_back({Words(WindowText::kTestWindingRow),
                    c.testTurns && c.measuredInductanceUH
                        ? FigureCell(c, FigureId::kTestTurns) + ", " + FigureCell(c, FigureId::kMeasuredInductance)
                        : "",
                    false});
  rows.push_back({FigureLabel(FigureId::kMeasuredAl), FigureCell(c, FigureId::kMeasuredAl), false});
  std::string deviation = FigureCell(c, FigureId::kAlDeviation);
  rows.push_back({FigureLabel(FigureId::kDesignAl),
                  WithNote(FigureCell(c, FigureId::kDesignAl), deviation.empty() ? "" : Filled(WindowText::kDeviation, deviation)),
                  false});
  std::string gap;
  switch (c.gapSolution) {
    case analysis::GapSolution::kSolved:
      gap = WithNote(FigureCell(c, FigureId::kEffectiveGap),
                     c.designGapMm ? Filled(WindowText::kGapGiven, FigureCell(c, FigureId::kDesignGap)) : "");
      break;
    case analysis::GapSolution::kAboveUngapped:
      gap = Words(WindowText::kAboveUngapped);
      break;
    case analysis::GapSolution::kBeyondModel:
      gap = Words(WindowText::kBeyondModel);
      break;
    case analysis::GapSolution::kNotSolved:
      break;
  }
  rows.push_back({FigureLabel(FigureId::kEffectiveGap), gap, c.gapSolution != analysis::GapSolution::kSolved});
  const std::string lmin = FigureCell(c, FigureId::kMinimumInductance);
  const std::optional<analysis::CalibratedWinding>& w = c.winding;
  const std::string turnsLabel = FigureLabel(FigureId::kCalibratedTurns);
  rows.push_back({lmin.empty() ? turnsLabel : Filled(WindowText::kTurnsToInductance, turnsLabel, lmin), FigureCell(w, FigureId::kCalibratedTurns),
                  false});
  rows.push_back({FigureLabel(FigureId::kCalibratedInductance), FigureCell(w, FigureId::kCalibratedInductance), false});
  std::string flux = FigureCell(w, FigureId::kCalibratedPeakFlux);
  if (w) flux = WithNote(flux, w->overSaturation ? Words(WindowText::kAboveSaturation) : w->overFluxLimit ? Words(WindowText::kAboveFluxLimit) : "");
  rows.push_back({FigureLabel(FigureId::kCalibratedPeakFlux), flux, w && (w->overSaturation || w->overFluxLimit)});
  rows.push_back({FigureLabel(FigureId::kCalibratedSaturationCurrentHot),
                  FigureCell(w, FigureId::kCalibratedSaturationCurrentHot), false});
  std::string band;
  if (c.toleranceWinding && c.toleranceWinding->turns) {
    band = FigureCell(c.toleranceWinding, FigureId::kCalibratedTurns);
    const std::string range = Range(FigureCell(c, FigureId::kToleranceLowInductance),
                                    FigureCell(c.toleranceWinding, FigureId::kCalibratedInductance));
    if (!range.empty()) band += Filled(WindowText::kBandInductance, range);
    const std::string peak = FigureCell(c.toleranceWinding, FigureId::kCalibratedPeakFlux);
    if (!peak.empty()) band += Filled(WindowText::kBandFlux, peak);
  }
  rows.push_back({Words(WindowText::kToleranceTurnsRow), band,
                  c.toleranceWinding && (c.toleranceWinding->overSaturation || c.toleranceWinding->overFluxLimit)});
  return rows;
}

std::array<const char*, kCalibrationCornerColumnCount> CalibrationCornerTitles() {
  return {texts::Text(WindowText::kCornerTolerance), texts::Text(WindowText::kCornerAl),
          texts::Text(WindowText::kCornerTurns), texts::Text(WindowText::kColumnInductance)};
}

const char* NoMeasurementText() { return texts::Text(WindowText::kNoMeasurement); }

std::vector<std::array<std::string, kCalibrationCornerColumnCount>> CalibrationCornerRows(const AnalysisResult& r) {
  std::vector<std::array<std::string, kCalibrationCornerColumnCount>> rows;
  if (!r.calibration) return rows;
  const double tolerance = r.calibration->tolerancePercent.value_or(r.options.alTolerancePercent);
  for (const analysis::CalibrationCorner& corner : r.calibration->corners) {
    std::array<std::string, kCalibrationCornerColumnCount> row;
    row[kCornerColumnName] = texts::InductanceCornerName(corner.corner, tolerance);
    row[kCornerColumnAl] = FigureCell(corner, FigureId::kCornerAl);
    row[kCornerColumnTurns] = FigureCell(corner, FigureId::kCornerTurns);
    row[kCornerColumnInductance] = FigureCell(corner, FigureId::kCornerInductance);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quandel
