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

// The current at one operating point, as the window's table and the worst-case cells show it.
void PutOperatingPoint(Json& j, const std::optional<analysis::OperatingPoint>& p) {
  if (!p) {
    j["mode"] = nullptr;
    for (const char* key : {"inductance_uh", "period_us", "rise_time_us", "fall_time_us", "peak_current_a",
                            "valley_current_a", "ripple_current_a", "ripple_percent", "mean_current_a",
                            "rms_current_a", "ac_rms_current_a", "input_current_a", "switch_drop_v"})
      j[key] = nullptr;
    return;
  }
  j["mode"] = ModeKey(p->mode);
  j["inductance_uh"] = Number(p->inductanceUH);
  j["period_us"] = Number(p->periodUs);
  j["rise_time_us"] = Number(p->riseTimeUs);
  j["fall_time_us"] = Number(p->fallTimeUs);
  j["peak_current_a"] = Number(p->peakA);
  j["valley_current_a"] = Number(p->valleyA);
  j["ripple_current_a"] = Number(p->swingA);
  j["ripple_percent"] = Number(p->ripplePercent);
  j["mean_current_a"] = Number(p->meanA);
  j["rms_current_a"] = Number(p->rmsA);
  j["ac_rms_current_a"] = Number(p->acRmsA);
  j["input_current_a"] = Number(p->inputCurrentA);
  j["switch_drop_v"] = Number(p->switchDropV);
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

const char* CoreLossModelKey(CoreLossModel model) {
  switch (model) {
    case CoreLossModel::kFitted:
      return "fitted";
    case CoreLossModel::kTable:
      return "table";
  }
  return "";
}

// Which model gave the core loss, at what temperature, and the table's figure beside it.
Json CoreLossJson(const std::optional<CoreLossFigure>& f) {
  if (!f) return Json(nullptr);
  Json j = Json::object();
  j["model"] = CoreLossModelKey(f->model);
  j["source"] = f->model == CoreLossModel::kFitted ? Json(kFittedLossSourceName) : Json(nullptr);
  j["measured"] = f->model == CoreLossModel::kFitted;
  j["loss_w"] = Number(f->lossW);
  j["model_temperature_c"] = Number(f->modelTemperatureC);
  j["temperature_clamped"] = f->temperatureClamped;
  j["outside_fitted_range"] = f->fittedOutOfRange;
  j["table_loss_w"] = Number(f->tableLossW);
  j["models_differ"] = f->ModelsDiffer();
  j["flux_swing_t"] = Number(f->fluxSwingT);
  j["dc_bias_a_per_m"] = Number(f->dcBiasAPerM);
  return j;
}

Json SupplyPointsJson(const SupplyScan& scan) {
  Json points = Json::array();
  for (const ScanPoint& p : scan.points) {
    Json j = Json::object();
    j["vin_v"] = Number(p.vinV);
    j["supply_end"] = p.supplyEnd;
    const analysis::OperatingPoint* o = p.operatingPoint ? &*p.operatingPoint : nullptr;
    j["mode"] = o ? Json(ModeKey(o->mode)) : Json(nullptr);
    j["ripple_percent"] = o ? Number(o->ripplePercent) : Json(nullptr);
    j["peak_current_a"] = o ? Number(o->peakA) : Json(nullptr);
    j["rms_current_a"] = o ? Number(o->rmsA) : Json(nullptr);
    j["peak_flux_t"] = Number(p.peakFluxT);
    j["core_loss_w"] = p.coreLoss ? Number(p.coreLoss->lossW) : Json(nullptr);
    j["core_loss"] = CoreLossJson(p.coreLoss);
    j["temperature_c"] = Number(p.temperatureC);
    points.push_back(std::move(j));
  }
  return points;
}

Json IndexJson(const std::optional<std::size_t>& i) { return i ? Json(*i) : Json(nullptr); }

Json EndJson(const SupplyEndResult& e) {
  Json j = Json::object();
  j["vin_v"] = Number(e.vinV);
  PutOperatingPoint(j, e.operatingPoint);
  for (const EndFigure& figure : kEndFigures) {
    if (!figure.inJson) continue;
    if (figure.id == EndFigureId::kTemperatureRise) j["thermal_outcome"] = ThermalKey(e.thermalOutcome);
    j[figure.key] = Number(e.*figure.value);
  }
  j["core_loss"] = CoreLossJson(e.coreLoss);
  j["waveform"] = WaveformJson(e.waveform);
  return j;
}

Json WindingJson(const WindingResult& w) {
  Json j = Json::object();
  j["wire_standard_diameter_mm"] = Number(w.standardWireDiameterMm);
  j["wire_outer_diameter_mm"] = Number(w.wireOuterDiameterMm);
  j["wire_beyond_table"] = w.wireBeyondTable;
  j["winding_height_mm"] = Number(w.windingHeightMm);
  j["window_width_mm"] = Number(w.windowWidthMm);
  j["window_from_bobbin"] = w.windowFromBobbin;
  j["bobbin"] = w.bobbinName.empty() ? Json(nullptr) : Json(w.bobbinName);
  j["strands"] = Number(w.strands);
  j["conductors_per_layer"] = Number(w.conductorsPerLayer);
  j["turns_per_layer"] = Number(w.turnsPerLayer);
  j["layers"] = Number(w.layers);
  j["build_mm"] = Number(w.buildMm);
  j["build_exceeds_window"] = w.buildExceedsWindow;
  j["mean_turn_length_mm"] = Number(w.meanTurnLengthMm);
  j["turn_length_basis"] = Text(BasisKey(w.turnLengthBasis));
  j["tube_wall_known"] = w.tubeWallKnown;
  j["winding_resistance_20c_mohm"] = Number(w.resistance20Mohm);
  return j;
}

Json SaturationJson(const SaturationResult& s) {
  Json j = Json::object();
  j["material"] = MaterialKey(s.material);
  j["data_known"] = s.dataKnown;
  j["data_confirmed"] = s.dataConfirmed;
  j["source"] = texts::SaturationSourceText(s);
  j["saturation_25c_t"] = Number(s.saturation25T);
  j["saturation_100c_t"] = Number(s.saturation100T);
  j["hot_temperature_c"] = Number(s.hotTemperatureC);
  j["saturation_hot_t"] = Number(s.saturationHotT);
  j["hot_extrapolated"] = s.hotExtrapolated;
  j["peak_flux_hot_t"] = Number(s.peakFluxHotT);
  j["allowed_flux_hot_t"] = Number(s.allowedFluxHotT);
  j["flux_to_saturation_ratio"] = Number(s.fluxToSaturationRatio);
  j["saturation_current_hot_a"] = Number(s.saturationCurrentHotA);
  j["over_saturation"] = s.overSaturation;
  j["note"] = s.note ? Json(texts::NoteText(*s.note)) : Json(nullptr);
  return j;
}

Json GapMakingJson(const std::optional<GapMakingResult>& g) {
  if (!g) return nullptr;
  Json j = Json::object();
  j["method"] = GapMakingKey(g->making);
  j["total_gap_mm"] = Number(g->totalGapMm);
  j["ground_halves"] = g->groundHalves;
  j["grind_depth_per_half_mm"] = Number(g->grindDepthPerHalfMm);
  j["spacer_thickness_mm"] = Number(g->spacerThicknessMm);
  j["target_al_nh"] = Number(g->targetAlNH);
  j["target_al_low_nh"] = Number(g->targetAlLowNH);
  j["target_al_high_nh"] = Number(g->targetAlHighNH);
  j["fringing_factor"] = Number(g->fringingFactor);
  j["fringing_rule_limit_mm"] = Number(g->fringingRuleLimitMm);
  j["gap_beyond_fringing_rule"] = g->gapBeyondFringingRule;
  j["model_assumes_centre_leg_gap"] = g->modelAssumesCentreLeg;
  return j;
}

Json CurrentLimitJson(const CurrentLimitResult& c) {
  Json j = Json::object();
  j["limit_a"] = Number(c.limitA);
  j["saturation_current_hot_a"] = Number(c.saturationCurrentHotA);
  j["margin"] = Number(c.margin);
  j["required_margin"] = kSaturationMargin;
  j["flux_at_limit_t"] = Number(c.fluxAtLimitT);
  j["operating_peak_a"] = Number(c.operatingPeakA);
  j["below_margin"] = c.belowMargin;
  j["saturates_at_limit"] = c.saturatesAtLimit;
  j["limit_below_operating_peak"] = c.limitBelowOperatingPeak;
  return j;
}

Json CalibratedWindingJson(const std::optional<CalibratedWinding>& w) {
  if (!w) return nullptr;
  Json j = Json::object();
  j["al_nh"] = Number(w->alNH);
  j["turns"] = Number(w->turns);
  j["inductance_uh"] = Number(w->inductanceUH);
  j["peak_flux_t"] = Number(w->peakFluxT);
  j["peak_flux_supply"] = w->peakFluxEnd ? Json(SupplyKey(*w->peakFluxEnd)) : Json(nullptr);
  j["saturation_current_hot_a"] = Number(w->saturationCurrentHotA);
  j["over_flux_limit"] = w->overFluxLimit;
  j["over_saturation"] = w->overSaturation;
  return j;
}

Json CalibrationJson(const std::optional<CalibrationResult>& c) {
  if (!c) return nullptr;
  Json j = Json::object();
  j["measurement"] = c->kind == MeasurementKind::kInductanceAndTurns ? "inductance_and_turns" : "al";
  j["measured_inductance_uh"] = Number(c->measuredInductanceUH);
  j["test_turns"] = Number(c->testTurns);
  j["measured_al_nh"] = Number(c->measuredAlNH);
  j["design_al_nh"] = Number(c->designAlNH);
  j["al_deviation_percent"] = Number(c->alDeviationPercent);
  j["gap_solution"] = GapSolutionKey(c->gapSolution);
  j["effective_gap_mm"] = Number(c->effectiveGapMm);
  j["design_gap_mm"] = Number(c->designGapMm);
  j["ungapped_al_nh"] = Number(c->ungappedAlNH);
  j["minimum_inductance_uh"] = Number(c->minimumInductanceUH);
  j["winding"] = CalibratedWindingJson(c->winding);
  j["tolerance_percent"] = Number(c->tolerancePercent);
  Json corners = Json::array();
  for (const CalibrationCorner& corner : c->corners) {
    Json k = Json::object();
    k["al"] = InductanceKey(corner.corner);
    k["al_nh"] = Number(corner.alNH);
    k["turns"] = Number(corner.turns);
    k["inductance_uh"] = Number(corner.inductanceUH);
    corners.push_back(std::move(k));
  }
  j["corners"] = std::move(corners);
  j["tolerance_winding"] = CalibratedWindingJson(c->toleranceWinding);
  j["tolerance_low_inductance_uh"] = Number(c->toleranceLowInductanceUH);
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
    c["vin_v"] = Number(cell.vinV);
    c["al"] = InductanceKey(cell.inductanceCorner);
    c["al_nh"] = Number(cell.alNH);
    c["hot"] = cell.hot;
    c["temperature_c"] = Number(cell.temperatureC);
    PutOperatingPoint(c, cell.point);
    c["inductance_uh"] = Number(cell.inductanceUH);  // the corner's, also when its point is unknown
    c["peak_flux_t"] = Number(cell.peakFluxT);
    c["saturation_flux_t"] = Number(cell.saturationFluxT);
    c["saturation_extrapolated"] = cell.saturationExtrapolated;
    c["flux_to_limit_ratio"] = Number(cell.fluxToLimitRatio);
    c["flux_to_saturation_ratio"] = Number(cell.fluxToSaturationRatio);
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
  j["thermal_resistance_k_per_w"] = Number(r.thermalResistanceKPerW);
  j["vin_min"] = EndJson(r.atVinMin);
  j["vin_max"] = EndJson(r.atVinMax);
  j["saturation"] = SaturationJson(r.saturation);
  j["current_at_flux_limit_a"] = Number(r.currentAtFluxLimitA);
  j["gap_making"] = GapMakingJson(r.gapMaking);
  j["current_limit"] = CurrentLimitJson(r.currentLimit);
  j["calibration"] = CalibrationJson(r.calibration);
  j["worst_case"] = WorstCaseJson(r.worstCase, r.options.alTolerancePercent);
  const SupplyScan& scan = r.supplyScan;
  j["worst_case"]["supply_points"] = SupplyPointsJson(scan);
  j["worst_case"]["highest_ripple_point"] = IndexJson(scan.highestRipple);
  j["worst_case"]["highest_peak_flux_point"] = IndexJson(scan.highestPeakFlux);
  j["worst_case"]["highest_core_loss_point"] = IndexJson(scan.highestCoreLoss);
  j["worst_case"]["hottest_point"] = IndexJson(scan.hottest);
  Json notes = Json::array();
  for (const analysis::Note& note : r.notes) notes.push_back(texts::NoteText(note));
  j["notes"] = std::move(notes);
  return j;
}

}  // namespace quandel
