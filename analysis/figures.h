// The analysis's figures, declared once: key (as in the JSON), unit, the decimals the user reads it with,
// and where it sits in the result. The figures at one end of the supply range are kEndFigures; the others
// one list for each part of the result they sit in (the winding, the saturation check, how the gap is made,
// ...), in the order the JSON lists them. The window's rows, the report, the command line's text and JSON
// and the tests' finite-number check read the figures through these lists; their labels are the texts
// layer's (texts/analysis_texts.h, keyed by the ids).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/decimal_text.h"

namespace quandel::analysis {

enum class EndFigureId {
  kCoreLoss,
  kCopperDcLoss,
  kCopperAcLoss,
  kCopperLoss,
  kTotalLoss,
  kCopperTemperature,
  kWindingResistance,
  kSkinDepth,
  kDowellPhi,
  kFundamentalAcFactor,
  kEffectiveAcFactor,
  kHarmonicsSummed,
  kTemperatureRise,
  kTemperature,
  kCurrentDensity,
};

struct EndFigure {
  EndFigureId id;
  const char* key;
  const char* unit;
  int decimals;
  std::optional<double> SupplyEndResult::*value;
  bool inJson;  // the JSON form lists it (the current density came later and stays out of it)
};

inline constexpr EndFigure kEndFigures[] = {
    {EndFigureId::kCoreLoss, "core_loss_w", "W", 3, &SupplyEndResult::coreLossW, true},
    {EndFigureId::kCopperDcLoss, "copper_dc_loss_w", "W", 3, &SupplyEndResult::copperDcLossW, true},
    {EndFigureId::kCopperAcLoss, "copper_ac_loss_w", "W", 3, &SupplyEndResult::copperAcLossW, true},
    {EndFigureId::kCopperLoss, "copper_loss_w", "W", 3, &SupplyEndResult::copperLossW, true},
    {EndFigureId::kTotalLoss, "total_loss_w", "W", 3, &SupplyEndResult::totalLossW, true},
    {EndFigureId::kCopperTemperature, "copper_temperature_c", "degC", 0, &SupplyEndResult::copperTemperatureC, true},
    {EndFigureId::kWindingResistance, "winding_resistance_mohm", "mOhm", 3, &SupplyEndResult::windingResistanceMohm,
     true},
    {EndFigureId::kSkinDepth, "skin_depth_mm", "mm", 3, &SupplyEndResult::skinDepthMm, true},
    {EndFigureId::kDowellPhi, "dowell_phi", "", 2, &SupplyEndResult::dowellPhi, true},
    {EndFigureId::kFundamentalAcFactor, "fundamental_ac_factor", "", 2, &SupplyEndResult::fundamentalAcFactor, true},
    {EndFigureId::kEffectiveAcFactor, "effective_ac_factor", "", 2, &SupplyEndResult::effectiveAcFactor, true},
    {EndFigureId::kHarmonicsSummed, "harmonics_summed", "", 0, &SupplyEndResult::harmonicsSummed, true},
    {EndFigureId::kTemperatureRise, "temperature_rise_k", "K", 1, &SupplyEndResult::temperatureRiseK, true},
    {EndFigureId::kTemperature, "temperature_c", "degC", 0, &SupplyEndResult::temperatureC, true},
    {EndFigureId::kCurrentDensity, "current_density_a_per_mm2", "A/mm2", 3, &SupplyEndResult::currentDensityAPerMm2,
     false},
};

// The list is in the order of the ids, so that an id finds its figure directly.
constexpr bool InIdOrder() {
  int i = 0;
  for (const EndFigure& figure : kEndFigures)
    if (static_cast<int>(figure.id) != i++) return false;
  return i == static_cast<int>(EndFigureId::kCurrentDensity) + 1;
}
static_assert(InIdOrder(), "kEndFigures must list every EndFigureId once, in order");

constexpr const EndFigure& EndFigureOf(EndFigureId id) { return kEndFigures[static_cast<int>(id)]; }

// The figure at `end`, empty when not known.
inline const std::optional<double>& EndValue(const SupplyEndResult& end, EndFigureId id) {
  return end.*EndFigureOf(id).value;
}

// The figure at `end` with its decimals ("0.212", decimal_text.h's FormatFigure); "—" when not known.
inline std::string EndFigureText(const SupplyEndResult& end, EndFigureId id) {
  return FormatFigure(EndValue(end, id), EndFigureOf(id).decimals);
}

// Every other figure of the analysis.
enum class FigureId {
  // The result as a whole (AnalysisResult).
  kThermalResistance,
  kCurrentAtFluxLimit,
  kSpacerPerLeg,
  // The winding (WindingResult).
  kStandardWireDiameter,
  kWireOuterDiameter,
  kWindingHeight,
  kWindowWidth,
  kStrands,
  kConductorsPerLayer,
  kTurnsPerLayer,
  kLayers,
  kBuild,
  kMeanTurnLength,
  kTubeWidth,
  kResistance20,
  kWireAwg,
  kWireAwgDiameter,
  kWireLength,
  kCopperMass,
  // The saturation check (SaturationResult).
  kSaturation25,
  kSaturation100,
  kHotTemperature,
  kSaturationHot,
  kFluxArea,
  kPeakFluxHot,
  kAllowedFluxHot,
  kFluxToSaturationRatio,
  kSaturationCurrentHot,
  // How the gap is made (GapMakingResult).
  kTotalGap,
  kGrindDepthPerHalf,
  kSpacerThickness,
  kTargetAl,
  kTargetAlLow,
  kTargetAlHigh,
  kFringingFactor,
  kFringingRuleLimit,
  // The controller's current limit (CurrentLimitResult).
  kCurrentLimit,
  kLimitSaturationCurrentHot,
  kLimitMargin,
  kFluxAtLimit,
  kOperatingPeak,
  // The calibration from a measurement (CalibrationResult).
  kMeasuredInductance,
  kTestTurns,
  kMeasuredAl,
  kDesignAl,
  kAlDeviation,
  kEffectiveGap,
  kDesignGap,
  kUngappedAl,
  kMinimumInductance,
  kCalibrationTolerance,
  kToleranceLowInductance,
  // A winding on the measured set (CalibratedWinding).
  kCalibratedAl,
  kCalibratedTurns,
  kCalibratedInductance,
  kCalibratedPeakFlux,
  kCalibratedSaturationCurrentHot,
  // One AL corner of the calibration (CalibrationCorner).
  kCornerAl,
  kCornerTurns,
  kCornerInductance,
  // One corner of the worst case (WorstCaseCell).
  kCellVin,
  kCellAl,
  kCellTemperature,
  kCellInductance,
  kCellPeakFlux,
  kCellPeakFluxSaturationArea,
  kCellSaturationFlux,
  kCellFluxToLimitRatio,
  kCellFluxToSaturationRatio,
  // The current at one operating point (OperatingPoint), at a supply end or a worst-case corner.
  kPointVin,
  kPointInductance,
  kPointPeriod,
  kPointRiseTime,
  kPointFallTime,
  kPointRestTime,
  kPointRiseSlope,
  kPointFallSlope,
  kPointPeak,
  kPointValley,
  kPointSwing,
  kPointRipple,
  kPointMean,
  kPointRms,
  kPointAcRms,
  kPointInputCurrent,
  kPointSwitchDrop,
  // The insulation between layers (LayerInsulation).
  kWindingVoltage,
  kTurnVoltage,
  kLayerVoltage,
  kEnamelBreakdown,
  kAllowedLayerVoltage,
  // The bill of materials (BillOfMaterials).
  kBomTurns,
  kCheckInductance,
  kCheckInductanceLow,
  kCheckInductanceHigh,
  kTestCurrent,
  kCheckResistance20,
};
inline constexpr int kFigureIdCount = static_cast<int>(FigureId::kCheckResistance20) + 1;

// Where a figure sits in its part of the result: a member that may be empty, or one that is always there.
// Not explicit, so that a list's entry names the member alone.
template <class Part>
class FigureMember {
 public:
  constexpr FigureMember(std::optional<double> Part::*member) : optional_(member) {}
  constexpr FigureMember(double Part::*member) : plain_(member) {}
  std::optional<double> Of(const Part& part) const {
    if (optional_ != nullptr) return part.*optional_;
    return part.*plain_;
  }

