// One core at one gap: the main calculation (calc/design_results.h, CalculateDesign) on the design's
// inputs with the core's data, its material and the gap, and the analysis of that design
// (analysis/analysis.h: copper loss by Dowell, 1966; temperature rise by Maniktala, 2012; the worst case
// over supply, AL tolerance and temperature). The figures the adviser shows are taken from these two,
// never computed again on their own.
//
// Units as in the main calculation: mm, uH, T, W, degC, K, cm3.
#pragma once

#include <optional>
#include <string>

#include "advise/advised_core.h"
#include "advise/margin.h"
#include "analysis/analysis.h"
#include "calc/design_results.h"

namespace quandel::advise {

// The gap is typed into the main window to three decimals: the adviser only tries gaps it could type.
inline constexpr int kGapDecimals = 3;
inline constexpr double kMicrometresPerMm = 1000.0;

// The gap text of a whole number of micrometres ("0.652") and the gap the main window reads from it.
std::string GapText(long long micrometres);
double GapOfText(const std::string& gapText);

// A figure as the main window writes it ("%.3f" with the program's rounding, calc/number_text.h), UTF-8;
// "—" for a value that is not a finite number.
std::string ShownNumber(double value, int decimals);

// The design's inputs with the core's data, material and the gap in place of the main window's.
DesignInputs InputsForCore(const DesignInputs& design, const AdvisedCore& core, double gapMm);

// Whether the adviser gives every core the same advice for both designs: they agree in everything but the
// core's data and material, the gap, the loss model's remembered amplitude (the adviser always names a
// material) and, when the switch drop comes from Rds(on), the saturation-voltage field (there only the
// start of the duty-cycle iteration, which each calculation rewrites).
bool SameAdviceFor(const DesignInputs& a, const DesignInputs& b);

// The settling of every core's gap starts here (a fresh design sheet's gap), mm.
inline constexpr double kSettlingStartGapMm = 0.5;

// The design alone: what the main window holds besides the design (its core's data and material, its gap,
// the loss model's remembered amplitude, and, when the switch drop comes from Rds(on), the saturation field
// the last calculation wrote) put to fixed values. The adviser advises on this, so that its gaps, figures
// and rejects depend on the design only, never on the core the main window holds (the gap settles from
// kSettlingStartGapMm; from the main window's gap it could settle on another whole turn count).
DesignInputs DesignAlone(const DesignInputs& design);

// What the adviser keeps of one core at one gap. Optional figures are not known (a stopped calculation,
// a core without Ve, ...).
struct CoreFigures {
  std::string gapText;  // as typed into the gap field
  double gapMm = 0;
  double gapRequiredMm = 0;  // the main window's "required gap" at this gap
  CalculationEnd end = CalculationEnd::kCompleted;
  Material cappedMaterial = Material::kUnknown;  // with kFrequencyCapped: whose frequency cap applied
  double turns = 0, strands = 0, inductanceUH = 0;
  double peakFluxT = 0, fluxLimitT = 0;  // as the main window shows them
  double fill = 0;
  std::optional<double> coreLossW;  // the analysis's at the end below, else the main window's
  // At the supply end with the larger total loss (the hotter one): copper and total loss, temperature.
  std::optional<double> copperLossW, totalLossW;
  std::optional<double> temperatureRiseK, temperatureC;
  bool thermalRunaway = false;
  // The worst case: the highest peak flux of all corners (AL + tolerance) and the limits it meets.
  std::optional<double> worstPeakFluxT;
  std::optional<double> saturationLimitT;  // Bsat(hot) / 1.2; not known without Bsat data
  bool overFluxLimit = false;              // some corner above the loss limit (by more than 0.5 mT)
  bool overSaturation = false;             // some hot corner above Bsat / 1.2
  LimitUse limitUse;                       // how near each hard limit comes (margin.h)
};

// The calculation and the analysis of `core` at `gapText`; `analysis`, when given, receives the whole
// analysis (for texts naming the binding corner).
CoreFigures EvaluateCore(const DesignInputs& design, const AdvisedCore& core, const std::string& gapText,
                         const analysis::AnalysisOptions& options, analysis::AnalysisResult* analysis = nullptr);

// The main calculation alone (no analysis), for the gap search.
CalculationOutcome CalculateCore(const DesignInputs& design, const AdvisedCore& core, double gapMm);

// Whether every worst-case corner keeps within the loss-based flux limit (with the main window's 0.5 mT)
// and every hot corner within Bsat / 1.2.
bool WithinFluxLimits(const CoreFigures& figures);

}  // namespace quandel::advise
