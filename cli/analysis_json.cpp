#include "cli/analysis_json.h"

#include <cmath>
#include <cstddef>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "calc/materials.h"

namespace quandel {

namespace {

using Json = nlohmann::ordered_json;
using namespace quandel::analysis;
using texts::CornerName;

Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
Json Number(const std::optional<double>& value) { return value ? Number(*value) : Json(nullptr); }

const char* ModeKey(ConductionMode mode) {
  switch (mode) {
    case ConductionMode::kContinuous:
      return "ccm";
    case ConductionMode::kBoundary:
      return "boundary";
    case ConductionMode::kDiscontinuous:
      return "dcm";
  }
  return "";
}

const char* SupplyKey(SupplyCorner corner) {
  switch (corner) {
    case SupplyCorner::kVinMin:
      return "vin_min";
    case SupplyCorner::kVinMax:
      return "vin_max";
  }
  return "";
}

const char* InductanceKey(InductanceCorner corner) {
  switch (corner) {
    case InductanceCorner::kLow:
      return "low";
    case InductanceCorner::kNominal:
      return "nominal";
    case InductanceCorner::kHigh:
      return "high";
  }
  return "";
}

const char* CheckKey(FluxCheck check) {
  switch (check) {
    case FluxCheck::kNone:
      return "none";
    case FluxCheck::kLossLimit:
      return "flux_limit";
    case FluxCheck::kSaturation:
      return "saturation";
  }
  return "";
}

const char* LimitKey(LimitingCheck check) {
  switch (check) {
    case LimitingCheck::kNone:
      return "none";
    case LimitingCheck::kSaturation:
      return "saturation";
    case LimitingCheck::kTemperature:
      return "temperature";
    case LimitingCheck::kFluxLimit:
      return "flux_limit";
    case LimitingCheck::kCurrentLimit:
      return "current_limit";
  }
  return "";
}

const char* StatusKey(VerdictStatus status) {
  switch (status) {
    case VerdictStatus::kUnknown:
      return "unknown";
    case VerdictStatus::kPass:
      return "pass";
    case VerdictStatus::kWarning:
      return "warning";
    case VerdictStatus::kFail:
      return "fail";
  }
  return "";
}

const char* ThermalKey(ThermalOutcome outcome) {
  switch (outcome) {
    case ThermalOutcome::kSettled:
      return "settled";
    case ThermalOutcome::kRunaway:
      return "runaway";
    case ThermalOutcome::kUnknown:
      return "unknown";
  }
  return "";
}

const char* BasisKey(const std::optional<TurnLengthBasis>& basis) {
  if (!basis) return nullptr;
  switch (*basis) {
    case TurnLengthBasis::kLegDimensions:
      return "leg_dimensions";
    case TurnLengthBasis::kSquareLegEstimate:
      return "square_leg_estimate";
    case TurnLengthBasis::kRoundLegEstimate:
      return "round_leg_estimate";
  }
  return nullptr;
}

const char* MaterialKey(Material material) {
  return IsKnownMaterial(material) ? MaterialRow(material).jsonKey : "unknown";
}

const char* GapMakingKey(GapMaking making) {
  switch (making) {
    case GapMaking::kCentreLegOneHalf:
      return "centre";
    case GapMaking::kCentreLegBothHalves:
      return "split";
    case GapMaking::kSpacer:
      return "spacer";
  }
  return "";
}

const char* GapSolutionKey(GapSolution solution) {
  switch (solution) {
    case GapSolution::kNotSolved:
      return "not_solved";
    case GapSolution::kSolved:
      return "solved";
    case GapSolution::kAboveUngapped:
      return "above_ungapped";
    case GapSolution::kBeyondModel:
      return "beyond_model";
  }
  return "";
}

Json Text(const char* text) { return text ? Json(text) : Json(nullptr); }

// The listed figures of `part` (figures.h) in the list's order; `after(j, id)` puts what follows a figure
// in the JSON but is not a number (a flag, a name).
template <class Part, class After>
void PutFigures(Json& j, const Part& part, After&& after) {
  for (const Figure<Part>& figure : FiguresOf<Part>()) {
    if (!figure.inJson) continue;
    j[figure.key] = Number(figure.value.Of(part));
    after(j, figure.id);
  }
}

template <class Part>
void PutFigures(Json& j, const Part& part) {
  PutFigures(j, part, [](Json&, FigureId) {});
}

// The current at one operating point, as the window's table and the worst-case cells show it.
void PutOperatingPoint(Json& j, const std::optional<analysis::OperatingPoint>& p) {
  j["mode"] = p ? Json(ModeKey(p->mode)) : Json(nullptr);
  for (const Figure<analysis::OperatingPoint>& figure : kPointFigures)
    if (figure.inJson) j[figure.key] = p ? Number(figure.value.Of(*p)) : Json(nullptr);
}

Json WaveformJson(const std::optional<Waveform>& w) {
  if (!w) return nullptr;
  Json j = Json::object();
  j["mode"] = ModeKey(w->mode);
  j["vin_v"] = Number(w->vinV);
  j["period_us"] = Number(w->periodUs);
  Json points = Json::array();
  for (const WaveformPoint& point : w->points) {
    Json p = Json::object();
    p["time_us"] = Number(point.timeUs);
    p["current_a"] = Number(point.currentA);
    p["flux_t"] = Number(point.fluxT);
    points.push_back(std::move(p));
  }
  j["points"] = std::move(points);
  return j;
}

Json EndJson(const SupplyEndResult& e) {
  Json j = Json::object();
  j["vin_v"] = Number(e.vinV);
  PutOperatingPoint(j, e.operatingPoint);
  for (const EndFigure& figure : kEndFigures) {
    if (!figure.inJson) continue;
    if (figure.id == EndFigureId::kTemperatureRise) j["thermal_outcome"] = ThermalKey(e.thermalOutcome);
    j[figure.key] = Number(e.*figure.value);
  }
  j["waveform"] = WaveformJson(e.waveform);
  return j;
}

Json WindingJson(const WindingResult& w) {
  Json j = Json::object();
  PutFigures(j, w, [&w](Json& k, FigureId id) {
    if (id == FigureId::kWireOuterDiameter) k["wire_beyond_table"] = w.wireBeyondTable;
    if (id == FigureId::kWindowWidth) {
      k["window_from_bobbin"] = w.windowFromBobbin;
      k["bobbin"] = w.bobbinName.empty() ? Json(nullptr) : Json(w.bobbinName);
    }
    if (id == FigureId::kBuild) k["build_exceeds_window"] = w.buildExceedsWindow;
    if (id == FigureId::kMeanTurnLength) {
      k["turn_length_basis"] = Text(BasisKey(w.turnLengthBasis));
      k["tube_wall_known"] = w.tubeWallKnown;
    }
  });
  return j;
}

Json SaturationJson(const SaturationResult& s) {
  Json j = Json::object();
  j["material"] = MaterialKey(s.material);
  j["data_known"] = s.dataKnown;
  j["data_confirmed"] = s.dataConfirmed;
  j["source"] = texts::SaturationSourceText(s);
  PutFigures(j, s, [&s](Json& k, FigureId id) {
    if (id == FigureId::kSaturationHot) k["hot_extrapolated"] = s.hotExtrapolated;
  });
  j["over_saturation"] = s.overSaturation;
  j["note"] = s.note ? Json(texts::NoteText(*s.note)) : Json(nullptr);
  return j;
}

Json GapMakingJson(const std::optional<GapMakingResult>& g) {
  if (!g) return nullptr;
  Json j = Json::object();
  j["method"] = GapMakingKey(g->making);
  PutFigures(j, *g, [&g](Json& k, FigureId id) {
    if (id == FigureId::kTotalGap) k["ground_halves"] = g->groundHalves;
  });
  j["gap_beyond_fringing_rule"] = g->gapBeyondFringingRule;
  j["model_assumes_centre_leg_gap"] = g->modelAssumesCentreLeg;
  return j;
}

Json CurrentLimitJson(const CurrentLimitResult& c) {
  Json j = Json::object();
  PutFigures(j, c, [](Json& k, FigureId id) {
    if (id == FigureId::kLimitMargin) k["required_margin"] = kSaturationMargin;
  });
  j["below_margin"] = c.belowMargin;
  j["saturates_at_limit"] = c.saturatesAtLimit;
  j["limit_below_operating_peak"] = c.limitBelowOperatingPeak;
  return j;
}

Json CalibratedWindingJson(const std::optional<CalibratedWinding>& w) {
  if (!w) return nullptr;
  Json j = Json::object();
  PutFigures(j, *w, [&w](Json& k, FigureId id) {
    if (id == FigureId::kCalibratedPeakFlux)
      k["peak_flux_supply"] = w->peakFluxEnd ? Json(SupplyKey(*w->peakFluxEnd)) : Json(nullptr);
  });
  j["over_flux_limit"] = w->overFluxLimit;
  j["over_saturation"] = w->overSaturation;
  return j;
}

Json CalibrationJson(const std::optional<CalibrationResult>& c) {
  if (!c) return nullptr;
  Json j = Json::object();
  j["measurement"] = c->kind == MeasurementKind::kInductanceAndTurns ? "inductance_and_turns" : "al";
  PutFigures(j, *c, [&c](Json& k, FigureId id) {
    if (id == FigureId::kAlDeviation) k["gap_solution"] = GapSolutionKey(c->gapSolution);
    if (id == FigureId::kMinimumInductance) k["winding"] = CalibratedWindingJson(c->winding);
    if (id == FigureId::kCalibrationTolerance) {
      Json corners = Json::array();
      for (const CalibrationCorner& corner : c->corners) {
        Json e = Json::object();
        e["al"] = InductanceKey(corner.corner);
        PutFigures(e, corner);
        corners.push_back(std::move(e));
      }
      k["corners"] = std::move(corners);
      k["tolerance_winding"] = CalibratedWindingJson(c->toleranceWinding);
    }
  });
  return j;
}

Json WorstCaseJson(const WorstCase& w, double tolerancePercent) {
  Json j = Json::object();
  j["binding_corner"] = w.bindingCell ? Json(*w.bindingCell) : Json(nullptr);
  j["binding_corner_name"] =
      w.bindingCell ? Json(CornerName(w.cells[*w.bindingCell], tolerancePercent)) : Json(nullptr);
  j["binding_check"] = CheckKey(w.bindingCheck);
  j["highest_current_corner"] = w.highestCurrentCell ? Json(*w.highestCurrentCell) : Json(nullptr);
  Json corners = Json::array();
  for (std::size_t i = 0; i < w.cells.size(); ++i) {
    const WorstCaseCell& cell = w.cells[i];
    Json c = Json::object();
    c["name"] = CornerName(cell, tolerancePercent);
    c["binding"] = w.bindingCell && *w.bindingCell == i;
    c["supply"] = SupplyKey(cell.supply);
    // The operating point's inductance_uh keeps its place and takes the corner's inductance, also when the
    // point is unknown.
    PutFigures(c, cell, [&cell](Json& k, FigureId id) {
      if (id == FigureId::kCellVin) k["al"] = InductanceKey(cell.inductanceCorner);
      if (id == FigureId::kCellAl) k["hot"] = cell.hot;
      if (id == FigureId::kCellTemperature) PutOperatingPoint(k, cell.point);
      if (id == FigureId::kCellSaturationFlux) k["saturation_extrapolated"] = cell.saturationExtrapolated;
    });
    c["over_flux_limit"] = cell.overFluxLimit;
    c["over_saturation"] = cell.overSaturation;
    corners.push_back(std::move(c));
  }
  j["corners"] = std::move(corners);
  return j;
}

}  // namespace

nlohmann::ordered_json AnalysisToJson(const AnalysisResult& r) {
  Json j = Json::object();
  Json verdict = Json::object();
  verdict["status"] = StatusKey(r.verdict.status);
  verdict["limit"] = LimitKey(r.verdict.check);
  verdict["text"] = texts::VerdictText(r.verdict);
  j["verdict"] = std::move(verdict);
  Json models = Json::object();
  models["thermal"] = r.thermalModel;
  models["ac_resistance"] = r.acResistanceModel;
  j["models"] = std::move(models);
  Json options = Json::object();
  options["ambient_c"] = Number(r.options.ambientC);
  options["al_tolerance_percent"] = Number(r.options.alTolerancePercent);
  options["wire_grade"] = r.options.wireGrade;
  options["max_temperature_c"] = Number(r.options.maxTemperatureC);
  options["gap_making"] = GapMakingKey(r.options.gapMaking);
  options["current_limit_a"] = Number(r.options.currentLimitA);
  options["measured_al_nh"] = Number(r.options.measuredAlNH);
  options["measured_inductance_uh"] = Number(r.options.measuredInductanceUH);
  options["measured_turns"] = Number(r.options.measuredTurns);
  j["options"] = std::move(options);
  j["winding"] = WindingJson(r.winding);
  PutFigures(j, r, [&r](Json& k, FigureId id) {
    if (id == FigureId::kThermalResistance) {
      k["vin_min"] = EndJson(r.atVinMin);
      k["vin_max"] = EndJson(r.atVinMax);
      k["saturation"] = SaturationJson(r.saturation);
    }
  });
  j["gap_making"] = GapMakingJson(r.gapMaking);
  j["current_limit"] = CurrentLimitJson(r.currentLimit);
  j["calibration"] = CalibrationJson(r.calibration);
  j["worst_case"] = WorstCaseJson(r.worstCase, r.options.alTolerancePercent);
  Json notes = Json::array();
  for (const analysis::Note& note : r.notes) notes.push_back(texts::NoteText(note));
  j["notes"] = std::move(notes);
  return j;
}

}  // namespace quandel
