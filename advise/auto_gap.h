// The automatic gap of one core, in two steps.
//
// 1. Settling. The main window answers every design with the gap it would need (its required-gap field: the gap
//    at which the design's peak current reaches the flux limit, calc/inductor_design.h). The design is
//    repeated with the gap set to that required gap, rounded up to 0.001 mm (rounded to the nearest, the gap
//    typed could fall short of the required one and put the peak flux just over the limit), until it comes
//    back unchanged; since the main calculation already refines the required gap's fringing factor over
//    its ten passes, one or two repetitions settle it (a two-step cycle takes the larger gap).
// 2. Widening for the tolerance. At the settled gap the nominal peak flux sits on the limit, so the corner
//    with the highest AL of the tolerance (analysis/worst_case.h) is above it by about the tolerance. The
//    gap is therefore widened to the smallest gap, on the 0.001 mm grid, at which every worst-case corner
//    keeps within the loss-based limit and Bsat(hot) / 1.2. Within one turn count the peak flux falls as
//    the gap grows (AL falls, the turns stay); where the count rises by one the flux jumps up (L = AL N^2
//    rises). So the search walks up the turn counts, tries each count's largest gap (its lowest flux) and
//    bisects within the first count that passes (each try checks the worst case alone, flux_check.h; the
//    chosen gap is then analysed in full). The search stops at `largestGapMm` (0.3 x the centre
//    leg's width, the practical limit after the MKF core adviser's gapping rule, OpenMagnetics 2026).
//
// Gaps are whole micrometres (the text typed, "0.652"); a gap above a metre is not tried.
#pragma once

#include <optional>
#include <string>

#include "advise/advised_core.h"
#include "advise/core_evaluation.h"
#include "analysis/analysis.h"
#include "calc/design_results.h"

namespace quandel::advise {

// The design is repeated at most this many times while the required gap settles.
inline constexpr int kMaxSettlePasses = 8;
// Turn counts the widening walks through at most.
inline constexpr int kMaxWideningTurnSteps = 64;
// No gap above this is tried, mm.
inline constexpr double kLargestTriedGapMm = 1000.0;

enum class GapOutcome {
  kSettled,         // the settled gap keeps within the flux limits
  kWidened,         // widened beyond the settled gap until it does
  kWideningFailed,  // no gap up to the largest permitted one does: the settled gap is kept
  kNotWidened,      // the settled gap is already beyond the largest permitted gap (or none is known)
  kStopped,         // the calculation stopped (frequency capped, impossible output voltage)
  kNoGap,           // the required gap is not a number from 0 to 1 m (odd core data)
};

struct GapChoice {
  GapOutcome outcome = GapOutcome::kNoGap;
  std::optional<long long> settledMicrometres;
  std::optional<long long> chosenMicrometres;  // the settled or the widened gap
  int settlePasses = 0;                        // designs run while settling
  int evaluations = 0;                         // designs run in all (for the benchmark's curiosity)
};

// Whole micrometres of a gap in mm (rounded to nearest); nullopt when not from 0 to kLargestTriedGapMm.
std::optional<long long> GapMicrometres(double gapMm);
// The same rounded up: the smallest whole micrometre not below the gap (a gap within 1e-6 um of a whole
// micrometre, a rounding of its decimal text, is that micrometre).
std::optional<long long> GapMicrometresNotBelow(double gapMm);

// The gap for `core` in the design. `largestGapMm` bounds the widening (nullopt: not widened).
GapChoice ChooseGap(const DesignInputs& design, const AdvisedCore& core, const analysis::AnalysisOptions& options,
                    std::optional<double> largestGapMm);

}  // namespace quandel::advise
