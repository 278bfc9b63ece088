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

// The listed figures of `part` (analysis/figures.h), named "at.key".
template <class Part>
void VisitFigures(const NumberVisitor& visit, const std::string& at, const Part& part) {
  for (const analysis::Figure<Part>& figure : analysis::FiguresOf<Part>())
    VisitNumber(visit, at + "." + figure.key, figure.value.Of(part));
}

template <class Part>
void VisitFigures(const NumberVisitor& visit, const std::string& at, const std::optional<Part>& part) {
  if (part) VisitFigures(visit, at, *part);
}

inline void VisitNumbers(const analysis::AnalysisResult& r, const NumberVisitor& visit) {
  visit("options.ambientC", r.options.ambientC);
  visit("options.alTolerancePercent", r.options.alTolerancePercent);
  visit("options.maxTemperatureC", r.options.maxTemperatureC);
  VisitFigures(visit, "result", r);
  VisitFigures(visit, "winding", r.winding);
  for (const auto* end : {&r.atVinMin, &r.atVinMax}) {
    const std::string at = end == &r.atVinMin ? "vinMin" : "vinMax";
    VisitNumber(visit, at + ".vinV", end->vinV);
    VisitFigures(visit, at, end->operatingPoint);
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
  VisitFigures(visit, "saturation", r.saturation);
  VisitFigures(visit, "gap", r.gapMaking);
  VisitFigures(visit, "currentLimit", r.currentLimit);
  VisitFigures(visit, "bom", r.bom);
  VisitFigures(visit, "bom.insulation", r.bom.insulation);
  for (const analysis::ScanPoint& point : r.supplyScan.points) {
    visit("scan.vinV", point.vinV);
    VisitFigures(visit, "scan", point.operatingPoint);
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
  if (r.calibration) {
    const analysis::CalibrationResult& k = *r.calibration;
    VisitFigures(visit, "calibration", k);
    VisitFigures(visit, "calibration.winding", k.winding);
    VisitFigures(visit, "calibration.toleranceWinding", k.toleranceWinding);
    for (const analysis::CalibrationCorner& corner : k.corners) VisitFigures(visit, "calibration.corner", corner);
  }
  for (const analysis::WorstCaseCell& cell : r.worstCase.cells) {
    VisitFigures(visit, "cell", cell);
    VisitFigures(visit, "cell", cell.point);
  }
}

// Whether one of `notes`, in words, holds `part`.
inline bool Contains(const std::vector<analysis::Note>& notes, const std::string& part) {
  for (const analysis::Note& note : notes)
    if (texts::NoteText(note).find(part) != std::string::npos) return true;
  return false;
}

}  // namespace quandel::testing
