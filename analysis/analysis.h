// The analysis of a finished choke design: will it work? From the design's inputs, its core and the main
// calculation's results at both ends of the supply range (all as numbers), it finds
//   - the winding: wire, layers, mean turn length, DC resistance (winding.h; McLyman 2004, IEC 60317 data);
//   - the copper loss at both supply ends, DC and AC, the AC part by Dowell's method for each harmonic of
//     the inductor current (copper_loss.h; Dowell 1966, Erickson & Maksimovic 2020);
//   - the core loss at each supply end and each point of the supply range from that point's flux swing and
//     waveform, by the material's model fitted to measurements (iGSE) at the core's temperature, else by its
//     loss table (core_loss.h);
//   - the total loss (core + copper) and the temperature rise by Maniktala's Rth = 53 Ve^-0.54, iterated
//     with the copper's resistance and the core's loss at that temperature (thermal.h; Maniktala 2012);
//   - the whole supply range scanned for ripple, mode, peak current, flux, core loss and temperature
//     (supply_scan.h);
//   - the saturation margin: the peak flux of the hot corners against Bsat(hot) / 1.2 (saturation.h), in
//     the core's narrowest section Amin where its standard shape gives it (IEC 60205), else on Ae;
//   - the worst case over supply, AL tolerance and temperature, with the binding corner (worst_case.h);
//   - the current and flux waveform over one period at both supply ends (waveform.h);
//   - how the gap is made: grinding depth or spacer, the AL the gapped set should measure (gap_making.h);
//   - the choke at the controller's current limit: Isat(hot) at AL + tolerance and its margin
//     (current_limit.h);
//   - with a measurement of the wound set, the calibration: measured AL, effective gap, the turns that
//     reach the design's minimum inductance (calibration.h);
//   - a one-line verdict naming what limits the design.
// "Hot" is the higher of the maximum temperature the user allows and the temperature the design reaches.
//
// Units as in the main calculation: V, A, kHz, us, uH, nH (AL), mm, mm2, cm3, T, W, degC, K; resistances
// in mOhm in the results. An input that is not known is NaN (the calculation's dash); every result that
// cannot be found is an empty std::optional (or an explicit outcome), never NaN or infinity.
// The library writes no sentence: notes and the verdict come out as kinds and figures (statement.h), worded
// by the texts layer (texts/analysis_texts.h).
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bill_of_materials.h"
#include "analysis/calibration.h"
#include "analysis/core_loss.h"
#include "analysis/current_limit.h"
#include "analysis/gap_making.h"
#include "analysis/operating_point.h"
#include "analysis/saturation.h"
#include "analysis/statement.h"
#include "analysis/supply_scan.h"
#include "analysis/thermal.h"
#include "analysis/waveform.h"
#include "analysis/winding.h"
#include "analysis/worst_case.h"

