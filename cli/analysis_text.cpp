#include "cli/analysis_text.h"

#include <ostream>
#include <string>

#include "analysis/decimal_text.h"
#include "analysis/figures.h"
#include "texts/analysis_texts.h"

namespace quandel::analysis {

namespace {

// From numbers to a wound part: how the gap is made, the winding on the bobbin, the current limit and the
// calibration from a measurement.
void PrintPractice(const AnalysisResult& a, std::ostream& out) {
  if (a.gapMaking) {
    const GapMakingResult& g = *a.gapMaking;
    out << "Зазор (" << texts::GapMakingName(g.making) << "), мм: " << FormatDecimal(g.totalGapMm, 3) << "\n";
    if (g.grindDepthPerHalfMm)
      out << "  Сошлифовать центральный керн " << (g.groundHalves == 2 ? "каждой половины" : "одной половины")
          << " на, мм: " << FormatDecimal(g.grindDepthPerHalfMm, 3) << "\n";
    if (g.spacerThicknessMm)
      out << "  Толщина прокладки (зазор проходится дважды), мм: " << FormatDecimal(g.spacerThicknessMm, 3) << "\n";
    out << "  AL набора с зазором, нГн: " << FormatDecimal(g.targetAlNH, 1) << " (" << FormatDecimal(g.targetAlLowNH, 1)
        << " ... " << FormatDecimal(g.targetAlHighNH, 1) << ")\n"
        << "  Поправка на выпучивание F: " << FormatDecimal(g.fringingFactor, 3)
        << "; √Ae/10, мм: " << FormatDecimal(g.fringingRuleLimitMm, 3)
        << (g.gapBeyondFringingRule ? " — зазор больше" : "") << "\n";
  }
  const WindingResult& w = a.winding;
  out << "Обмотка на каркасе (окно "
      << (!w.windowFromBobbin    ? std::string("по An каталога")
          : w.bobbinName.empty() ? std::string("каркаса")
                                 : "каркаса " + w.bobbinName)
      << ")\n"
      << "  Жил: " << FormatDecimal(w.strands, 0) << " x " << FormatDecimal(w.standardWireDiameterMm, 2)
      << " мм (в эмали " << FormatDecimal(w.wireOuterDiameterMm, 3) << " мм)\n"
      << "  В слое жил: " << FormatDecimal(w.conductorsPerLayer, 0) << " (витков " << FormatDecimal(w.turnsPerLayer, 2)
      << "), слоёв: " << FormatDecimal(w.layers, 0) << "\n"
      << "  Высота намотки, мм: " << FormatDecimal(w.buildMm, 2) << " из " << FormatDecimal(w.windowWidthMm, 2)
      << (w.layers ? (w.buildExceedsWindow ? " — не помещается" : " — помещается") : "") << "\n";
  const CurrentLimitResult& c = a.currentLimit;
  out << "Предел тока контроллера\n"
      << "  Ток насыщения (гор.), А: " << FormatDecimal(c.saturationCurrentHotA, 2) << "\n";
  if (c.limitA) {
    out << "  Предел тока, А: " << FormatDecimal(c.limitA, 2) << "   запас Isat/Iпред: " << FormatDecimal(c.margin, 2)
        << (c.saturatesAtLimit ? " — насыщается"
            : c.belowMargin    ? " — меньше 1.2"
                               : "")
        << "\n"
        << "  Индукция при пределе, Т: " << FormatDecimal(c.fluxAtLimitT, 3) << "\n";
  } else {
    out << "  Предел тока не задан (--current-limit A).\n";
  }
  if (!a.calibration) return;
  const CalibrationResult& k = *a.calibration;
  out << "Калибровка по измерению\n";
  if (k.testTurns)
    out << "  Пробная обмотка: " << FormatDecimal(k.testTurns, 0) << " витков, "
        << FormatDecimal(k.measuredInductanceUH, 3) << " мкГн\n";
  out << "  AL измеренный, нГн: " << FormatDecimal(k.measuredAlNH, 1) << " (расчётный "
      << FormatDecimal(k.designAlNH, 1) << ", отличие " << FormatDecimal(k.alDeviationPercent, 1) << " %)\n"
      << "  Действующий зазор, мм: " << FormatDecimal(k.effectiveGapMm, 3) << " (задан "
      << FormatDecimal(k.designGapMm, 3) << ")\n";
  if (k.winding)
    out << "  Витков до Lmin " << FormatDecimal(k.minimumInductanceUH, 3)
        << " мкГн: " << FormatDecimal(k.winding->turns, 0)
        << "   L, мкГн: " << FormatDecimal(k.winding->inductanceUH, 3)
        << "   Bпик, Т: " << FormatDecimal(k.winding->peakFluxT, 3) << "\n";
  for (const CalibrationCorner& corner : k.corners)
    out << "    " << texts::InductanceCornerName(corner.corner, k.tolerancePercent.value_or(0)) << " ("
        << FormatDecimal(corner.alNH, 1) << " нГн): витков " << FormatDecimal(corner.turns, 0) << ", L "
        << FormatDecimal(corner.inductanceUH, 3) << " мкГн\n";
  if (k.toleranceWinding)
    out << "  На весь допуск AL витков: " << FormatDecimal(k.toleranceWinding->turns, 0) << ", L "
        << FormatDecimal(k.toleranceLowInductanceUH, 3) << " ... " << FormatDecimal(k.toleranceWinding->inductanceUH, 3)
        << " мкГн, Bпик до " << FormatDecimal(k.toleranceWinding->peakFluxT, 3) << " Т\n";
}

// A figure at both supply ends, with its decimals: "0.212  0.305".
std::string Ends(const AnalysisResult& a, EndFigureId id) {
  return EndFigureText(a.atVinMin, id) + "  " + EndFigureText(a.atVinMax, id);
}

}  // namespace

// The analysis in a few lines: the verdict, losses and temperature at both supply ends (with the thermal
// model's name), saturation, and the binding corner of the worst case.
void PrintAnalysisText(const AnalysisResult& a, std::ostream& out) {
  out << "Анализ\n"
      << "  Итог: " << texts::VerdictText(a.verdict) << "\n"
      << "                                       мин.      макс.\n"
      << "  Потери в сердечнике, Вт:            " << Ends(a, EndFigureId::kCoreLoss) << "\n"
      << "  Потери в меди (пост.), Вт:          " << Ends(a, EndFigureId::kCopperDcLoss) << "\n"
      << "  Потери в меди (перем., " << a.acResistanceModel << "), Вт: " << Ends(a, EndFigureId::kCopperAcLoss)
      << "\n"
      << "  Потери, всего, Вт:                  " << Ends(a, EndFigureId::kTotalLoss) << "\n"
      << "  Перегрев (" << a.thermalModel << "), К: " << Ends(a, EndFigureId::kTemperatureRise) << "\n"
      << "  Сопротивление обмотки при 20 °C, мОм: " << FormatDecimal(a.winding.resistance20Mohm, 3) << "\n"
      << "  Индукция насыщения (гор.), Т: " << FormatDecimal(a.saturation.saturationHotT, 3)
      << "   пиковая индукция (гор.), Т: " << FormatDecimal(a.saturation.peakFluxHotT, 3) << "\n"
      << "  Ток насыщения (гор.), А: " << FormatDecimal(a.saturation.saturationCurrentHotA, 2) << "\n";
  if (a.saturation.note) out << "  " << texts::NoteText(*a.saturation.note) << "\n";
  PrintPractice(a, out);
  if (!a.notes.empty()) out << "Примечания\n";
  for (const Note& note : a.notes) out << "  " << texts::NoteText(note) << "\n";
}

}  // namespace quandel::analysis
