#include "ui/analysis_view/wound_part_rows.h"

#include <cmath>
#include <optional>

#include "texts/analysis_texts.h"
#include "ui/analysis_view/analysis_rows.h"

namespace quandel {

namespace {

using analysis::AnalysisResult;

// "a (b)" when both are known, `a` alone without b, "" without a.
std::string WithNote(const std::string& a, const std::string& note) {
  if (a.empty()) return "";
  return note.empty() ? a : a + " (" + note + ")";
}

std::string Range(const std::optional<double>& low, const std::optional<double>& high, int decimals) {
  const std::string a = FigureText(low, decimals), b = FigureText(high, decimals);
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
  if (!r.gapMaking) return {{"Зазор в магнитной цепи, мм", "", false}};
  const analysis::GapMakingResult& g = *r.gapMaking;
  std::vector<WoundPartRow> rows;
  rows.push_back({"Зазор в магнитной цепи, мм", FigureText(g.totalGapMm, 3), false});
  if (g.grindDepthPerHalfMm)
    rows.push_back({g.groundHalves == 2 ? "Сошлифовать керн каждой половины на, мм" : "Сошлифовать керн одной половины на, мм",
                    FigureText(g.grindDepthPerHalfMm, 3), false});
  if (g.spacerThicknessMm)
    rows.push_back({"Толщина прокладки (зазор проходится дважды), мм", FigureText(g.spacerThicknessMm, 3), false});
  rows.push_back({"AL набора с зазором, нГн",
                  WithNote(FigureText(g.targetAlNH, 1), Range(g.targetAlLowNH, g.targetAlHighNH, 1)), false});
  rows.push_back({"Поправка на выпучивание F (McLyman)", FigureText(g.fringingFactor, 3), false});
  rows.push_back({"Предел √Ae/10, мм",
                  WithNote(FigureText(g.fringingRuleLimitMm, 3), g.gapBeyondFringingRule ? "зазор больше" : ""),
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
    strands = FigureText(w.strands, 0) + " \u00D7 " + FigureText(w.standardWireDiameterMm, 2) + " мм";
  std::string build;
  if (w.buildMm && w.windowWidthMm)
    build = WithNote(FigureText(w.buildMm, 2) + " / " + FigureText(w.windowWidthMm, 2),
                     w.buildExceedsWindow ? "не помещается" : "помещается");
  return {
      {"Окно", window, false},
      {"Жилы провода", strands, false},
      {"Жил в слое", FigureText(w.conductorsPerLayer, 0), false},
      {"Витков в слое", FigureText(w.turnsPerLayer, 2), false},
      {"Слоёв", FigureText(w.layers, 0), false},
      {"Толщина намотки / ширина окна, мм", build, w.buildExceedsWindow},
  };
}

std::vector<WoundPartRow> CurrentLimitRows(const AnalysisResult& r) {
  const analysis::CurrentLimitResult& c = r.currentLimit;
  std::string hot = FigureText(c.saturationCurrentHotA, 2);
  if (!hot.empty() && r.saturation.hotTemperatureC)
    hot += " при " + FigureText(r.saturation.hotTemperatureC, 0) + " \u00B0C";
  std::string margin = FigureText(c.margin, 2);
  if (!margin.empty())
    margin = WithNote(margin, c.saturatesAtLimit ? "насыщается при пределе"
                              : c.belowMargin    ? "меньше " + analysis::FormatDecimal(analysis::kSaturationMargin, 1)
                                                 : "");
  std::string limit = c.limitA ? FigureText(c.limitA, 2) : std::string("не задан");
  if (c.limitBelowOperatingPeak) limit += " (ниже рабочего пика)";
  return {
      {"Ток насыщения (гор.), А", hot, false},
      {"Предел тока контроллера, А", limit, c.limitBelowOperatingPeak},
      {"Запас Isat/Iпред", margin, c.belowMargin},
      {"Индукция при пределе, Тл", FigureText(c.fluxAtLimitT, 3), c.saturatesAtLimit},
      {"Рабочий пиковый ток, А", FigureText(c.operatingPeakA, 2), false},
  };
}

std::vector<WoundPartRow> CalibrationRows(const AnalysisResult& r) {
  if (!r.calibration) return {};
  const analysis::CalibrationResult& c = *r.calibration;
  std::vector<WoundPartRow> rows;
  if (c.kind == analysis::MeasurementKind::kInductanceAndTurns)
    rows.push_back({"Пробная обмотка: витки, L, мкГн",
                    c.testTurns && c.measuredInductanceUH
                        ? FigureText(c.testTurns, 0) + ", " + FigureText(c.measuredInductanceUH, 3)
                        : "",
                    false});
  rows.push_back({"AL измеренный, нГн", FigureText(c.measuredAlNH, 1), false});
  std::string deviation = FigureText(c.alDeviationPercent, 1);
  rows.push_back({"AL расчётный, нГн", WithNote(FigureText(c.designAlNH, 1), deviation.empty() ? "" : "отличие " + deviation + " %"),
                  false});
  std::string gap;
  switch (c.gapSolution) {
    case analysis::GapSolution::kSolved:
      gap = WithNote(FigureText(c.effectiveGapMm, 3), c.designGapMm ? "задан " + FigureText(c.designGapMm, 3) : "");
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
  rows.push_back({"Действующий зазор, мм", gap, c.gapSolution != analysis::GapSolution::kSolved});
  const std::string lmin = FigureText(c.minimumInductanceUH, 3);
  const std::optional<analysis::CalibratedWinding>& w = c.winding;
  rows.push_back({lmin.empty() ? "Витков до Lmin" : "Витков до Lmin " + lmin + " мкГн", w ? FigureText(w->turns, 0) : "",
                  false});
  rows.push_back({"Индуктивность с ними, мкГн", w ? FigureText(w->inductanceUH, 3) : "", false});
  std::string flux = w ? FigureText(w->peakFluxT, 3) : "";
  if (w) flux = WithNote(flux, w->overSaturation ? "выше Bsat/1.2" : w->overFluxLimit ? "выше Bmax по потерям" : "");
  rows.push_back({"Bпик с ними, Тл", flux, w && (w->overSaturation || w->overFluxLimit)});
  rows.push_back({"Ток насыщения (гор.) с ними, А", w ? FigureText(w->saturationCurrentHotA, 2) : "", false});
  std::string band;
  if (c.toleranceWinding && c.toleranceWinding->turns) {
    band = FigureText(c.toleranceWinding->turns, 0);
    const std::string range = Range(c.toleranceLowInductanceUH, c.toleranceWinding->inductanceUH, 3);
    if (!range.empty()) band += ": L " + range + " мкГн";
    const std::string peak = FigureText(c.toleranceWinding->peakFluxT, 3);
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
    row[kCornerColumnAl] = FigureText(corner.alNH, 1);
    row[kCornerColumnTurns] = FigureText(corner.turns, 0);
    row[kCornerColumnInductance] = FigureText(corner.inductanceUH, 3);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quandel
