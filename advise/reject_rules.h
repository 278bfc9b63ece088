// Why a core is not advised. A core is rejected, at the gap the adviser chose for it, when
//   - its data cannot make a design (Ae, An, le or mu not above zero, no required gap, figures not numbers);
//   - the design's frequency is below the lowest one the material's measured loss model was measured at (the
//     measured ferrites after the four the main window always knew; calc/materials.h OffersFrequency);
//   - the main calculation stops (the material's frequency cap, an output voltage the supply cannot give);
//   - the gap is under 0.05 mm (a gap that small cannot be ground or shimmed to any accuracy; the core is
//     larger than the choke needs) or over 0.3 x the centre leg's width (beyond it the fringing field
//     spreads far into the winding; after the MKF core adviser's gapping rule, OpenMagnetics 2026);
//   - the window fill is over 0.4 (the main window's own limit);
//   - the peak flux of a worst-case corner (supply, AL +- tolerance, 25 degC and hot) is over the loss-based
//     limit by more than the main window's 0.5 mT, or a hot corner's over Bsat(hot) / 1.2
//     (analysis/worst_case.h);
//   - the hotter supply end's temperature is over the user's maximum, or the winding finds no thermal
//     equilibrium (Maniktala, 2012), or the temperature cannot be found (no Ve, no core loss).
// A core may break several rules; every one is listed, in the order above, as a kind with its figures
// (worded by texts/advise_texts.h).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "advise/advised_core.h"
#include "advise/auto_gap.h"
#include "advise/core_evaluation.h"
#include "analysis/analysis.h"
#include "analysis/statement.h"

namespace quandel::advise {

inline constexpr double kSmallestGapMm = 0.05;
inline constexpr double kLargestGapPerLegWidth = 0.3;
inline constexpr double kLargestFill = 0.4;

enum class RejectRule {
  kCoreData,
  kFrequencyRange,
  kCalculationStopped,
  kGapTooSmall,
  kGapTooLarge,
  kFill,
  kFluxLimit,
  kSaturation,
  kTemperature,
  kTemperatureUnknown,
};

// What a reject says; its figures in the order listed.
enum class RejectKind {
  kCoreDataIncomplete,
  kFrequencyCapOfMaterial,   // the material's cap (kHz); name: the material
  kFrequencyCap,
  kFrequencyBelowMaterialRange,  // the lowest frequency offered (kHz); name: the material
  kOutputUnreachable,
  kNoGap,
  kNoNumbers,                // gap (mm)
  kGapTooSmall,              // gap, smallest gap (mm)
  kGapTooLarge,              // gap, largest gap (mm)
  kGapTooLargeEstimatedLeg,  // gap, largest gap (mm): the leg's width estimated from Ae
  kFill,                     // fill, largest fill
  kFluxLimit,                // peak flux, loss-based limit (T); corner without temperature
  kFluxLimitWorstCorner,     // loss-based limit (T)
  kFluxNotFound,
  kSaturation,               // peak flux, Bsat/1.2 (T); corner
  kSaturationBsatNearZero,
  kThermalRunaway,           // name: the thermal model
  kTemperature,              // temperature, maximum (degC); name: the thermal model
  kTemperatureUnknown,
  kTemperatureUnknownNoVe,
};

struct Reject {
  Reject() = default;
  Reject(RejectRule r, analysis::Statement<RejectKind> w, std::optional<double> widened = std::nullopt)
      : rule(r), what(std::move(w)), widenedGapMm(widened) {}

  RejectRule rule = RejectRule::kCoreData;
  analysis::Statement<RejectKind> what;
  std::optional<double> widenedGapMm;  // the widest gap tried in vain (flux and saturation rejects)
};

// A short code of the rule for machine-readable output: "core_data", "gap_too_small", ...
const char* RejectRuleCode(RejectRule rule);

// The largest gap the practical rule permits for the core; nullopt without a known centre leg.
std::optional<double> LargestGapMm(const AdvisedCore& core);

// Whether the core's data can make a design at all (Ae, An, le and mu above zero and finite).
bool CoreDataUsable(const AdvisedCore& core);

// The reject of a core whose material is not offered at `freqKHz` below its range; nullopt when it is (the
// frequency cap above the range stops the calculation and is told as such).
std::optional<Reject> BelowMaterialRange(const AdvisedCore& core, double freqKHz);

// Every rule the core breaks. `figures` is the core at the chosen gap and `analysis` the analysis behind
// them (for the corner that binds); `options` as the analysis used them.
std::vector<Reject> RejectsOf(const AdvisedCore& core, const GapChoice& gap, const CoreFigures& figures,
                              const analysis::AnalysisResult* analysis, const analysis::AnalysisOptions& options);

}  // namespace quandel::advise
