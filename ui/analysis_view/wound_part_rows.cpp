#include "ui/analysis_view/wound_part_rows.h"

#include <cmath>
#include <optional>

#include "texts/analysis_texts.h"
#include "texts/winding_card.h"
#include "ui/analysis_view/analysis_rows.h"

namespace quandel {

namespace {

using analysis::AnalysisResult;
using analysis::FigureId;
using texts::FigureLabel;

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

const std::array<const char*, 3>& GapMakingNames() {
  static const std::array<const char*, 3> names = {
      texts::GapMakingName(analysis::GapMaking::kCentreLegOneHalf),
      texts::GapMakingName(analysis::GapMaking::kCentreLegBothHalves),
      texts::GapMakingName(analysis::GapMaking::kSpacer),
  };
  return names;
}

std::vector<WoundPartRow> GapMakingRows(const AnalysisResult& r) {
  if (!r.gapMaking) return {{FigureLabel(FigureId::kTotalGap), "", false}};
  const analysis::GapMakingResult& g = *r.gapMaking;
  std::vector<WoundPartRow> rows;
  rows.push_back({FigureLabel(FigureId::kTotalGap), FigureCell(g, FigureId::kTotalGap), false});
  if (g.grindDepthPerHalfMm)
    rows.push_back({g.groundHalves == 2 ? "Сошлифовать керн каждой половины на, мм" : "Сошлифовать керн одной половины на, мм",
                    FigureCell(g, FigureId::kGrindDepthPerHalf), false});
  if (g.spacerThicknessMm)
    rows.push_back({FigureLabel(FigureId::kSpacerThickness), FigureCell(g, FigureId::kSpacerThickness), false});
  rows.push_back({FigureLabel(FigureId::kTargetAl),
                  WithNote(FigureCell(g, FigureId::kTargetAl),
                           Range(FigureCell(g, FigureId::kTargetAlLow), FigureCell(g, FigureId::kTargetAlHigh))),
                  false});
  rows.push_back({FigureLabel(FigureId::kFringingFactor), FigureCell(g, FigureId::kFringingFactor), false});
  rows.push_back({"Предел √Ae/10, мм",
                  WithNote(FigureCell(g, FigureId::kFringingRuleLimit), g.gapBeyondFringingRule ? "зазор больше" : ""),
                  g.gapBeyondFringingRule});
  if (g.modelAssumesCentreLeg)
    rows.push_back({"Модель зазора", "в центральном керне: AL с прокладкой проверьте измерением", true});
  return rows;
}

std::vector<WoundPartRow> WindingBuildRows(const AnalysisResult& r) {
  const analysis::WindingResult& w = r.winding;
  std::string window;
  if (w.layers) {
    window = !w.windowFromBobbin ? "по An каталога" : w.bobbinName.empty() ? "каркас" : "каркас " + w.bobbinName;
  }
  std::string strands;
  if (w.strands && w.standardWireDiameterMm)
    strands = FigureCell(w, FigureId::kStrands) + " \u00D7 " + FigureText(w.standardWireDiameterMm, 2) + " мм";
  std::string build;
  if (w.buildMm && w.windowWidthMm)
    build = WithNote(FigureCell(w, FigureId::kBuild) + " / " + FigureCell(w, FigureId::kWindowWidth),
                     w.buildExceedsWindow ? "не помещается" : "помещается");
  // The wire as a winder sees it (texts/winding_card.h): size and grade, AWG, a strand's length, the copper's
  // mass, and the whole turns of each layer in place of a fraction.
  const std::vector<texts::CardRow> winder = texts::WinderRows(r);
  std::vector<WoundPartRow> rows = {{"Окно", window, false}};
  auto add = [&rows, &winder](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < winder.size(); ++i)
      rows.push_back({winder[i].label, winder[i].value, winder[i].flagged});
  };
  add(0, 2);  // the size and the AWG
  rows.push_back({"Жилы провода", strands, false});
  add(2, 4);  // the strand's length and the copper's mass
  rows.push_back({FigureLabel(FigureId::kConductorsPerLayer), FigureCell(w, FigureId::kConductorsPerLayer), false});
  add(4, winder.size());  // the turns by layer
  rows.push_back({FigureLabel(FigureId::kLayers), FigureCell(w, FigureId::kLayers), false});
  rows.push_back({"Толщина намотки / ширина окна, мм", build, w.buildExceedsWindow});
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
    hot += " при " + FigureCell(r.saturation, FigureId::kHotTemperature) + " \u00B0C";
  std::string margin = FigureCell(c, FigureId::kLimitMargin);
  if (!margin.empty())
    margin = WithNote(margin, c.saturatesAtLimit ? "насыщается при пределе"
                              : c.belowMargin    ? "меньше " + analysis::FormatDecimal(analysis::kSaturationMargin, 1)
                                                 : "");
  std::string limit = c.limitA ? FigureCell(c, FigureId::kCurrentLimit) : std::string("не задан");
  if (c.limitBelowOperatingPeak) limit += " (ниже рабочего пика)";
  return {
      {FigureLabel(FigureId::kLimitSaturationCurrentHot), hot, false},
      {"Предел тока контроллера, А", limit, c.limitBelowOperatingPeak},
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
    rows.push_back({"Пробная обмотка: витки, L, мкГн",
                    c.testTurns && c.measuredInductanceUH
                        ? FigureCell(c, FigureId::kTestTurns) + ", " + FigureCell(c, FigureId::kMeasuredInductance)
                        : "",
                    false});
  rows.push_back({FigureLabel(FigureId::kMeasuredAl), FigureCell(c, FigureId::kMeasuredAl), false});
  std::string deviation = FigureCell(c, FigureId::kAlDeviation);
  rows.push_back({FigureLabel(FigureId::kDesignAl),
                  WithNote(FigureCell(c, FigureId::kDesignAl), deviation.empty() ? "" : "отличие " + deviation + " %"),
                  false});
  std::string gap;
  switch (c.gapSolution) {
    case analysis::GapSolution::kSolved:
      gap = WithNote(FigureCell(c, FigureId::kEffectiveGap),
                     c.designGapMm ? "задан " + FigureCell(c, FigureId::kDesignGap) : "");
      break;
    case analysis::GapSolution::kAboveUngapped:
      gap = "нет: AL выше, чем у набора без зазора";
      break;
    case analysis::GapSolution::kBeyondModel:
      gap = "нет: длиннее двух высот окна";
      break;
    case analysis::GapSolution::kNotSolved:
      break;
  }
  rows.push_back({FigureLabel(FigureId::kEffectiveGap), gap, c.gapSolution != analysis::GapSolution::kSolved});
  const std::string lmin = FigureCell(c, FigureId::kMinimumInductance);
  const std::optional<analysis::CalibratedWinding>& w = c.winding;
  const std::string turnsLabel = FigureLabel(FigureId::kCalibratedTurns);
  rows.push_back({lmin.empty() ? turnsLabel : turnsLabel + " " + lmin + " мкГн", FigureCell(w, FigureId::kCalibratedTurns),
                  false});
  rows.push_back({FigureLabel(FigureId::kCalibratedInductance), FigureCell(w, FigureId::kCalibratedInductance), false});
  std::string flux = FigureCell(w, FigureId::kCalibratedPeakFlux);
  if (w) flux = WithNote(flux, w->overSaturation ? "выше Bsat/1.2" : w->overFluxLimit ? "выше Bmax по потерям" : "");
  rows.push_back({FigureLabel(FigureId::kCalibratedPeakFlux), flux, w && (w->overSaturation || w->overFluxLimit)});
  rows.push_back({FigureLabel(FigureId::kCalibratedSaturationCurrentHot),
                  FigureCell(w, FigureId::kCalibratedSaturationCurrentHot), false});
  std::string band;
  if (c.toleranceWinding && c.toleranceWinding->turns) {
    band = FigureCell(c.toleranceWinding, FigureId::kCalibratedTurns);
    const std::string range = Range(FigureCell(c, FigureId::kToleranceLowInductance),
                                    FigureCell(c.toleranceWinding, FigureId::kCalibratedInductance));
    if (!range.empty()) band += ": L " + range + " мкГн";
    const std::string peak = FigureCell(c.toleranceWinding, FigureId::kCalibratedPeakFlux);
    if (!peak.empty()) band += ", Bпик до " + peak + " Тл";
  }
  rows.push_back({"Витков на весь допуск AL", band,
                  c.toleranceWinding && (c.toleranceWinding->overSaturation || c.toleranceWinding->overFluxLimit)});
  return rows;
}

const std::array<const char*, kCalibrationCornerColumnCount>& CalibrationCornerTitles() {
  static const std::array<const char*, kCalibrationCornerColumnCount> titles = {"Допуск", "AL, нГн", "Витков",
                                                                                "L, мкГн"};
  return titles;
}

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
