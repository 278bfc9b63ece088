#include "cli/analysis_text.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/decimal_text.h"
#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "texts/card_texts.h"
#include "texts/winding_card.h"
#include "texts/front_texts.h"
#include "texts/pattern.h"

namespace quandel::analysis {

namespace {

// A figure for a text pattern: not known is NaN, which the pattern shows as "—".
double Figure(double value) { return value; }
double Figure(const std::optional<double>& value) { return value.value_or(kNotKnown); }

// From numbers to a wound part: how the gap is made, the winding on the bobbin, the current limit and the
// calibration from a measurement.
void PrintPractice(const AnalysisResult& a, std::ostream& out) {
  using texts::FrontText;
  using texts::Text;
  if (a.gapMaking) {
    const GapMakingResult& g = *a.gapMaking;
    out << texts::Fill(Text(FrontText::kGapHeading), {}, {{'n', texts::GapMakingName(g.making)}})
        << FormatFigure(g.totalGapMm, 3) << "\n";
    if (g.grindDepthPerHalfMm)
      out << Text(g.groundHalves == 2 ? FrontText::kGrindEachHalf : FrontText::kGrindOneHalf)
          << FormatFigure(g.grindDepthPerHalfMm, 3) << "\n";
    if (g.spacerThicknessMm) out << Text(FrontText::kSpacerLine) << FormatFigure(g.spacerThicknessMm, 3) << "\n";
    out << Text(FrontText::kGappedAlLine) << FormatFigure(g.targetAlNH, 1) << " (" << FormatFigure(g.targetAlLowNH, 1)
        << " ... " << FormatFigure(g.targetAlHighNH, 1) << ")\n"
        << Text(FrontText::kFringingLine) << FormatFigure(g.fringingFactor, 3) << Text(FrontText::kFringingRulePart)
        << FormatFigure(g.fringingRuleLimitMm, 3) << (g.gapBeyondFringingRule ? Text(FrontText::kGapLonger) : "")
        << "\n";
  }
  const WindingResult& w = a.winding;
  out << (!w.windowFromBobbin    ? std::string(Text(FrontText::kWindingHeadingCatalogue))
          : w.bobbinName.empty() ? std::string(Text(FrontText::kWindingHeadingBobbin))
                                 : texts::Fill(Text(FrontText::kWindingHeadingNamedBobbin), {}, {{'n', w.bobbinName}}))
      << texts::Fill(Text(FrontText::kStrandsOfWire),
                     {Figure(w.strands), Figure(w.standardWireDiameterMm), Figure(w.wireOuterDiameterMm)})
      << texts::Fill(Text(FrontText::kPerLayerLine), {Figure(w.conductorsPerLayer), Figure(w.layers)},
                     {{'l', !w.turnsByLayer.empty() ? texts::TurnsByLayerText(w.turnsByLayer)
                            : w.layers              ? std::string(texts::Text(texts::CardText::kTurnsNotLaidOut))
                                                    : std::string("\u2014")}})
      << texts::Fill(Text(FrontText::kBuildLine), {Figure(w.buildMm), Figure(w.windowWidthMm)})
      << (w.layers ? Text(w.buildExceedsWindow ? FrontText::kDoesNotFit : FrontText::kFits) : "") << "\n";
  // The wire as a winder sees it, but the turns by layer given above.
  const std::vector<texts::CardRow> winder = texts::WinderRows(a);
  for (std::size_t i = 0; i + 1 < winder.size(); ++i)
    if (!winder[i].value.empty()) out << "  " << winder[i].label << ": " << winder[i].value << "\n";
  const CurrentLimitResult& c = a.currentLimit;
  out << Text(FrontText::kCurrentLimitHeading) << Text(FrontText::kSaturationCurrentLine)
      << FormatFigure(c.saturationCurrentHotA, 2) << "\n";
  if (c.limitA) {
    out << texts::Fill(Text(FrontText::kLimitLine), {Figure(c.limitA), Figure(c.margin)})
        << (c.saturatesAtLimit ? Text(FrontText::kSaturates)
            : c.belowMargin    ? Text(FrontText::kBelowMargin)
                               : "")
        << "\n"
        << Text(FrontText::kFluxAtLimitLine) << FormatFigure(c.fluxAtLimitT, 3) << "\n";
  } else {
    out << Text(FrontText::kNoLimitLine);
  }
  if (!a.calibration) return;
  const CalibrationResult& k = *a.calibration;
  out << Text(FrontText::kCalibrationHeading);
  if (k.testTurns)
    out << texts::Fill(Text(FrontText::kTestWindingLine), {Figure(k.testTurns), Figure(k.measuredInductanceUH)});
  out << texts::Fill(Text(FrontText::kMeasuredAlLine),
                     {Figure(k.measuredAlNH), Figure(k.designAlNH), Figure(k.alDeviationPercent)})
      << texts::Fill(Text(FrontText::kEffectiveGapLine), {Figure(k.effectiveGapMm), Figure(k.designGapMm)});
  if (k.winding)
    out << texts::Fill(Text(FrontText::kTurnsToLminLine),
                       {Figure(k.minimumInductanceUH), Figure(k.winding->turns), Figure(k.winding->inductanceUH),
                        Figure(k.winding->peakFluxT)});
  for (const CalibrationCorner& corner : k.corners)
    out << texts::Fill(Text(FrontText::kCornerTurnsLine),
                       {Figure(corner.alNH), Figure(corner.turns), Figure(corner.inductanceUH)},
                       {{'n', texts::InductanceCornerName(corner.corner, k.tolerancePercent.value_or(0))}});
  if (k.toleranceWinding)
    out << texts::Fill(Text(FrontText::kToleranceTurnsLine),
                       {Figure(k.toleranceWinding->turns), Figure(k.toleranceLowInductanceUH),
                        Figure(k.toleranceWinding->inductanceUH), Figure(k.toleranceWinding->peakFluxT)});
}

// A figure at both supply ends, with its decimals: "0.212  0.305".
std::string Ends(const AnalysisResult& a, EndFigureId id) {
  return EndFigureText(a.atVinMin, id) + "  " + EndFigureText(a.atVinMax, id);
}

}  // namespace

// The analysis in a few lines: the verdict, losses and temperature at both supply ends (with the thermal
// model's name), saturation, and the binding corner of the worst case.
void PrintAnalysisText(const AnalysisResult& a, std::ostream& out) {
  using texts::FrontText;
  using texts::Text;
  out << Text(FrontText::kAnalysisHeading) << Text(FrontText::kVerdictLine) << texts::VerdictText(a.verdict) << "\n"
      << Text(FrontText::kEndsHeader) << Text(FrontText::kCoreLossEnds) << Ends(a, EndFigureId::kCoreLoss) << "\n"
      << Text(FrontText::kCopperDcEnds) << Ends(a, EndFigureId::kCopperDcLoss) << "\n"
      << texts::Fill(Text(FrontText::kCopperAcEnds), {}, {{'n', a.acResistanceModel}})
      << Ends(a, EndFigureId::kCopperAcLoss) << "\n"
      << Text(FrontText::kTotalLossEnds) << Ends(a, EndFigureId::kTotalLoss) << "\n"
      << texts::Fill(Text(FrontText::kRiseEnds), {}, {{'n', a.thermalModel}}) << Ends(a, EndFigureId::kTemperatureRise)
      << "\n"
      << Text(FrontText::kResistanceLine) << FormatFigure(a.winding.resistance20Mohm, 3) << "\n"
      << Text(FrontText::kBsatHotLine) << FormatFigure(a.saturation.saturationHotT, 3) << Text(FrontText::kPeakHotPart)
      << FormatFigure(a.saturation.peakFluxHotT, 3) << "\n"
      << Text(FrontText::kSaturationCurrentLine) << FormatFigure(a.saturation.saturationCurrentHotA, 2) << "\n";
  if (a.saturation.note) out << "  " << texts::NoteText(*a.saturation.note) << "\n";
  PrintPractice(a, out);
  if (!a.notes.empty()) out << Text(FrontText::kNotesHeading);
  for (const Note& note : a.notes) out << "  " << texts::NoteText(note) << "\n";
}

}  // namespace quandel::analysis
