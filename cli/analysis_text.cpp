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
    out << "Зазор (" << texts::GapMakingName(g.making) << "), мм: " << FigureText(g, FigureId::kTotalGap) << "\n";
    if (g.grindDepthPerHalfMm)
      out << "  Сошлифовать центральный керн " << (g.groundHalves == 2 ? "каждой половины" : "одной половины")
          << " на, мм: " << FigureText(g, FigureId::kGrindDepthPerHalf) << "\n";
    if (g.spacerThicknessMm)
      out << "  Толщина прокладки (зазор проходится дважды), мм: " << FigureText(g, FigureId::kSpacerThickness) << "\n";
    out << "  AL набора с зазором, нГн: " << FigureText(g, FigureId::kTargetAl) << " (" << FigureText(g, FigureId::kTargetAlLow)
        << " ... " << FigureText(g, FigureId::kTargetAlHigh) << ")\n"
        << "  Поправка на выпучивание F: " << FigureText(g, FigureId::kFringingFactor)
        << "; √Ae/10, мм: " << FigureText(g, FigureId::kFringingRuleLimit)
        << (g.gapBeyondFringingRule ? " — зазор больше" : "") << "\n";
  }
  const WindingResult& w = a.winding;
  out << "Обмотка на каркасе (окно "
      << (!w.windowFromBobbin    ? std::string("по An каталога")
          : w.bobbinName.empty() ? std::string("каркаса")
                                 : "каркаса " + w.bobbinName)
      << ")\n"
      << "  Жил: " << FigureText(w, FigureId::kStrands) << " x " << FormatFigure(w.standardWireDiameterMm, 2)
      << " мм (в эмали " << FigureText(w, FigureId::kWireOuterDiameter) << " мм)\n"
      << "  В слое жил: " << FigureText(w, FigureId::kConductorsPerLayer) << " (витков " << FigureText(w, FigureId::kTurnsPerLayer)
      << "), слоёв: " << FigureText(w, FigureId::kLayers) << "\n"
      << "  Высота намотки, мм: " << FigureText(w, FigureId::kBuild) << " из " << FigureText(w, FigureId::kWindowWidth)
      << (w.layers ? (w.buildExceedsWindow ? " — не помещается" : " — помещается") : "") << "\n";
  const CurrentLimitResult& c = a.currentLimit;
  out << "Предел тока контроллера\n"
      << "  Ток насыщения (гор.), А: " << FigureText(c, FigureId::kLimitSaturationCurrentHot) << "\n";
  if (c.limitA) {
    out << "  Предел тока, А: " << FigureText(c, FigureId::kCurrentLimit) << "   запас Isat/Iпред: " << FigureText(c, FigureId::kLimitMargin)
        << (c.saturatesAtLimit ? " — насыщается"
            : c.belowMargin    ? " — меньше 1.2"
                               : "")
        << "\n"
        << "  Индукция при пределе, Т: " << FigureText(c, FigureId::kFluxAtLimit) << "\n";
  } else {
    out << "  Предел тока не задан (--current-limit A).\n";
  }
  if (!a.calibration) return;
  const CalibrationResult& k = *a.calibration;
  out << "Калибровка по измерению\n";
  if (k.testTurns)
    out << "  Пробная обмотка: " << FigureText(k, FigureId::kTestTurns) << " витков, "
        << FigureText(k, FigureId::kMeasuredInductance) << " мкГн\n";
  out << "  AL измеренный, нГн: " << FigureText(k, FigureId::kMeasuredAl) << " (расчётный "
      << FigureText(k, FigureId::kDesignAl) << ", отличие " << FigureText(k, FigureId::kAlDeviation) << " %)\n"
      << "  Действующий зазор, мм: " << FigureText(k, FigureId::kEffectiveGap) << " (задан "
      << FigureText(k, FigureId::kDesignGap) << ")\n";
  if (k.winding)
    out << "  Витков до Lmin " << FigureText(k, FigureId::kMinimumInductance)
        << " мкГн: " << FigureText(k.winding, FigureId::kCalibratedTurns)
        << "   L, мкГн: " << FigureText(k.winding, FigureId::kCalibratedInductance)
        << "   Bпик, Т: " << FigureText(k.winding, FigureId::kCalibratedPeakFlux) << "\n";
  for (const CalibrationCorner& corner : k.corners)
    out << "    " << texts::InductanceCornerName(corner.corner, k.tolerancePercent.value_or(0)) << " ("
        << FigureText(corner, FigureId::kCornerAl) << " нГн): витков " << FigureText(corner, FigureId::kCornerTurns) << ", L "
        << FigureText(corner, FigureId::kCornerInductance) << " мкГн\n";
  if (k.toleranceWinding)
    out << "  На весь допуск AL витков: " << FigureText(k.toleranceWinding, FigureId::kCalibratedTurns) << ", L "
        << FigureText(k, FigureId::kToleranceLowInductance) << " ... " << FigureText(k.toleranceWinding, FigureId::kCalibratedInductance)
        << " мкГн, Bпик до " << FigureText(k.toleranceWinding, FigureId::kCalibratedPeakFlux) << " Т\n";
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
      << "  Сопротивление обмотки при 20 °C, мОм: " << FigureText(a.winding, FigureId::kResistance20) << "\n"
      << "  Индукция насыщения (гор.), Т: " << FigureText(a.saturation, FigureId::kSaturationHot)
      << "   пиковая индукция (гор.), Т: " << FigureText(a.saturation, FigureId::kPeakFluxHot) << "\n"
      << "  Ток насыщения (гор.), А: " << FigureText(a.saturation, FigureId::kSaturationCurrentHot) << "\n";
  if (a.saturation.note) out << "  " << texts::NoteText(*a.saturation.note) << "\n";
  PrintPractice(a, out);
  if (!a.notes.empty()) out << "Примечания\n";
  for (const Note& note : a.notes) out << "  " << texts::NoteText(note) << "\n";
}

}  // namespace quandel::analysis