 private:
  std::optional<double> Part::*optional_ = nullptr;
  double Part::*plain_ = nullptr;
};

template <class Part>
struct Figure {
  FigureId id;
  const char* key;   // as in the JSON
  const char* unit;
  int decimals;
  FigureMember<Part> value;
  bool inJson = true;  // the JSON form lists it
};

inline constexpr Figure<AnalysisResult> kResultFigures[] = {
    {FigureId::kThermalResistance, "thermal_resistance_k_per_w", "K/W", 1, &AnalysisResult::thermalResistanceKPerW},
    {FigureId::kCurrentAtFluxLimit, "current_at_flux_limit_a", "A", 2, &AnalysisResult::currentAtFluxLimitA},
    {FigureId::kSpacerPerLeg, "spacer_per_leg_mm", "mm", 3, &AnalysisResult::spacerPerLegMm, false},
};

inline constexpr Figure<WindingResult> kWindingFigures[] = {
    {FigureId::kStandardWireDiameter, "wire_standard_diameter_mm", "mm", 3, &WindingResult::standardWireDiameterMm},
    {FigureId::kWireOuterDiameter, "wire_outer_diameter_mm", "mm", 3, &WindingResult::wireOuterDiameterMm},
    {FigureId::kWindingHeight, "winding_height_mm", "mm", 2, &WindingResult::windingHeightMm},
    {FigureId::kWindowWidth, "window_width_mm", "mm", 2, &WindingResult::windowWidthMm},
    {FigureId::kStrands, "strands", "", 0, &WindingResult::strands},
    {FigureId::kConductorsPerLayer, "conductors_per_layer", "", 0, &WindingResult::conductorsPerLayer},
    {FigureId::kTurnsPerLayer, "turns_per_layer", "", 2, &WindingResult::turnsPerLayer},
    {FigureId::kLayers, "layers", "", 0, &WindingResult::layers},
    {FigureId::kBuild, "build_mm", "mm", 2, &WindingResult::buildMm},
    {FigureId::kMeanTurnLength, "mean_turn_length_mm", "mm", 1, &WindingResult::meanTurnLengthMm},
    {FigureId::kTubeWidth, "tube_width_mm", "mm", 1, &WindingResult::tubeWidthMm},
    {FigureId::kResistance20, "winding_resistance_20c_mohm", "mOhm", 3, &WindingResult::resistance20Mohm},
    {FigureId::kWireAwg, "wire_awg", "", 0, &WindingResult::wireAwg},
    {FigureId::kWireAwgDiameter, "wire_awg_diameter_mm", "mm", 3, &WindingResult::wireAwgDiameterMm},
    {FigureId::kWireLength, "wire_length_m", "m", 2, &WindingResult::wireLengthM},
    {FigureId::kCopperMass, "copper_mass_g", "g", 1, &WindingResult::copperMassG},
};

inline constexpr Figure<SaturationResult> kSaturationFigures[] = {
    {FigureId::kSaturation25, "saturation_25c_t", "T", 3, &SaturationResult::saturation25T},
    {FigureId::kSaturation100, "saturation_100c_t", "T", 3, &SaturationResult::saturation100T},
    {FigureId::kHotTemperature, "hot_temperature_c", "degC", 0, &SaturationResult::hotTemperatureC},
    {FigureId::kSaturationHot, "saturation_hot_t", "T", 3, &SaturationResult::saturationHotT},
    {FigureId::kFluxArea, "flux_area_mm2", "mm2", 1, &SaturationResult::fluxAreaMm2},
    {FigureId::kPeakFluxHot, "peak_flux_hot_t", "T", 3, &SaturationResult::peakFluxHotT},
    {FigureId::kAllowedFluxHot, "allowed_flux_hot_t", "T", 3, &SaturationResult::allowedFluxHotT},
    {FigureId::kFluxToSaturationRatio, "flux_to_saturation_ratio", "", 2, &SaturationResult::fluxToSaturationRatio},
    {FigureId::kSaturationCurrentHot, "saturation_current_hot_a", "A", 2, &SaturationResult::saturationCurrentHotA},
};

inline constexpr Figure<GapMakingResult> kGapMakingFigures[] = {
    {FigureId::kTotalGap, "total_gap_mm", "mm", 3, &GapMakingResult::totalGapMm},
    {FigureId::kGrindDepthPerHalf, "grind_depth_per_half_mm", "mm", 3, &GapMakingResult::grindDepthPerHalfMm},
    {FigureId::kSpacerThickness, "spacer_thickness_mm", "mm", 3, &GapMakingResult::spacerThicknessMm},
    {FigureId::kTargetAl, "target_al_nh", "nH", 1, &GapMakingResult::targetAlNH},
    {FigureId::kTargetAlLow, "target_al_low_nh", "nH", 1, &GapMakingResult::targetAlLowNH},
    {FigureId::kTargetAlHigh, "target_al_high_nh", "nH", 1, &GapMakingResult::targetAlHighNH},
    {FigureId::kFringingFactor, "fringing_factor", "", 3, &GapMakingResult::fringingFactor},
    {FigureId::kFringingRuleLimit, "fringing_rule_limit_mm", "mm", 3, &GapMakingResult::fringingRuleLimitMm},
};

inline constexpr Figure<CurrentLimitResult> kCurrentLimitFigures[] = {
    {FigureId::kCurrentLimit, "limit_a", "A", 2, &CurrentLimitResult::limitA},
    {FigureId::kLimitSaturationCurrentHot, "saturation_current_hot_a", "A", 2,
     &CurrentLimitResult::saturationCurrentHotA},
    {FigureId::kLimitMargin, "margin", "", 2, &CurrentLimitResult::margin},
    {FigureId::kFluxAtLimit, "flux_at_limit_t", "T", 3, &CurrentLimitResult::fluxAtLimitT},
    {FigureId::kOperatingPeak, "operating_peak_a", "A", 2, &CurrentLimitResult::operatingPeakA},
};

inline constexpr Figure<CalibrationResult> kCalibrationFigures[] = {
    {FigureId::kMeasuredInductance, "measured_inductance_uh", "uH", 3, &CalibrationResult::measuredInductanceUH},
    {FigureId::kTestTurns, "test_turns", "", 0, &CalibrationResult::testTurns},
    {FigureId::kMeasuredAl, "measured_al_nh", "nH", 1, &CalibrationResult::measuredAlNH},
    {FigureId::kDesignAl, "design_al_nh", "nH", 1, &CalibrationResult::designAlNH},
    {FigureId::kAlDeviation, "al_deviation_percent", "%", 1, &CalibrationResult::alDeviationPercent},
    {FigureId::kEffectiveGap, "effective_gap_mm", "mm", 3, &CalibrationResult::effectiveGapMm},
    {FigureId::kDesignGap, "design_gap_mm", "mm", 3, &CalibrationResult::designGapMm},
    {FigureId::kUngappedAl, "ungapped_al_nh", "nH", 1, &CalibrationResult::ungappedAlNH},
    {FigureId::kMinimumInductance, "minimum_inductance_uh", "uH", 3, &CalibrationResult::minimumInductanceUH},
    {FigureId::kCalibrationTolerance, "tolerance_percent", "%", 1, &CalibrationResult::tolerancePercent},
    {FigureId::kToleranceLowInductance, "tolerance_low_inductance_uh", "uH", 3,
     &CalibrationResult::toleranceLowInductanceUH},
};

inline constexpr Figure<CalibratedWinding> kCalibratedWindingFigures[] = {
    {FigureId::kCalibratedAl, "al_nh", "nH", 1, &CalibratedWinding::alNH},
    {FigureId::kCalibratedTurns, "turns", "", 0, &CalibratedWinding::turns},
    {FigureId::kCalibratedInductance, "inductance_uh", "uH", 3, &CalibratedWinding::inductanceUH},
    {FigureId::kCalibratedPeakFlux, "peak_flux_t", "T", 3, &CalibratedWinding::peakFluxT},
    {FigureId::kCalibratedSaturationCurrentHot, "saturation_current_hot_a", "A", 2,
     &CalibratedWinding::saturationCurrentHotA},
};

inline constexpr Figure<CalibrationCorner> kCalibrationCornerFigures[] = {
    {FigureId::kCornerAl, "al_nh", "nH", 1, &CalibrationCorner::alNH},
    {FigureId::kCornerTurns, "turns", "", 0, &CalibrationCorner::turns},
    {FigureId::kCornerInductance, "inductance_uh", "uH", 3, &CalibrationCorner::inductanceUH},
};

inline constexpr Figure<WorstCaseCell> kCellFigures[] = {
    {FigureId::kCellVin, "vin_v", "V", 1, &WorstCaseCell::vinV},
    {FigureId::kCellAl, "al_nh", "nH", 1, &WorstCaseCell::alNH},
    {FigureId::kCellTemperature, "temperature_c", "degC", 0, &WorstCaseCell::temperatureC},
    {FigureId::kCellInductance, "inductance_uh", "uH", 3, &WorstCaseCell::inductanceUH},
    {FigureId::kCellPeakFlux, "peak_flux_t", "T", 3, &WorstCaseCell::peakFluxT},
    {FigureId::kCellPeakFluxSaturationArea, "peak_flux_saturation_area_t", "T", 3,
     &WorstCaseCell::peakFluxSaturationAreaT},
    {FigureId::kCellSaturationFlux, "saturation_flux_t", "T", 3, &WorstCaseCell::saturationFluxT},
    {FigureId::kCellFluxToLimitRatio, "flux_to_limit_ratio", "", 2, &WorstCaseCell::fluxToLimitRatio},
    {FigureId::kCellFluxToSaturationRatio, "flux_to_saturation_ratio", "", 2, &WorstCaseCell::fluxToSaturationRatio},
};

inline constexpr Figure<OperatingPoint> kPointFigures[] = {
    {FigureId::kPointVin, "vin_v", "V", 1, &OperatingPoint::vinV, false},
    {FigureId::kPointInductance, "inductance_uh", "uH", 3, &OperatingPoint::inductanceUH},
    {FigureId::kPointPeriod, "period_us", "us", 3, &OperatingPoint::periodUs},
    {FigureId::kPointRiseTime, "rise_time_us", "us", 3, &OperatingPoint::riseTimeUs},
    {FigureId::kPointFallTime, "fall_time_us", "us", 3, &OperatingPoint::fallTimeUs},
    {FigureId::kPointRestTime, "rest_time_us", "us", 3, &OperatingPoint::restTimeUs, false},
    {FigureId::kPointRiseSlope, "rise_slope_a_per_us", "A/us", 3, &OperatingPoint::riseSlopeAPerUs, false},
    {FigureId::kPointFallSlope, "fall_slope_a_per_us", "A/us", 3, &OperatingPoint::fallSlopeAPerUs, false},
    {FigureId::kPointPeak, "peak_current_a", "A", 2, &OperatingPoint::peakA},
    {FigureId::kPointValley, "valley_current_a", "A", 2, &OperatingPoint::valleyA},
    {FigureId::kPointSwing, "ripple_current_a", "A", 3, &OperatingPoint::swingA},
    {FigureId::kPointRipple, "ripple_percent", "%", 1, &OperatingPoint::ripplePercent},
    {FigureId::kPointMean, "mean_current_a", "A", 3, &OperatingPoint::meanA},
    {FigureId::kPointRms, "rms_current_a", "A", 2, &OperatingPoint::rmsA},
    {FigureId::kPointAcRms, "ac_rms_current_a", "A", 3, &OperatingPoint::acRmsA},
    {FigureId::kPointInputCurrent, "input_current_a", "A", 3, &OperatingPoint::inputCurrentA},
    {FigureId::kPointSwitchDrop, "switch_drop_v", "V", 3, &OperatingPoint::switchDropV},
};

inline constexpr Figure<LayerInsulation> kInsulationFigures[] = {
    {FigureId::kWindingVoltage, "winding_voltage_v", "V", 1, &LayerInsulation::windingVoltageV},
    {FigureId::kTurnVoltage, "turn_voltage_v", "V", 3, &LayerInsulation::turnVoltageV},
    {FigureId::kLayerVoltage, "layer_voltage_v", "V", 1, &LayerInsulation::layerVoltageV},
    {FigureId::kEnamelBreakdown, "enamel_breakdown_v", "V", 0, &LayerInsulation::breakdownV},
    {FigureId::kAllowedLayerVoltage, "allowed_layer_voltage_v", "V", 0, &LayerInsulation::allowedV},
};

inline constexpr Figure<BillOfMaterials> kBomFigures[] = {
    {FigureId::kBomTurns, "turns", "", 0, &BillOfMaterials::turns},
    {FigureId::kCheckInductance, "inductance_uh", "uH", 2, &BillOfMaterials::inductanceUH},
    {FigureId::kCheckInductanceLow, "inductance_low_uh", "uH", 2, &BillOfMaterials::inductanceLowUH},
    {FigureId::kCheckInductanceHigh, "inductance_high_uh", "uH", 2, &BillOfMaterials::inductanceHighUH},
    {FigureId::kTestCurrent, "test_current_a", "A", 2, &BillOfMaterials::testCurrentA},
    {FigureId::kCheckResistance20, "resistance_20c_mohm", "mOhm", 3, &BillOfMaterials::resistance20Mohm},
};

// A part's list, for the look-ups below.
template <class Part>
struct FigureList {
  const Figure<Part>* first;
  std::size_t count;
  constexpr const Figure<Part>* begin() const { return first; }
  constexpr const Figure<Part>* end() const { return first + count; }
};

template <class Part, std::size_t N>
constexpr FigureList<Part> ListOf(const Figure<Part> (&figures)[N]) {
  return {figures, N};
}

template <class Part>
constexpr FigureList<Part> FiguresOf();
template <>
constexpr FigureList<AnalysisResult> FiguresOf() { return ListOf(kResultFigures); }
template <>
constexpr FigureList<WindingResult> FiguresOf() { return ListOf(kWindingFigures); }
template <>
constexpr FigureList<SaturationResult> FiguresOf() { return ListOf(kSaturationFigures); }
template <>
constexpr FigureList<GapMakingResult> FiguresOf() { return ListOf(kGapMakingFigures); }
template <>
constexpr FigureList<CurrentLimitResult> FiguresOf() { return ListOf(kCurrentLimitFigures); }
template <>
constexpr FigureList<CalibrationResult> FiguresOf() { return ListOf(kCalibrationFigures); }
template <>
constexpr FigureList<CalibratedWinding> FiguresOf() { return ListOf(kCalibratedWindingFigures); }
template <>
constexpr FigureList<CalibrationCorner> FiguresOf() { return ListOf(kCalibrationCornerFigures); }
template <>
constexpr FigureList<WorstCaseCell> FiguresOf() { return ListOf(kCellFigures); }
template <>
constexpr FigureList<OperatingPoint> FiguresOf() { return ListOf(kPointFigures); }
template <>
constexpr FigureList<LayerInsulation> FiguresOf() { return ListOf(kInsulationFigures); }
template <>
constexpr FigureList<BillOfMaterials> FiguresOf() { return ListOf(kBomFigures); }

// The figure `id` of `Part`'s list; nullptr when the list does not hold it.
template <class Part>
constexpr const Figure<Part>* FindFigure(FigureId id) {
  for (const Figure<Part>& figure : FiguresOf<Part>())
    if (figure.id == id) return &figure;
  return nullptr;
}

// Whether `Part`'s list holds `id` (by its ids alone: comparing the lists' addresses is no constant
// expression in a build with AddressSanitizer).
template <class Part, std::size_t N>
constexpr int Holds(const Figure<Part> (&figures)[N], FigureId id) {
  for (std::size_t i = 0; i < N; ++i)
    if (figures[i].id == id) return 1;
  return 0;
}

// Every id in exactly one list: the look-ups below find each figure where its id says.
constexpr int ListsHolding(FigureId id) {
  return Holds(kResultFigures, id) + Holds(kWindingFigures, id) + Holds(kSaturationFigures, id) +
         Holds(kGapMakingFigures, id) + Holds(kCurrentLimitFigures, id) + Holds(kCalibrationFigures, id) +
         Holds(kCalibratedWindingFigures, id) + Holds(kCalibrationCornerFigures, id) + Holds(kCellFigures, id) +
         Holds(kPointFigures, id) + Holds(kInsulationFigures, id) + Holds(kBomFigures, id);
}
constexpr bool EveryFigureListedOnce() {
  for (int i = 0; i < kFigureIdCount; ++i)
    if (ListsHolding(static_cast<FigureId>(i)) != 1) return false;
  return true;
}
static_assert(EveryFigureListedOnce(), "every FigureId must be in exactly one figure list");

// The figure `id` of `part`, empty when not known.
template <class Part>
std::optional<double> FigureValue(const Part& part, FigureId id) {
  const Figure<Part>* figure = FindFigure<Part>(id);
  return figure != nullptr ? figure->value.Of(part) : std::nullopt;
}

// The decimals the user reads the figure `id` with.
template <class Part>
constexpr int FigureDecimals(FigureId id) {
  const Figure<Part>* figure = FindFigure<Part>(id);
  return figure != nullptr ? figure->decimals : 0;
}

// The figure `id` of `part` with its decimals ("0.212", FormatFigure); "—" when not known.
template <class Part>
std::string FigureText(const Part& part, FigureId id) {
  return FormatFigure(FigureValue(part, id), FigureDecimals<Part>(id));
}
// ... and "—" also when the part itself is not there.
template <class Part>
std::string FigureText(const std::optional<Part>& part, FigureId id) {
  return part ? FigureText(*part, id) : FormatFigure(std::nullopt, 0);
}

}  // namespace quandel::analysis
