// Every number an analysis result holds, for the checks that none of them is NaN or infinite.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/figures.h"
#include "texts/analysis_texts.h"

namespace quandel::testing {

using NumberVisitor = std::function<void(const std::string& name, double value)>;

inline void VisitNumber(const NumberVisitor& visit, const std::string& name, const std::optional<double>& value) {
  if (value) visit(name, *value);
}

inline void VisitOperatingPoint(const NumberVisitor& visit, const std::string& at,
                                const std::optional<analysis::OperatingPoint>& p) {
  if (!p) return;
  const std::pair<const char*, double> kFigures[] = {
      {"vinV", p->vinV},           {"inductanceUH", p->inductanceUH}, {"periodUs", p->periodUs},
      {"riseTimeUs", p->riseTimeUs}, {"fallTimeUs", p->fallTimeUs},   {"riseSlope", p->riseSlopeAPerUs},
      {"fallSlope", p->fallSlopeAPerUs}, {"peakA", p->peakA},         {"valleyA", p->valleyA},
      {"swingA", p->swingA},       {"meanA", p->meanA},               {"rmsA", p->rmsA},
      {"acRmsA", p->acRmsA},       {"ripplePercent", p->ripplePercent}, {"inputCurrentA", p->inputCurrentA},
      {"switchDropV", p->switchDropV}};
  for (const auto& [name, value] : kFigures) visit(at + "." + name, value);
}

inline void VisitNumbers(const analysis::AnalysisResult& r, const NumberVisitor& visit) {
  visit("options.ambientC", r.options.ambientC);
  visit("options.alTolerancePercent", r.options.alTolerancePercent);
  visit("options.maxTemperatureC", r.options.maxTemperatureC);
  const analysis::WindingResult& w = r.winding;
  VisitNumber(visit, "winding.standardWire", w.standardWireDiameterMm);
  VisitNumber(visit, "winding.outer", w.wireOuterDiameterMm);
  VisitNumber(visit, "winding.height", w.windingHeightMm);
  VisitNumber(visit, "winding.width", w.windowWidthMm);
  VisitNumber(visit, "winding.perLayer", w.conductorsPerLayer);
  VisitNumber(visit, "winding.layers", w.layers);
  VisitNumber(visit, "winding.build", w.buildMm);
  VisitNumber(visit, "winding.mlt", w.meanTurnLengthMm);
  VisitNumber(visit, "winding.r20", w.resistance20Mohm);
  VisitNumber(visit, "thermalResistance", r.thermalResistanceKPerW);
  VisitNumber(visit, "currentAtFluxLimit", r.currentAtFluxLimitA);
  VisitNumber(visit, "spacerPerLeg", r.spacerPerLegMm);
  for (const auto* end : {&r.atVinMin, &r.atVinMax}) {
    const std::string at = end == &r.atVinMin ? "vinMin" : "vinMax";
    VisitNumber(visit, at + ".vinV", end->vinV);
    VisitOperatingPoint(visit, at, end->operatingPoint);
    for (const analysis::EndFigure& figure : analysis::kEndFigures)
      VisitNumber(visit, at + "." + figure.key, end->*figure.value);
    if (end->waveform) {
      visit(at + ".waveform.vinV", end->waveform->vinV);
      visit(at + ".waveform.periodUs", end->waveform->periodUs);
      for (const analysis::WaveformPoint& point : end->waveform->points) {
        visit(at + ".waveform.timeUs", point.timeUs);
        visit(at + ".waveform.currentA", point.currentA);
        VisitNumber(visit, at + ".waveform.fluxT", point.fluxT);
      }
    }
  }
  for (const analysis::ScanPoint& point : r.supplyScan.points) {
    visit("scan.vinV", point.vinV);
    VisitOperatingPoint(visit, "scan", point.operatingPoint);
    VisitNumber(visit, "scan.peakFluxT", point.peakFluxT);
    VisitNumber(visit, "scan.temperatureC", point.temperatureC);
    if (point.coreLoss) {
      visit("scan.coreLossW", point.coreLoss->lossW);
      VisitNumber(visit, "scan.coreLossTableW", point.coreLoss->tableLossW);
      VisitNumber(visit, "scan.coreLossModelC", point.coreLoss->modelTemperatureC);
      VisitNumber(visit, "scan.fluxSwingT", point.coreLoss->fluxSwingT);
      VisitNumber(visit, "scan.dcBias", point.coreLoss->dcBiasAPerM);
    }
  }
  const analysis::SaturationResult& s = r.saturation;
  for (const auto& [name, value] :
       {std::pair{"bsat25", &s.saturation25T}, {"bsat100", &s.saturation100T}, {"hotC", &s.hotTemperatureC},
        {"bsatHot", &s.saturationHotT}, {"peakHot", &s.peakFluxHotT}, {"allowedHot", &s.allowedFluxHotT},
        {"ratio", &s.fluxToSaturationRatio}, {"isat", &s.saturationCurrentHotA}})
    VisitNumber(visit, std::string("saturation.") + name, *value);
  VisitNumber(visit, "winding.strands", w.strands);
  VisitNumber(visit, "winding.turnsPerLayer", w.turnsPerLayer);
  if (r.gapMaking) {
    const analysis::GapMakingResult& g = *r.gapMaking;
    visit("gap.total", g.totalGapMm);
    for (const auto& [name, value] :
         {std::pair{"depth", &g.grindDepthPerHalfMm}, {"spacer", &g.spacerThicknessMm}, {"al", &g.targetAlNH},
          {"alLow", &g.targetAlLowNH}, {"alHigh", &g.targetAlHighNH}, {"fringing", &g.fringingFactor},
          {"rule", &g.fringingRuleLimitMm}})
      VisitNumber(visit, std::string("gap.") + name, *value);
  }
  const analysis::CurrentLimitResult& c = r.currentLimit;
  for (const auto& [name, value] :
       {std::pair{"limit", &c.limitA}, {"isat", &c.saturationCurrentHotA}, {"margin", &c.margin},
        {"flux", &c.fluxAtLimitT}, {"peak", &c.operatingPeakA}})
    VisitNumber(visit, std::string("currentLimit.") + name, *value);
  if (r.calibration) {
    const analysis::CalibrationResult& k = *r.calibration;
    for (const auto& [name, value] :
         {std::pair{"l", &k.measuredInductanceUH}, {"n", &k.testTurns}, {"al", &k.measuredAlNH},
          {"designAl", &k.designAlNH}, {"deviation", &k.alDeviationPercent}, {"gap", &k.effectiveGapMm},
          {"designGap", &k.designGapMm}, {"ungapped", &k.ungappedAlNH}, {"lmin", &k.minimumInductanceUH},
          {"tolerance", &k.tolerancePercent}, {"lowL", &k.toleranceLowInductanceUH}})
      VisitNumber(visit, std::string("calibration.") + name, *value);
    for (const auto* winding : {&k.winding, &k.toleranceWinding}) {
      if (!*winding) continue;
      visit("calibration.winding.al", (*winding)->alNH);
      for (const auto& [name, value] :
           {std::pair{"turns", &(*winding)->turns}, {"l", &(*winding)->inductanceUH}, {"flux", &(*winding)->peakFluxT},
            {"isat", &(*winding)->saturationCurrentHotA}})
        VisitNumber(visit, std::string("calibration.winding.") + name, *value);
    }
    for (const analysis::CalibrationCorner& corner : k.corners) {
      visit("calibration.corner.al", corner.alNH);
      VisitNumber(visit, "calibration.corner.turns", corner.turns);
      VisitNumber(visit, "calibration.corner.l", corner.inductanceUH);
    }
  }
  for (const analysis::WorstCaseCell& cell : r.worstCase.cells) {
    VisitNumber(visit, "cell.vinV", cell.vinV);
    VisitNumber(visit, "cell.inductanceUH", cell.inductanceUH);
    VisitNumber(visit, "cell.alNH", cell.alNH);
    VisitNumber(visit, "cell.temperatureC", cell.temperatureC);
    VisitOperatingPoint(visit, "cell", cell.point);
    VisitNumber(visit, "cell.peakFlux", cell.peakFluxT);
    VisitNumber(visit, "cell.bsat", cell.saturationFluxT);
    VisitNumber(visit, "cell.limitRatio", cell.fluxToLimitRatio);
    VisitNumber(visit, "cell.saturationRatio", cell.fluxToSaturationRatio);
  }
}

// Whether one of `notes`, in words, holds `part`.
inline bool Contains(const std::vector<analysis::Note>& notes, const std::string& part) {
  for (const analysis::Note& note : notes)
    if (texts::NoteText(note).find(part) != std::string::npos) return true;
  return false;
}

}  // namespace quandel::testing
