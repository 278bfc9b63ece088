#include "cli/analysis_json.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "calc/materials.h"
#include "cli/json_line.h"

namespace quandel {

namespace {

using Json = nlohmann::ordered_json;
using namespace quandel::analysis;
using texts::CornerName;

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

// Writes JSON text as nlohmann::json's dump() without indentation writes it: members in the order written,
// numbers by the same shortest round-trip form (non-finite ones as null), strings with the same escapes
// and invalid UTF-8 replaced as its replacing error handler does.
class JsonOut {
 public:
  explicit JsonOut(std::string& out) : out_(out) {}

  JsonOut& Key(const char* key) {
    out_ += needComma_ ? ",\"" : "\"";
    out_ += key;
    out_ += "\":";
    afterKey_ = true;
    return *this;
  }
  void Null() {
    Value();
    out_ += "null";
  }
  void Bool(bool value) {
    Value();
    out_ += value ? "true" : "false";
  }
  void Number(double value) {
    Value();
    if (!std::isfinite(value)) {
      out_ += "null";
      return;
    }
    std::array<char, 64> digits{};
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  }
  void Number(const std::optional<double>& value) {
    if (value)
      Number(*value);
    else
      Null();
  }
  void Whole(long long value) {
    Value();
    out_ += std::to_string(value);
  }
  void String(std::string_view utf8) {
    Value();
    if (IsValidUtf8(utf8))
      AppendJsonString(out_, utf8);
    else
      out_ += Json(std::string(utf8)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // One of this file's own keys ("ccm", "vin_min"): plain ASCII, nothing to escape.
  void Ascii(const char* text) {
    Value();
    out_ += '"';
    out_ += text;
    out_ += '"';
  }
  void Text(const char* text) {
    if (text != nullptr)
      String(text);
    else
      Null();
  }
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

 private:
  // Before a value: a comma when it is not a member's (after its key) and follows another.
  void Value() {
    if (!afterKey_ && needComma_) out_ += ',';
    afterKey_ = false;
    needComma_ = true;
  }
  void Open(char bracket) {
    Value();
    out_ += bracket;
    needComma_ = false;
  }
  void Close(char bracket) {
    out_ += bracket;
    needComma_ = true;
  }

  std::string& out_;
  bool needComma_ = false;
  bool afterKey_ = false;
};

// The current at one operating point, as the window's table and the worst-case cells show it. A worst-case
// cell gives its own inductance (known also when its point is not), in the place of the point's.
void PutOperatingPoint(JsonOut& j, const std::optional<analysis::OperatingPoint>& p,
                       const std::optional<double>* cellInductanceUH = nullptr) {
  const auto inductance = [&](const std::optional<double>& own) {
    j.Key("inductance_uh").Number(cellInductanceUH != nullptr ? *cellInductanceUH : own);
  };
  if (!p) {
    j.Key("mode").Null();
    inductance(std::nullopt);
    for (const char* key : {"period_us", "rise_time_us", "fall_time_us", "peak_current_a", "valley_current_a",
                            "ripple_current_a", "ripple_percent", "mean_current_a", "rms_current_a",
                            "ac_rms_current_a", "input_current_a", "switch_drop_v"})
      j.Key(key).Null();
    return;
  }
  j.Key("mode").Ascii(ModeKey(p->mode));
  inductance(p->inductanceUH);
  j.Key("period_us").Number(p->periodUs);
  j.Key("rise_time_us").Number(p->riseTimeUs);
  j.Key("fall_time_us").Number(p->fallTimeUs);
  j.Key("peak_current_a").Number(p->peakA);
  j.Key("valley_current_a").Number(p->valleyA);
  j.Key("ripple_current_a").Number(p->swingA);
  j.Key("ripple_percent").Number(p->ripplePercent);
  j.Key("mean_current_a").Number(p->meanA);
  j.Key("rms_current_a").Number(p->rmsA);
  j.Key("ac_rms_current_a").Number(p->acRmsA);
  j.Key("input_current_a").Number(p->inputCurrentA);
  j.Key("switch_drop_v").Number(p->switchDropV);
}

void PutWaveform(JsonOut& j, const std::optional<Waveform>& w) {
  if (!w) return j.Null();
  j.BeginObject();
  j.Key("mode").Ascii(ModeKey(w->mode));
  j.Key("vin_v").Number(w->vinV);
  j.Key("period_us").Number(w->periodUs);
  j.Key("points").BeginArray();
  for (const WaveformPoint& point : w->points) {
    j.BeginObject();
    j.Key("time_us").Number(point.timeUs);
    j.Key("current_a").Number(point.currentA);
    j.Key("flux_t").Number(point.fluxT);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

void PutEnd(JsonOut& j, const SupplyEndResult& e) {
  j.BeginObject();
  j.Key("vin_v").Number(e.vinV);
  PutOperatingPoint(j, e.operatingPoint);
  for (const EndFigure& figure : kEndFigures) {
    if (!figure.inJson) continue;
    if (figure.id == EndFigureId::kTemperatureRise) j.Key("thermal_outcome").Ascii(ThermalKey(e.thermalOutcome));
    j.Key(figure.key).Number(e.*figure.value);
  }
  j.Key("waveform");
  PutWaveform(j, e.waveform);
  j.EndObject();
}

void PutWinding(JsonOut& j, const WindingResult& w) {
  j.BeginObject();
  j.Key("wire_standard_diameter_mm").Number(w.standardWireDiameterMm);
  j.Key("wire_outer_diameter_mm").Number(w.wireOuterDiameterMm);
  j.Key("wire_beyond_table").Bool(w.wireBeyondTable);
  j.Key("winding_height_mm").Number(w.windingHeightMm);
  j.Key("window_width_mm").Number(w.windowWidthMm);
  j.Key("window_from_bobbin").Bool(w.windowFromBobbin);
  if (w.bobbinName.empty())
    j.Key("bobbin").Null();
  else
    j.Key("bobbin").String(w.bobbinName);
  j.Key("strands").Number(w.strands);
  j.Key("conductors_per_layer").Number(w.conductorsPerLayer);
  j.Key("turns_per_layer").Number(w.turnsPerLayer);
  j.Key("layers").Number(w.layers);
  j.Key("build_mm").Number(w.buildMm);
  j.Key("build_exceeds_window").Bool(w.buildExceedsWindow);
  j.Key("mean_turn_length_mm").Number(w.meanTurnLengthMm);
  j.Key("turn_length_basis").Text(BasisKey(w.turnLengthBasis));
  j.Key("tube_wall_known").Bool(w.tubeWallKnown);
  j.Key("winding_resistance_20c_mohm").Number(w.resistance20Mohm);
  j.EndObject();
}

void PutSaturation(JsonOut& j, const SaturationResult& s) {
  j.BeginObject();
  j.Key("material").String(MaterialKey(s.material));
  j.Key("data_known").Bool(s.dataKnown);
  j.Key("data_confirmed").Bool(s.dataConfirmed);
  j.Key("source").String(texts::SaturationSourceText(s));
  j.Key("saturation_25c_t").Number(s.saturation25T);
  j.Key("saturation_100c_t").Number(s.saturation100T);
  j.Key("hot_temperature_c").Number(s.hotTemperatureC);
  j.Key("saturation_hot_t").Number(s.saturationHotT);
  j.Key("hot_extrapolated").Bool(s.hotExtrapolated);
  j.Key("peak_flux_hot_t").Number(s.peakFluxHotT);
  j.Key("allowed_flux_hot_t").Number(s.allowedFluxHotT);
  j.Key("flux_to_saturation_ratio").Number(s.fluxToSaturationRatio);
  j.Key("saturation_current_hot_a").Number(s.saturationCurrentHotA);
  j.Key("over_saturation").Bool(s.overSaturation);
  if (s.note)
    j.Key("note").String(texts::NoteText(*s.note));
  else
    j.Key("note").Null();
  j.EndObject();
}

void PutGapMaking(JsonOut& j, const std::optional<GapMakingResult>& g) {
  if (!g) return j.Null();
  j.BeginObject();
  j.Key("method").Ascii(GapMakingKey(g->making));
  j.Key("total_gap_mm").Number(g->totalGapMm);
  j.Key("ground_halves").Whole(g->groundHalves);
  j.Key("grind_depth_per_half_mm").Number(g->grindDepthPerHalfMm);
  j.Key("spacer_thickness_mm").Number(g->spacerThicknessMm);
  j.Key("target_al_nh").Number(g->targetAlNH);
  j.Key("target_al_low_nh").Number(g->targetAlLowNH);
  j.Key("target_al_high_nh").Number(g->targetAlHighNH);
  j.Key("fringing_factor").Number(g->fringingFactor);
  j.Key("fringing_rule_limit_mm").Number(g->fringingRuleLimitMm);
  j.Key("gap_beyond_fringing_rule").Bool(g->gapBeyondFringingRule);
  j.Key("model_assumes_centre_leg_gap").Bool(g->modelAssumesCentreLeg);
  j.EndObject();
}

void PutCurrentLimit(JsonOut& j, const CurrentLimitResult& c) {
  j.BeginObject();
  j.Key("limit_a").Number(c.limitA);
  j.Key("saturation_current_hot_a").Number(c.saturationCurrentHotA);
  j.Key("margin").Number(c.margin);
  j.Key("required_margin").Number(kSaturationMargin);
  j.Key("flux_at_limit_t").Number(c.fluxAtLimitT);
  j.Key("operating_peak_a").Number(c.operatingPeakA);
  j.Key("below_margin").Bool(c.belowMargin);
  j.Key("saturates_at_limit").Bool(c.saturatesAtLimit);
  j.Key("limit_below_operating_peak").Bool(c.limitBelowOperatingPeak);
  j.EndObject();
}

void PutCalibratedWinding(JsonOut& j, const std::optional<CalibratedWinding>& w) {
  if (!w) return j.Null();
  j.BeginObject();
  j.Key("al_nh").Number(w->alNH);
  j.Key("turns").Number(w->turns);
  j.Key("inductance_uh").Number(w->inductanceUH);
  j.Key("peak_flux_t").Number(w->peakFluxT);
  if (w->peakFluxEnd)
    j.Key("peak_flux_supply").Ascii(SupplyKey(*w->peakFluxEnd));
  else
    j.Key("peak_flux_supply").Null();
  j.Key("saturation_current_hot_a").Number(w->saturationCurrentHotA);
  j.Key("over_flux_limit").Bool(w->overFluxLimit);
  j.Key("over_saturation").Bool(w->overSaturation);
  j.EndObject();
}

void PutCalibration(JsonOut& j, const std::optional<CalibrationResult>& c) {
  if (!c) return j.Null();
  j.BeginObject();
  j.Key("measurement").Ascii(c->kind == MeasurementKind::kInductanceAndTurns ? "inductance_and_turns" : "al");
  j.Key("measured_inductance_uh").Number(c->measuredInductanceUH);
  j.Key("test_turns").Number(c->testTurns);
  j.Key("measured_al_nh").Number(c->measuredAlNH);
  j.Key("design_al_nh").Number(c->designAlNH);
  j.Key("al_deviation_percent").Number(c->alDeviationPercent);
  j.Key("gap_solution").Ascii(GapSolutionKey(c->gapSolution));
  j.Key("effective_gap_mm").Number(c->effectiveGapMm);
  j.Key("design_gap_mm").Number(c->designGapMm);
  j.Key("ungapped_al_nh").Number(c->ungappedAlNH);
  j.Key("minimum_inductance_uh").Number(c->minimumInductanceUH);
  j.Key("winding");
  PutCalibratedWinding(j, c->winding);
  j.Key("tolerance_percent").Number(c->tolerancePercent);
  j.Key("corners").BeginArray();
  for (const CalibrationCorner& corner : c->corners) {
    j.BeginObject();
    j.Key("al").Ascii(InductanceKey(corner.corner));
    j.Key("al_nh").Number(corner.alNH);
    j.Key("turns").Number(corner.turns);
    j.Key("inductance_uh").Number(corner.inductanceUH);
    j.EndObject();
  }
  j.EndArray();
  j.Key("tolerance_winding");
  PutCalibratedWinding(j, c->toleranceWinding);
  j.Key("tolerance_low_inductance_uh").Number(c->toleranceLowInductanceUH);
  j.EndObject();
}

void PutWorstCase(JsonOut& j, const WorstCase& w, double tolerancePercent) {
  j.BeginObject();
  if (w.bindingCell) {
    j.Key("binding_corner").Whole(static_cast<long long>(*w.bindingCell));
    j.Key("binding_corner_name").String(CornerName(w.cells[*w.bindingCell], tolerancePercent));
  } else {
    j.Key("binding_corner").Null();
    j.Key("binding_corner_name").Null();
  }
  j.Key("binding_check").Ascii(CheckKey(w.bindingCheck));
  if (w.highestCurrentCell)
    j.Key("highest_current_corner").Whole(static_cast<long long>(*w.highestCurrentCell));
  else
    j.Key("highest_current_corner").Null();
  j.Key("corners").BeginArray();
  for (std::size_t i = 0; i < w.cells.size(); ++i) {
    const WorstCaseCell& cell = w.cells[i];
    j.BeginObject();
    j.Key("name").String(CornerName(cell, tolerancePercent));
    j.Key("binding").Bool(w.bindingCell && *w.bindingCell == i);
    j.Key("supply").Ascii(SupplyKey(cell.supply));
    j.Key("vin_v").Number(cell.vinV);
    j.Key("al").Ascii(InductanceKey(cell.inductanceCorner));
    j.Key("al_nh").Number(cell.alNH);
    j.Key("hot").Bool(cell.hot);
    j.Key("temperature_c").Number(cell.temperatureC);
    const std::optional<double> cellInductance = cell.inductanceUH;
    PutOperatingPoint(j, cell.point, &cellInductance);
    j.Key("peak_flux_t").Number(cell.peakFluxT);
    j.Key("saturation_flux_t").Number(cell.saturationFluxT);
    j.Key("saturation_extrapolated").Bool(cell.saturationExtrapolated);
    j.Key("flux_to_limit_ratio").Number(cell.fluxToLimitRatio);
    j.Key("flux_to_saturation_ratio").Number(cell.fluxToSaturationRatio);
    j.Key("over_flux_limit").Bool(cell.overFluxLimit);
    j.Key("over_saturation").Bool(cell.overSaturation);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

}  // namespace

void AppendAnalysisJson(const AnalysisResult& r, std::string& out) {
  JsonOut j(out);
  j.BeginObject();
  j.Key("verdict").BeginObject();
  j.Key("status").Ascii(StatusKey(r.verdict.status));
  j.Key("limit").Ascii(LimitKey(r.verdict.check));
  j.Key("text").String(texts::VerdictText(r.verdict));
  j.EndObject();
  j.Key("models").BeginObject();
  j.Key("thermal").Text(r.thermalModel);
  j.Key("ac_resistance").Text(r.acResistanceModel);
  j.EndObject();
  j.Key("options").BeginObject();
  j.Key("ambient_c").Number(r.options.ambientC);
  j.Key("al_tolerance_percent").Number(r.options.alTolerancePercent);
  j.Key("wire_grade").Whole(r.options.wireGrade);
  j.Key("max_temperature_c").Number(r.options.maxTemperatureC);
  j.Key("gap_making").Ascii(GapMakingKey(r.options.gapMaking));
  j.Key("current_limit_a").Number(r.options.currentLimitA);
  j.Key("measured_al_nh").Number(r.options.measuredAlNH);
  j.Key("measured_inductance_uh").Number(r.options.measuredInductanceUH);
  j.Key("measured_turns").Number(r.options.measuredTurns);
  j.EndObject();
  j.Key("winding");
  PutWinding(j, r.winding);
  j.Key("thermal_resistance_k_per_w").Number(r.thermalResistanceKPerW);
  j.Key("vin_min");
  PutEnd(j, r.atVinMin);
  j.Key("vin_max");
  PutEnd(j, r.atVinMax);
  j.Key("saturation");
  PutSaturation(j, r.saturation);
  j.Key("current_at_flux_limit_a").Number(r.currentAtFluxLimitA);
  j.Key("gap_making");
  PutGapMaking(j, r.gapMaking);
  j.Key("current_limit");
  PutCurrentLimit(j, r.currentLimit);
  j.Key("calibration");
  PutCalibration(j, r.calibration);
  j.Key("worst_case");
  PutWorstCase(j, r.worstCase, r.options.alTolerancePercent);
  j.Key("notes").BeginArray();
  for (const analysis::Note& note : r.notes) j.String(texts::NoteText(note));
  j.EndArray();
  j.EndObject();
}

nlohmann::ordered_json AnalysisToJson(const AnalysisResult& r) {
  std::string text;
  AppendAnalysisJson(r, text);
  return Json::parse(text);
}

}  // namespace quandel
