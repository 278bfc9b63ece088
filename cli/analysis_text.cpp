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
    out << "Зазор (" << texts::GapMakingName(g.making) << "), мм: " << FormatFigure(g.totalGapMm, 3) << "\n";
    if (g.grindDepthPerHalfMm)
      out << "  Сошлифовать центральный керн " << (g.groundHalves == 2 ? "каждой половины" : "одной половины")
          << " на, мм: " << FormatFigure(g.grindDepthPerHalfMm, 3) << "\n";
    if (g.spacerThicknessMm)
      out << "  Толщина прокладки (зазор проходится дважды), мм: " << FormatFigure(g.spacerThicknessMm, 3) << "\n";
    out << "  AL набора с зазором, нГн: " << FormatFigure(g.targetAlNH, 1) << " (" << FormatFigure(g.targetAlLowNH, 1)
        << " ... " << FormatFigure(g.targetAlHighNH, 1) << ")\n"
        << "  Поправка на выпучивание F: " << FormatFigure(g.fringingFactor, 3)
        << "; √Ae/10, мм: " << FormatFigure(g.fringingRuleLimitMm, 3)
        << (g.gapBeyondFringingRule ? " — зазор больше" : "") << "\n";
  }
  const WindingResult& w = a.winding;
  out << "Обмотка на каркасе (окно "
      << (!w.windowFromBobbin    ? std::string("по An каталога")
          : w.bobbinName.empty() ? std::string("каркаса")
                                 : "каркаса " + w.bobbinName)
      << ")\n"
      << "  Жил: " << FormatFigure(w.strands, 0) << " x " << FormatFigure(w.standardWireDiameterMm, 2)
      << " мм (в эмали " << FormatFigure(w.wireOuterDiameterMm, 3) << " мм)\n"
      << "  В слое жил: " << FormatFigure(w.conductorsPerLayer, 0) << " (витков " << FormatFigure(w.turnsPerLayer, 2)
      << "), слоёв: " << FormatFigure(w.layers, 0) << "\n"
      << "  Высота намотки, мм: " << FormatFigure(w.buildMm, 2) << " из " << FormatFigure(w.windowWidthMm, 2)
      << (w.layers ? (w.buildExceedsWindow ? " — не помещается" : " — помещается") : "") << "\n";
  const CurrentLimitResult& c = a.currentLimit;
  out << "Предел тока контроллера\n"
      << "  Ток насыщения (гор.), А: " << FormatFigure(c.saturationCurrentHotA, 2) << "\n";
  if (c.limitA) {
    out << "  Предел тока, А: " << FormatFigure(c.limitA, 2) << "   запас Isat/Iпред: " << FormatFigure(c.margin, 2)
        << (c.saturatesAtLimit ? " — насыщается"
            : c.belowMargin    ? " — меньше 1.2"
                               : "")
        << "\n"
        << "  Индукция при пределе, Т: " << FormatFigure(c.fluxAtLimitT, 3) << "\n";
  } else {
    out << "  Предел тока не задан (--current-limit A).\n";
  }
  if (!a.calibration) return;
  const CalibrationResult& k = *a.calibration;
  out << "Калибровка по измерению\n";
  if (k.testTurns)
    out << "  Пробная обмотка: " << FormatFigure(k.testTurns, 0) << " витков, "
        << FormatFigure(k.measuredInductanceUH, 3) << " мкГн\n";
  out << "  AL измеренный, нГн: " << FormatFigure(k.measuredAlNH, 1) << " (расчётный "
      << FormatFigure(k.designAlNH, 1) << ", отличие " << FormatFigure(k.alDeviationPercent, 1) << " %)\n"
      << "  Действующий зазор, мм: " << FormatFigure(k.effectiveGapMm, 3) << " (задан "
      << FormatFigure(k.designGapMm, 3) << ")\n";
  if (k.winding)
    out << "  Витков до Lmin " << FormatFigure(k.minimumInductanceUH, 3)
        << " мкГн: " << FormatFigure(k.winding->turns, 0)
        << "   L, мкГн: " << FormatFigure(k.winding->inductanceUH, 3)
        << "   Bпик, Т: " << FormatFigure(k.winding->peakFluxT, 3) << "\n";
  for (const CalibrationCorner& corner : k.corners)
    out << "    " << texts::InductanceCornerName(corner.corner, k.tolerancePercent.value_or(0)) << " ("
        << FormatFigure(corner.alNH, 1) << " нГн): витков " << FormatFigure(corner.turns, 0) << ", L "
        << FormatFigure(corner.inductanceUH, 3) << " мкГн\n";
  if (k.toleranceWinding)
    out << "  На весь допуск AL витков: " << FormatFigure(k.toleranceWinding->turns, 0) << ", L "
        << FormatFigure(k.toleranceLowInductanceUH, 3) << " ... " << FormatFigure(k.toleranceWinding->inductanceUH, 3)
        << " мкГн, Bпик до " << FormatFigure(k.toleranceWinding->peakFluxT, 3) << " Т\n";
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
      << "  Сопротивление обмотки при 20 °C, мОм: " << FormatFigure(a.winding.resistance20Mohm, 3) << "\n"
      << "  Индукция насыщения (гор.), Т: " << FormatFigure(a.saturation.saturationHotT, 3)
      << "   пиковая индукция (гор.), Т: " << FormatFigure(a.saturation.peakFluxHotT, 3) << "\n"
      << "  Ток насыщения (гор.), А: " << FormatFigure(a.saturation.saturationCurrentHotA, 2) << "\n";
  if (a.saturation.note) out << "  " << texts::NoteText(*a.saturation.note) << "\n";
  PrintPractice(a, out);
  if (!a.notes.empty()) out << "Примечания\n";
  for (const Note& note : a.notes) out << "  " << texts::NoteText(note) << "\n";
}

}  // namespace quandel::analysis