namespace quandel::analysis {

inline constexpr double kNotKnown = std::numeric_limits<double>::quiet_NaN();

// The AC resistance model's name, shown with the AC copper loss.
inline constexpr const char* kAcResistanceModelName = "Dowell, 1966";

// The main calculation's results at one end of the supply range.
struct SupplyEndInput {
  double dutyCycle = kNotKnown;
  double inputCurrentA = kNotKnown;
  double switchDropV = kNotKnown;  // Usat, or Rds times the input current
  double rmsCurrentA = kNotKnown;  // the inductor's RMS current, for the winding's current density
};

struct AnalysisInput {
  Topology topology = Topology::kStepUp;
  double vinMinV = kNotKnown;
  double vinMaxV = kNotKnown;
  double voutV = kNotKnown;
  double ioutA = kNotKnown;
  double freqKHz = kNotKnown;
  SwitchModel switchModel = SwitchModel::kChannelResistance;
  double rdsOhm = kNotKnown;
  double usatV = kNotKnown;
  double vdiodeV = kNotKnown;
  // The winding as designed.
  double wireDiameterMm = kNotKnown;
  double strands = kNotKnown;
  double turns = kNotKnown;
  double inductanceUH = kNotKnown;  // L = AL N^2; taken from AL and N when not known
  double alNH = kNotKnown;
  // The core.
  double aeMm2 = kNotKnown;
  double anMm2 = kNotKnown;
  double leMm = kNotKnown;   // not used by the present models; kept so the input describes the core
  double veCm3 = kNotKnown;
  double gapMm = kNotKnown;  // the typed gap: the note on its fringing field, how it is made
  Material material = Material::kUnknown;
  double permeability = kNotKnown;   // of the ferrite, as the calculation took it
  double residualGapMm = kNotKnown;  // the ungapped set's own gap the calculation found
  // The main calculation's figures.
  double fluxLimitT = kNotKnown;  // the loss-based limit of the peak flux
  double coreLossW = kNotKnown;   // at the larger swing of the two supply ends; the analysis finds each point's
                                  // own, and none where this is not known (no material named)
  double minimumInductanceUH = kNotKnown;  // Lmin, for the calibration
  double currentDensityLimitAPerMm2 = kNotKnown;  // the current density the user typed
  double strandsNeeded = kNotKnown;  // the strands that density asks for, before the calculation made them whole
  SupplyEndInput atVinMin;
  SupplyEndInput atVinMax;
  // The shape, when the core comes with its dimensions (else the turn length is estimated from Ae and An).
  LegShape legShape = LegShape::kRectangular;
  std::optional<double> centreLegWidthMm;
  std::optional<double> centreLegDepthMm;
  std::optional<double> roundLegDiameterMm;
  std::optional<double> tubeWallMm;
  std::optional<double> windingHeightMm;
  std::optional<double> windingWidthMm;  // the bobbin's room for the build (else An / height)
  std::string bobbinName;  // the standard bobbin the winding height is from (UTF-8); empty when none
  std::optional<double> tubeWidthMm;  // that bobbin's tube outside, across the window (a round tube's diameter)
  std::optional<double> tubeDepthMm;  // and along the leg
  // The narrowest cross-section of the core's standard shape (IEC 60205's Amin), where the core is one;
  // the saturation check takes its flux there.
  std::optional<double> aminMm2;
  // For the bill of materials (UTF-8): the core's name as the design holds it, and the standard shape it is.
  std::string coreName;
  std::string shapeName;
  // What the design asked and the calculation's own checks, for the verdict.
  double askedRipplePercent = kNotKnown;   // the permitted ripple as the calculation took it (1..200 %)
  double askedCurrentDensityAPerMm2 = kNotKnown;  // the typed current density
  double windowFill = kNotKnown;           // the copper's share of the window An the calculation found
  double peakFluxT = kNotKnown;  // the calculation's peak flux on Ae at the nominal AL (the larger supply end's)
};

// What the user sets; a value outside its range is replaced by the default, and a note says so.
struct AnalysisOptions {
  double ambientC = 40;            // -200 ... 1000 degC
  double alTolerancePercent = 10;  // AL of the gapped core +- this; its magnitude, below 100 %
  int wireGrade = 1;               // enamel grade of IEC 60317: 2, else 1
  double maxTemperatureC = 100;    // the verdict's limit for the hottest part, -200 ... 1000 degC
  GapMaking gapMaking = GapMaking::kCentreLegOneHalf;
  std::optional<double> currentLimitA;  // the controller's peak current limit; empty: not set; above 0
  // A measurement of the gapped set: its AL, or the inductance of a number of test turns (AL wins when
  // both are given). Empty: no calibration.
  std::optional<double> measuredAlNH;          // above 0
  std::optional<double> measuredInductanceUH;  // above 0, with
  std::optional<double> measuredTurns;         // at least 1
  double leadLengthMm = kDefaultLeadLengthMm;  // each of a strand's two leads, for the wire's length; 0 ... 10 m
  // The verdict's margin below a hard limit: a figure above this share of its limit (and not beyond it) is
  // marginal. 90 % leaves the room the spread of a ferrite's Bsat and loss (some 10 %) and of the thermal
  // model take up; above 0 and at most 100 %.
  double marginalPercent = 90;
};

struct WindingResult {
  std::optional<double> standardWireDiameterMm;  // the IEC 60317 size used for the enamel
  std::optional<double> wireOuterDiameterMm;
  bool wireBeyondTable = false;
  std::optional<double> windingHeightMm;
  std::optional<double> windowWidthMm;
  bool windowFromBobbin = false;  // the bobbin's winding height, else the height the catalogue's An implies
  std::string bobbinName;         // its name, when known (UTF-8)
  std::optional<double> strands;  // as wound: the main calculation's, or more where they overrun the density
  std::optional<double> designStrands;  // the main calculation's, where the analysis takes more
  std::optional<double> conductorsPerLayer;
  std::optional<double> turnsPerLayer;  // conductors per layer / strands (a fraction when a turn spans layers)
  std::optional<double> layers;
  std::optional<double> buildMm;
  bool buildExceedsWindow = false;
  std::optional<double> meanTurnLengthMm;
  std::optional<TurnLengthBasis> turnLengthBasis;
  bool tubeWallKnown = false;
  bool overBobbinTube = false;           // the turn length runs over the standard bobbin's tube outline
  std::optional<double> tubeWidthMm;     // that outline across the window (a round tube's diameter)
  std::optional<double> resistance20Mohm;  // DC resistance at 20 degC
  // As a winder sees it: the nearest AWG size (wire_gauge.h), one strand's length with both leads, the
  // copper's mass, and the whole turns of each layer (a turn's strands side by side in one layer; empty
  // when no whole turn fits a layer or the turns are no whole number).
  std::optional<double> wireAwg;
  std::optional<double> wireAwgDiameterMm;
  std::optional<double> wireLengthM;
  std::optional<double> copperMassG;
  std::vector<int> turnsByLayer;
};

struct SupplyEndResult {
  SupplyCorner end = SupplyCorner::kVinMin;
  std::optional<double> vinV;
  std::optional<double> dutyCycle;      // the analysis's own (operating_point.h's AnalysisSupplyPoint)
  std::optional<double> mainDutyCycle;  // the main calculation's
  std::optional<OperatingPoint> operatingPoint;  // at the nominal inductance
  std::optional<double> coreLossW;               // this end's own, at its temperature (coreLoss says how)
  std::optional<CoreLossFigure> coreLoss;
  std::optional<double> copperDcLossW;
  std::optional<double> copperAcLossW;
  std::optional<double> copperLossW;
  std::optional<double> totalLossW;
  // The copper figures are for this temperature: the winding's own, else the maximum temperature.
  std::optional<double> copperTemperatureC;
  std::optional<double> windingResistanceMohm;  // DC, at copperTemperatureC
  std::optional<double> skinDepthMm;
  std::optional<double> dowellPhi;               // of the fundamental
  std::optional<double> fundamentalAcFactor;     // Rac / Rdc of the fundamental
  std::optional<double> effectiveAcFactor;       // P_ac / (Rdc I_ac^2) over all harmonics
  std::optional<double> harmonicsSummed;
  ThermalOutcome thermalOutcome = ThermalOutcome::kUnknown;
  std::optional<double> temperatureRiseK;
  std::optional<double> temperatureC;            // ambient + rise
  std::optional<double> currentDensityAPerMm2;   // the RMS current over the copper's cross-section
  std::optional<Waveform> waveform;
};

// What a note says; its figures in the order listed.
enum class NoteKind {
  // An option out of its range, replaced by the default.
  kAmbientOutOfRange,          // lowest, highest, taken (degC)
  kToleranceOutOfRange,        // taken (%)
  kMaxTemperatureOutOfRange,   // lowest, highest, taken (degC)
  kCurrentLimitNotPositive,
  kMeasuredAlNotPositive,
  kCalibrationByAl,            // both AL and a test winding given
  kCalibrationIncomplete,      // the test winding's L or N missing
  // The models' assumptions and limits.
  kThermalModel,               // name: the thermal model
  kAcResistanceModel,          // name: the AC resistance model
  kTurnsNearGap,               // 2 gaps, 3 gaps (mm)
  kParallelStrands,
  kTurnLengthRoundLeg,         // the turn length estimated from Ae and An
  kTurnLengthRoundLegNoWall,
  kTurnLengthSquareLeg,
  kTurnLengthSquareLegNoWall,
  kTurnLengthOverTube,         // tube outline across the window (mm)
  kWireBeyondTable,
  kBuildExceedsWindow,         // layers, build (mm), window width (mm)
  kCoreLossUnknown,            // maximum temperature (degC)
  kCoreVolumeUnknown,          // maximum temperature (degC)
  kNoBsatForMaterial,  // the material {n} has no Bsat figure
  kNoBsatUnknownMaterial,
  kBsatUnconfirmed,
  kBsatExtrapolated,
  kFluxAreaAmin,               // Amin, Ae (mm2), Ae / Amin
  kFluxAreaAe,
  kFluxAreaAeBelowAmin,        // Amin, Ae (mm2)
  kSaturationCurrentAtHighAl,  // tolerance (%)
  // How the gap is made, the current limit, the calibration.
  kSpacerFringing,
  kGapBeyondFringingRule,      // gap, limit sqrt(Ae)/10 (mm)
  kCurrentLimitChecked,        // limit (A)
  kCurrentLimitUnchecked,      // limit (A)
  kLimitBelowPeak,             // limit, operating peak (A)
  kMeasurementWithoutAl,
  kMeasuredAlAboveUngapped,    // measured AL (nH)
  kMeasuredAlAboveUngappedKnown,  // measured AL, ungapped AL (nH)
  kMeasuredAlBeyondModel,      // measured AL (nH)
  kMeasurementCoreDataMissing,
  kMinimumInductanceUnknown,
  kMeasuredTurnsSaturate,
  kMeasuredTurnsOverFluxLimit,
  kBuckDutyCycleDiffers,       // Vin (V), main duty, analysis duty, main Vsw, analysis Vsw (V)
  kDiscontinuousAtVinMin,      // Vin (V)
  kDiscontinuousAtVinMax,      // Vin (V)
  // The core loss and the supply range.
  kCoreLossFitted,             // name: the model's source; maker: the material
  kCoreLossTable,              // name: the material
  kCoreLossOutsideFit,         // Vin (V); name: the material
  kCoreLossTemperatureClamped,  // the core's temperature, the model's edge (degC); name: the material
  kCoreLossModelsDiffer,       // Vin (V), fitted loss, table loss (W)
  kCoreLossNotSettled,         // the temperature the loss is given at (degC)
  kDiscontinuousInsideRange,   // lowest, highest Vin (V), highest ripple (%)
  kHottestInsideRange,         // Vin (V), temperature (degC)
  kNoWholeTurnPerLayer,        // strands, conductors per layer
  kStrandsAddedForDensity,     // the main calculation's strands, strands needed, typed density (A/mm2), strands taken
  kLayerInsulationNeeded,      // layer voltage, allowed (V)
  kScanPointIncomplete,        // Vin (V): a point of the supply range lacks a figure the others have
  kMarginalShareOutOfRange,    // taken (%)
};
using Note = Statement<NoteKind>;

struct SaturationResult {
  Material material = Material::kUnknown;
  bool dataKnown = false;
  bool dataConfirmed = false;
  std::string source;                       // the figures' source as cited (texts/ words it with `via`)
  std::string via;                          // the data set they came through, when not the maker's own
  std::optional<double> saturation25T;
  std::optional<double> saturation100T;
  std::optional<double> hotTemperatureC;
  std::optional<double> saturationHotT;
  bool hotExtrapolated = false;
  std::optional<double> fluxAreaMm2;        // Amin of the standard shape, else Ae
  std::optional<FluxAreaBasis> fluxAreaBasis;
  std::optional<double> peakFluxHotT;       // the highest peak flux of the hot corners, in the flux area
  std::optional<double> allowedFluxHotT;    // Bsat(hot) / 1.2
  std::optional<double> fluxToSaturationRatio;  // peakFluxHotT / allowedFluxHotT
  std::optional<double> saturationCurrentHotA;  // Bsat(hot) N A / L at AL + tolerance, A the flux area
  bool overSaturation = false;
  std::optional<Note> note;                 // why there is no check, or what is not confirmed
};

// The verdict's three levels (kWarning is the middle one, "marginal"), and kUnknown where nothing could be
// judged.
enum class VerdictStatus { kUnknown, kPass, kWarning, kFail };
// What a finding checks. Hard limits (fail beyond the limit, marginal above AnalysisOptions::marginalPercent
// of it): the peak flux against the loss-based limit and against Bsat/1.2, the hottest temperature, the
// window fill and the winding's build, the margin to the controller's current limit. Soft checks (marginal
// when missed): the inductance and the ripple at AL - tolerance, the current density, the gap against
// sqrt(Ae)/10 and the conduction mode.
enum class LimitingCheck {
  kNone,
  kSaturation,
  kTemperature,
  kFluxLimit,
  kCurrentLimit,
  kWindowFill,
  kWindingBuild,
  kInductanceAtLowAl,
  kRippleAtLowAl,
  kCurrentDensity,
  kGapFringing,
  kConductionMode,
  kFluxLimitAtTolerance,  // soft: the loss-based limit at the AL corners of the worst case
};
// Why there is no verdict.
enum class UnknownReason {
  kNone,
  kNoOperatingPoint,  // the calculation gave no results (or none the converter can run at)
  kNothingChecked,    // neither a temperature, nor a flux limit, nor Bsat, nor the winding could be checked
  kNoTurns,           // the choke has no winding (no whole turn)
};

// One finding of the verdict; its figures in the order listed.
enum class FindingKind {
  kSaturation,               // peak flux, Bsat/1.2 (T); corner
  kSaturationBsatNearZero,   // hot temperature (degC)
  kThermalRunaway,           // name: the thermal model
  kOverheating,              // hottest, maximum (degC); name: the thermal model
  kOverFluxLimit,            // peak flux, loss-based limit (T); corner without temperature
  kSaturatesAtCurrentLimit,  // Isat(hot), limit (A)
  kCurrentLimitMargin,       // margin, the margin asked (1.2)
  // A figure within its limit (pass or marginal).
  kClosestTemperature,       // hottest, maximum (degC); name: the thermal model
  kClosestSaturation,        // peak flux, Bsat/1.2 (T); corner
  kClosestFluxLimit,         // peak flux, loss-based limit (T); corner without temperature
  kClosestCurrentLimit,      // Isat(hot), limit (A), margin
  // The supply scan at the nominal AL.
  kOverFluxLimitInRange,     // peak flux, loss-based limit (T), Vin (V)
  kFluxLimitInRange,         // peak flux, loss-based limit (T), Vin (V)
  kOverWindowFill,           // fill, limit
  kWindowFill,               // fill, limit
  kOverWindingBuild,         // build, window width (mm)
  kWindingBuild,             // build, window width (mm)
  kInductanceBelowMinimum,   // L at AL - tolerance, Lmin (uH); corner: the AL corner
  kInductanceAboveMinimum,   // L at AL - tolerance, Lmin (uH); corner: the AL corner
  kRippleAboveAsked,         // ripple, asked ripple (%), Vin (V), tolerance (%)
  kRippleWithinAsked,        // ripple, asked ripple (%), Vin (V), tolerance (%)
  kCurrentDensityAboveTyped,  // current density, the typed one (A/mm2)
  kCurrentDensityWithinTyped,  // current density, the typed one (A/mm2)
  kGapBeyondFringingRule,    // gap, sqrt(Ae)/10 (mm); name: the rule's source
  kGapWithinFringingRule,    // gap, sqrt(Ae)/10 (mm); name: the rule's source
  kUnaskedDiscontinuous,     // lowest, highest Vin (V) where discontinuous, tolerance (%)
  kContinuousAsAsked,
};

struct Finding : Statement<FindingKind> {
  using Statement<FindingKind>::Statement;
  LimitingCheck check = LimitingCheck::kNone;
  VerdictStatus status = VerdictStatus::kPass;
  // The figure the check compares and its limit, in the check's unit (T, degC, A, uH, %, A/mm2, mm, or a
  // share for the fill); empty where the check has none.
  std::optional<double> value;
  std::optional<double> limit;
  std::optional<double> vinV;  // the supply-scan point, where the finding is at one rather than a corner
};

// The verdict: fail when a finding fails, marginal when one is marginal, pass when every finding passes,
// unknown (with the reason) when there is nothing to judge. `findings` holds every check made, the failing
// ones first, then the marginal ones, then those that pass; `check` names the first above pass or, when all
// pass, the hard limit closest to its limit.
struct Verdict {
  VerdictStatus status = VerdictStatus::kUnknown;
  LimitingCheck check = LimitingCheck::kNone;
  UnknownReason unknownReason = UnknownReason::kNone;
  std::vector<Finding> findings;
  bool temperatureKnown = false;  // whether the heating was found
  bool saturationChecked = false;  // whether there is Bsat data to check against
};

// The status of a figure against a hard limit: fail above `limit` (by more than `tolerance`), marginal above
// `marginalPercent` of it, pass below.
VerdictStatus HardLimitStatus(double value, double limit, double marginalPercent, double tolerance = 0);

// The source the gap's fringing rule is cited from.
inline constexpr const char* kFringingRuleSource = "McLyman, 2004";

struct AnalysisResult {
  const char* thermalModel = kThermalModelName;
  const char* acResistanceModel = kAcResistanceModelName;
  AnalysisOptions options;  // as used: tolerance as a magnitude, grade 1 or 2
  WindingResult winding;
  std::optional<double> thermalResistanceKPerW;
  SupplyEndResult atVinMin;
  SupplyEndResult atVinMax;
  SupplyScan supplyScan;  // the whole supply range, the ends included
  SupplyScan supplyScanAtLowAl;  // the same range at AL - tolerance, operating points only (the ripple check)
  SaturationResult saturation;
  WorstCase worstCase;
  std::optional<double> currentAtFluxLimitA;  // the current at which the nominal choke reaches the limit
  std::optional<GapMakingResult> gapMaking;  // empty without a usable gap
  BillOfMaterials bom;                       // what to order and check, the winding card's list
  std::optional<double> spacerPerLegMm;      // the typed gap as a spacer under every leg would split it
  CurrentLimitResult currentLimit;           // Isat(hot) always; the rest with a limit set
  std::optional<CalibrationResult> calibration;  // with a measurement
  Verdict verdict;
  std::vector<Note> notes;  // assumptions and limits of the figures above
};

// The converter `input` describes.
Converter ConverterOf(const AnalysisInput& input);

AnalysisResult Analyze(const AnalysisInput& input, const AnalysisOptions& options = AnalysisOptions());

// The verdict over a result's figures (Analyze calls it; tests may call it on a result of their own).
Verdict MakeVerdict(const AnalysisResult& result, const AnalysisInput& input);

}  // namespace quandel::analysis
