#include "cli/analysis_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "analysis/figures.h"
#include "texts/analysis_texts.h"
#include "texts/winding_card.h"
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
    case LimitingCheck::kWindowFill:
      return "window_fill";
    case LimitingCheck::kWindingBuild:
      return "winding_build";
    case LimitingCheck::kInductanceAtLowAl:
      return "inductance_at_low_al";
    case LimitingCheck::kRippleAtLowAl:
      return "ripple_at_low_al";
    case LimitingCheck::kCurrentDensity:
      return "current_density";
    case LimitingCheck::kGapFringing:
      return "gap_fringing";
    case LimitingCheck::kConductionMode:
      return "conduction_mode";
    case LimitingCheck::kFluxLimitAtTolerance:
      return "flux_limit_at_tolerance";
  }
  return "";
}

const char* UnknownReasonKey(UnknownReason reason) {
  switch (reason) {
    case UnknownReason::kNone:
      return "";
    case UnknownReason::kNoOperatingPoint:
      return "no_operating_point";
    case UnknownReason::kNothingChecked:
      return "nothing_checked";
    case UnknownReason::kNoTurns:
      return "no_turns";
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
      return "marginal";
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

const char* FluxAreaBasisKey(const std::optional<FluxAreaBasis>& basis) {
  if (!basis) return nullptr;
  return *basis == FluxAreaBasis::kAmin ? "amin" : "ae";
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
//
// An analysis is some 17 kB of JSON in a few thousand small pieces, so the pieces go through a cursor into
// a buffer kept from one design to the next, and reach `out` in one piece when Finish() is called.
class JsonOut {
 public:
  explicit JsonOut(std::string& out) : out_(out), buffer_(Buffer()) {
    if (buffer_.size() < kFirstSize) buffer_.resize(kFirstSize);
    begin_ = buffer_.data();
    cursor_ = begin_;
    end_ = begin_ + buffer_.size();
  }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  // Appends what was written to `out`.
  void Finish() { out_.append(begin_, static_cast<std::size_t>(cursor_ - begin_)); }

  JsonOut& Key(const char* key) {
    const std::size_t length = std::strlen(key);
    Room(length + 4);
    if (needComma_) *cursor_++ = ',';
    *cursor_++ = '"';
    std::memcpy(cursor_, key, length);
    cursor_ += length;
    *cursor_++ = '"';
    *cursor_++ = ':';
    afterKey_ = true;
    return *this;
  }
  void Null() {
    Value();
    Put("null", 4);
  }
  void Bool(bool value) {
    Value();
    if (value)
      Put("true", 4);
    else
      Put("false", 5);
  }
  void Number(double value) {
    Value();
    if (!std::isfinite(value)) return Put("null", 4);
    // An analysis gives most of its figures two to four times (the supply, each end's currents, a
    // corner's inductance), so the texts of recent numbers are kept by their bits.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    NumberText& known = Numbers()[(bits * 0x9E3779B97F4A7C15u) >> (64 - kNumberSlotBits)];
    if (known.length == 0 || known.bits != bits) {
      char* end = nlohmann::detail::to_chars(known.text, known.text + sizeof known.text, value);
      known.bits = bits;
      known.length = static_cast<unsigned char>(end - known.text);
    }
    Put(known.text, known.length);
  }
  void Number(const std::optional<double>& value) {
    if (value)
      Number(*value);
    else
      Null();
  }
  void Whole(long long value) {
    Value();
    Room(kNumberRoom);
    cursor_ = std::to_chars(cursor_, cursor_ + kNumberRoom, value).ptr;
  }
  void String(std::string_view utf8) {
    Value();
    std::string& escaped = Escaped();
    escaped.clear();
    if (IsValidUtf8(utf8))
      AppendJsonString(escaped, utf8);
    else
      escaped = Json(std::string(utf8)).dump(-1, ' ', false, Json::error_handler_t::replace);
    Put(escaped.data(), escaped.size());
  }
  // One of this file's own keys ("ccm", "vin_min"): plain ASCII, nothing to escape.
  void Ascii(const char* text) {
    Value();
    const std::size_t length = std::strlen(text);
    Room(length + 2);
    *cursor_++ = '"';
    std::memcpy(cursor_, text, length);
    cursor_ += length;
    *cursor_++ = '"';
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
  static constexpr std::size_t kFirstSize = 1 << 15;
  static constexpr std::ptrdiff_t kNumberRoom = 64;  // a double's longest JSON form is 24 bytes

  static constexpr int kNumberSlotBits = 8;

  struct NumberText {
    std::uint64_t bits = 0;
    unsigned char length = 0;  // 0: empty slot
    char text[kNumberRoom];
  };
  static std::array<NumberText, std::size_t{1} << kNumberSlotBits>& Numbers() {
    static thread_local std::array<NumberText, std::size_t{1} << kNumberSlotBits> numbers{};
    return numbers;
  }

  // The buffers, kept from one analysis to the next (a batch writes one per design).
  static std::string& Buffer() {
    static thread_local std::string buffer;
    return buffer;
  }
  static std::string& Escaped() {
    static thread_local std::string escaped;
    return escaped;
  }

  void Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - cursor_) >= bytes) return;
    const std::size_t written = static_cast<std::size_t>(cursor_ - begin_);
    buffer_.resize(std::max(buffer_.size() * 2, written + bytes));
    begin_ = buffer_.data();
    cursor_ = begin_ + written;
    end_ = begin_ + buffer_.size();
  }
  void Put(const char* bytes, std::size_t length) {
    Room(length);
    std::memcpy(cursor_, bytes, length);
    cursor_ += length;
  }
  // Before a value: a comma when it is not a member's (after its key) and follows another.
  void Value() {
    if (!afterKey_ && needComma_) Put(",", 1);
    afterKey_ = false;
    needComma_ = true;
  }
  void Open(char bracket) {
    Value();
    Put(&bracket, 1);
    needComma_ = false;
  }
  void Close(char bracket) {
    Put(&bracket, 1);
    needComma_ = true;
  }

  std::string& out_;
  std::string& buffer_;  // its whole size is room to write; what is written ends at cursor_
  char* begin_ = nullptr;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  bool needComma_ = false;
  bool afterKey_ = false;
};

// The listed figures of `part` (figures.h) in the list's order; `after(id)` writes what follows a figure in
// the JSON but is not a number (a flag, a name).
template <class Part, class After>
void PutFigures(JsonOut& j, const Part& part, After&& after) {
  for (const Figure<Part>& figure : FiguresOf<Part>()) {
    if (!figure.inJson) continue;
    j.Key(figure.key).Number(figure.value.Of(part));
    after(figure.id);
  }
}

template <class Part>
void PutFigures(JsonOut& j, const Part& part) {
  PutFigures(j, part, [](FigureId) {});
}

// The current at one operating point, as the window's table and the worst-case cells show it. A worst-case
// cell gives its own inductance (known also when its point is not), in the place of the point's.
void PutOperatingPoint(JsonOut& j, const std::optional<analysis::OperatingPoint>& p,
                       const std::optional<double>* cellInductanceUH = nullptr) {
  if (p)
    j.Key("mode").Ascii(ModeKey(p->mode));
  else
    j.Key("mode").Null();
  for (const Figure<analysis::OperatingPoint>& figure : kPointFigures) {
    if (!figure.inJson) continue;
    if (figure.id == FigureId::kPointInductance && cellInductanceUH != nullptr)
      j.Key(figure.key).Number(*cellInductanceUH);
    else if (p)
      j.Key(figure.key).Number(figure.value.Of(*p));
    else
      j.Key(figure.key).Null();
  }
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
void PutCoreLoss(JsonOut& j, const std::optional<CoreLossFigure>& f) {
  if (!f) return j.Null();
  j.BeginObject();
  j.Key("model").Ascii(CoreLossModelKey(f->model));
  j.Key("source").Text(f->model == CoreLossModel::kFitted ? kFittedLossSourceName : nullptr);
  j.Key("measured").Bool(f->model == CoreLossModel::kFitted);
  j.Key("loss_w").Number(f->lossW);
  j.Key("model_temperature_c").Number(f->modelTemperatureC);
  j.Key("temperature_clamped").Bool(f->temperatureClamped);
  j.Key("outside_fitted_range").Bool(f->fittedOutOfRange);
  j.Key("table_loss_w").Number(f->tableLossW);
  j.Key("models_differ").Bool(f->ModelsDiffer());
  j.Key("flux_swing_t").Number(f->fluxSwingT);
  j.Key("dc_bias_a_per_m").Number(f->dcBiasAPerM);
  j.EndObject();
}

void PutSupplyPoints(JsonOut& j, const SupplyScan& scan) {
  j.BeginArray();
  for (const ScanPoint& p : scan.points) {
    const analysis::OperatingPoint* o = p.operatingPoint ? &*p.operatingPoint : nullptr;
    j.BeginObject();
    j.Key("vin_v").Number(p.vinV);
    j.Key("supply_end").Bool(p.supplyEnd);
    if (o)
      j.Key("mode").Ascii(ModeKey(o->mode));
    else
      j.Key("mode").Null();
    j.Key("ripple_percent").Number(o ? std::optional<double>(o->ripplePercent) : std::nullopt);
    j.Key("peak_current_a").Number(o ? std::optional<double>(o->peakA) : std::nullopt);
    j.Key("rms_current_a").Number(o ? std::optional<double>(o->rmsA) : std::nullopt);
    j.Key("peak_flux_t").Number(p.peakFluxT);
    j.Key("core_loss_w").Number(p.coreLoss ? std::optional<double>(p.coreLoss->lossW) : std::nullopt);
    j.Key("core_loss");
    PutCoreLoss(j, p.coreLoss);
    j.Key("temperature_c").Number(p.temperatureC);
    j.EndObject();
  }
  j.EndArray();
}

void PutIndex(JsonOut& j, const std::optional<std::size_t>& i) {
  if (i)
    j.Whole(static_cast<long long>(*i));
  else
    j.Null();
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
  j.Key("core_loss");
  PutCoreLoss(j, e.coreLoss);
  j.Key("waveform");
  PutWaveform(j, e.waveform);
  j.EndObject();
}

void PutWinding(JsonOut& j, const WindingResult& w) {
  j.BeginObject();
  PutFigures(j, w, [&](FigureId id) {
    if (id == FigureId::kWireOuterDiameter) j.Key("wire_beyond_table").Bool(w.wireBeyondTable);
    if (id == FigureId::kWindowWidth) {
      j.Key("window_from_bobbin").Bool(w.windowFromBobbin);
      if (w.bobbinName.empty())
        j.Key("bobbin").Null();
      else
        j.Key("bobbin").String(w.bobbinName);
    }
    if (id == FigureId::kBuild) j.Key("build_exceeds_window").Bool(w.buildExceedsWindow);
    if (id == FigureId::kCopperMass) {
      j.Key("turns_by_layer").BeginArray();
      for (int turns : w.turnsByLayer) j.Whole(turns);
      j.EndArray();
    }
    if (id == FigureId::kMeanTurnLength) {
      j.Key("turn_length_basis").Text(BasisKey(w.turnLengthBasis));
      j.Key("tube_wall_known").Bool(w.tubeWallKnown);
      j.Key("turn_over_bobbin_tube").Bool(w.overBobbinTube);
    }
  });
  j.EndObject();
}

void PutSaturation(JsonOut& j, const SaturationResult& s) {
  j.BeginObject();
  j.Key("material").String(MaterialKey(s.material));
  j.Key("data_known").Bool(s.dataKnown);
  j.Key("data_confirmed").Bool(s.dataConfirmed);
  j.Key("source").String(texts::SaturationSourceText(s));
  PutFigures(j, s, [&](FigureId id) {
    if (id == FigureId::kSaturationHot) j.Key("hot_extrapolated").Bool(s.hotExtrapolated);
    if (id == FigureId::kFluxArea) j.Key("flux_area_basis").Text(FluxAreaBasisKey(s.fluxAreaBasis));
  });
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
  PutFigures(j, *g, [&](FigureId id) {
    if (id == FigureId::kTotalGap) j.Key("ground_halves").Whole(g->groundHalves);
  });
  j.Key("gap_beyond_fringing_rule").Bool(g->gapBeyondFringingRule);
  j.Key("model_assumes_centre_leg_gap").Bool(g->modelAssumesCentreLeg);
  j.EndObject();
}

void PutCurrentLimit(JsonOut& j, const CurrentLimitResult& c) {
  j.BeginObject();
  PutFigures(j, c, [&](FigureId id) {
    if (id == FigureId::kLimitMargin) j.Key("required_margin").Number(kSaturationMargin);
  });
  j.Key("below_margin").Bool(c.belowMargin);
  j.Key("saturates_at_limit").Bool(c.saturatesAtLimit);
  j.Key("limit_below_operating_peak").Bool(c.limitBelowOperatingPeak);
  j.EndObject();
}

void PutCalibratedWinding(JsonOut& j, const std::optional<CalibratedWinding>& w) {
  if (!w) return j.Null();
  j.BeginObject();
  PutFigures(j, *w, [&](FigureId id) {
    if (id != FigureId::kCalibratedPeakFlux) return;
    if (w->peakFluxEnd)
      j.Key("peak_flux_supply").Ascii(SupplyKey(*w->peakFluxEnd));
    else
      j.Key("peak_flux_supply").Null();
  });
  j.Key("over_flux_limit").Bool(w->overFluxLimit);
  j.Key("over_saturation").Bool(w->overSaturation);
  j.EndObject();
}

void PutCalibration(JsonOut& j, const std::optional<CalibrationResult>& c) {
  if (!c) return j.Null();
  j.BeginObject();
  j.Key("measurement").Ascii(c->kind == MeasurementKind::kInductanceAndTurns ? "inductance_and_turns" : "al");
  PutFigures(j, *c, [&](FigureId id) {
    if (id == FigureId::kAlDeviation) j.Key("gap_solution").Ascii(GapSolutionKey(c->gapSolution));
    if (id == FigureId::kMinimumInductance) {
      j.Key("winding");
      PutCalibratedWinding(j, c->winding);
    }
    if (id == FigureId::kCalibrationTolerance) {
      j.Key("corners").BeginArray();
      for (const CalibrationCorner& corner : c->corners) {
        j.BeginObject();
        j.Key("al").Ascii(InductanceKey(corner.corner));
        PutFigures(j, corner);
        j.EndObject();
      }
      j.EndArray();
      j.Key("tolerance_winding");
      PutCalibratedWinding(j, c->toleranceWinding);
    }
  });
  j.EndObject();
}

void PutWorstCase(JsonOut& j, const WorstCase& w, const SupplyScan& scan, double tolerancePercent) {
  j.BeginObject();
  std::string bindingName;
  if (w.bindingCell) {
    bindingName = CornerName(w.cells[*w.bindingCell], tolerancePercent);
    j.Key("binding_corner").Whole(static_cast<long long>(*w.bindingCell));
    j.Key("binding_corner_name").String(bindingName);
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
    const bool binding = w.bindingCell && *w.bindingCell == i;
    j.Key("name").String(binding ? bindingName : CornerName(cell, tolerancePercent));
    j.Key("binding").Bool(binding);
    j.Key("supply").Ascii(SupplyKey(cell.supply));
    // The corner's inductance takes the operating point's inductance_uh place, also when the point is unknown.
    const std::optional<double> cellInductance = FigureValue(cell, FigureId::kCellInductance);
    for (const Figure<WorstCaseCell>& figure : kCellFigures) {
      if (!figure.inJson || figure.id == FigureId::kCellInductance) continue;
      j.Key(figure.key).Number(figure.value.Of(cell));
      if (figure.id == FigureId::kCellVin) j.Key("al").Ascii(InductanceKey(cell.inductanceCorner));
      if (figure.id == FigureId::kCellAl) j.Key("hot").Bool(cell.hot);
      if (figure.id == FigureId::kCellTemperature) PutOperatingPoint(j, cell.point, &cellInductance);
      if (figure.id == FigureId::kCellSaturationFlux) j.Key("saturation_extrapolated").Bool(cell.saturationExtrapolated);
    }
    j.Key("over_flux_limit").Bool(cell.overFluxLimit);
    j.Key("over_saturation").Bool(cell.overSaturation);
    j.EndObject();
  }
  j.EndArray();
  j.Key("supply_points");
  PutSupplyPoints(j, scan);
  j.Key("highest_ripple_point");
  PutIndex(j, scan.highestRipple);
  j.Key("highest_peak_flux_point");
  PutIndex(j, scan.highestPeakFlux);
  j.Key("highest_core_loss_point");
  PutIndex(j, scan.highestCoreLoss);
  j.Key("hottest_point");
  PutIndex(j, scan.hottest);
  j.EndObject();
}
// The bill of materials: the items to order and check, gathered from the winding, the gap and the card.
void PutBillOfMaterials(JsonOut& j, const AnalysisResult& r) {
  const BillOfMaterials& bom = r.bom;
  const WindingResult& w = r.winding;
  auto name = [&j](const char* key, const std::string& text) {
    if (text.empty())
      j.Key(key).Null();
    else
      j.Key(key).String(text);
  };
  j.BeginObject();
  j.Key("core").BeginObject();
  name("name", bom.coreName);
  name("standard_shape", bom.shapeName);
  j.Key("material").String(MaterialKey(bom.material));
  j.EndObject();
  j.Key("gap").BeginObject();
  if (r.gapMaking) {
    const GapMakingResult& g = *r.gapMaking;
    j.Key("method").Ascii(GapMakingKey(g.making));
    j.Key("total_gap_mm").Number(g.totalGapMm);
    j.Key("grind_depth_per_half_mm").Number(g.grindDepthPerHalfMm);
    j.Key("spacer_thickness_mm").Number(g.spacerThicknessMm);
    j.Key("target_al_nh").Number(g.targetAlNH);
    j.Key("target_al_low_nh").Number(g.targetAlLowNH);
    j.Key("target_al_high_nh").Number(g.targetAlHighNH);
  }
  j.EndObject();
  name("bobbin", bom.bobbinName);
  j.Key("wire").BeginObject();
  j.Key("diameter_mm").Number(w.standardWireDiameterMm);
  j.Key("awg").Number(w.wireAwg);
  j.Key("awg_diameter_mm").Number(w.wireAwgDiameterMm);
  j.Key("grade").Whole(r.options.wireGrade);
  j.Key("strands").Number(w.strands);
  j.Key("length_m").Number(w.wireLengthM);
  j.Key("lead_length_mm").Number(r.options.leadLengthMm);
  j.EndObject();
  PutFigures(j, bom, [&](FigureId id) {
    if (id != FigureId::kBomTurns) return;
    j.Key("layers").Number(w.layers);
    j.Key("turns_by_layer").BeginArray();
    for (int turns : w.turnsByLayer) j.Whole(turns);
    j.EndArray();
    j.Key("laid_out").Bool(!w.turnsByLayer.empty());
    j.Key("layer_insulation").BeginObject();
    j.Key("needed").Bool(bom.insulation.needed);
    j.Key("single_layer").Bool(bom.insulation.singleLayer);
    PutFigures(j, bom.insulation);
    j.Key("safety_factor").Number(kLayerInsulationSafetyFactor);
    j.Key("rule").String(texts::InsulationRuleText(r));
    j.EndObject();
  });
  j.EndObject();
}

// Why there is no verdict (null when there is one), and every finding: its check, status, the figure and its
// limit, where it is (a worst-case corner or a point of the supply range) and its text.
void PutVerdictFindings(JsonOut& j, const Verdict& v) {
  j.Key("reason");
  if (v.unknownReason == UnknownReason::kNone)
    j.Null();
  else
    j.Ascii(UnknownReasonKey(v.unknownReason));
  j.Key("findings").BeginArray();
  for (const Finding& f : v.findings) {
    j.BeginObject();
    j.Key("check").Ascii(LimitKey(f.check));
    j.Key("status").Ascii(StatusKey(f.status));
    j.Key("value").Number(f.value);
    j.Key("limit").Number(f.limit);
    j.Key("where");
    if (!f.corner && !f.vinV) {
      j.Null();
    } else {
      j.BeginObject();
      // A worst-case corner names its supply end; a finding at AL - tolerance alone names only the AL.
      const bool supplyEnd = f.corner && f.corner->vinV;
      j.Key("supply");
      if (supplyEnd)
        j.Ascii(SupplyKey(f.corner->supply));
      else
        j.Null();
      j.Key("vin_v").Number(supplyEnd ? f.corner->vinV : f.vinV);
      j.Key("al");
      if (f.corner)
        j.Ascii(InductanceKey(f.corner->inductance));
      else
        j.Null();
      j.Key("temperature_c").Number(f.corner && f.corner->withTemperature ? f.corner->temperatureC : std::nullopt);
      j.EndObject();
    }
    j.Key("text").String(texts::FindingText(f));
    j.EndObject();
  }
  j.EndArray();
}

}  // namespace

void AppendAnalysisJson(const AnalysisResult& r, std::string& out) {
  JsonOut j(out);
  j.BeginObject();
  j.Key("verdict").BeginObject();
  j.Key("status").Ascii(StatusKey(r.verdict.status));
  j.Key("limit").Ascii(LimitKey(r.verdict.check));
  j.Key("text").String(texts::VerdictText(r.verdict));
  PutVerdictFindings(j, r.verdict);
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
  j.Key("lead_length_mm").Number(r.options.leadLengthMm);
  j.EndObject();
  j.Key("winding");
  PutWinding(j, r.winding);
  PutFigures(j, r, [&](FigureId id) {
    if (id != FigureId::kThermalResistance) return;
    j.Key("vin_min");
    PutEnd(j, r.atVinMin);
    j.Key("vin_max");
    PutEnd(j, r.atVinMax);
    j.Key("saturation");
    PutSaturation(j, r.saturation);
  });
  j.Key("gap_making");
  PutGapMaking(j, r.gapMaking);
  j.Key("bom");
  PutBillOfMaterials(j, r);
  j.Key("current_limit");
  PutCurrentLimit(j, r.currentLimit);
  j.Key("calibration");
  PutCalibration(j, r.calibration);
  j.Key("worst_case");
  PutWorstCase(j, r.worstCase, r.supplyScan, r.options.alTolerancePercent);
  j.Key("notes").BeginArray();
  for (const analysis::Note& note : r.notes) j.String(texts::NoteText(note));
  j.EndArray();
  j.EndObject();
  j.Finish();
}

nlohmann::ordered_json AnalysisToJson(const AnalysisResult& r) {
  std::string text;
  AppendAnalysisJson(r, text);
  return Json::parse(text);
}

}  // namespace quandel
