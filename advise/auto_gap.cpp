#include "advise/auto_gap.h"

#include <algorithm>
#include <cmath>

#include "advise/flux_check.h"

namespace quandel::advise {

namespace {

// The settling starts from the design's own gap, or from this one when that is not a usable gap.
constexpr long long kDefaultStartMicrometres = 500;

class GapSearch {
 public:
  GapSearch(const DesignInputs& design, const AdvisedCore& core, const analysis::AnalysisOptions& options,
            GapChoice& choice)
      : design_(design), core_(core), options_(options), choice_(choice) {}

  const CalculationOutcome& Calculate(long long micrometres) { return At(micrometres).outcome; }

  // The turns at a gap; NaN when the calculation stops (it then counts as more turns than any).
  double TurnsAt(long long micrometres) {
    const CalculationOutcome& outcome = Calculate(micrometres);
    return outcome.end == CalculationEnd::kCompleted ? outcome.results.turns : std::nan("");
  }

  // The worst-case flux check alone (flux_check.h): the whole analysis would cost seven times as much.
  bool Passes(long long micrometres) {
    const Calculated& design = At(micrometres);
    return CheckWorstCaseFlux(design.inputs, design.outcome, options_, core_.standardAminMm2).Passes();
  }

 private:
  struct Calculated {
    long long micrometres = -1;  // no gap is negative: an empty slot
    DesignInputs inputs;
    CalculationOutcome outcome;
  };
  static constexpr std::size_t kKept = 3;

  // The design at a gap. The search asks for some gaps more than once (the settled gap is calculated,
  // checked and counted in turns), so the last few are kept.
  const Calculated& At(long long micrometres) {
    for (const Calculated& kept : kept_)
      if (kept.micrometres == micrometres) return kept;
    ++choice_.evaluations;
    Calculated& slot = kept_[next_];
    next_ = (next_ + 1) % kKept;
    slot.micrometres = micrometres;
    slot.inputs = InputsForCore(design_, core_, GapOfText(GapText(micrometres)));
    slot.outcome = CalculateDesign(slot.inputs);
    return slot;
  }

  Calculated kept_[kKept];
  std::size_t next_ = 0;

  const DesignInputs& design_;
  const AdvisedCore& core_;
  const analysis::AnalysisOptions& options_;
  GapChoice& choice_;
};

}  // namespace

std::optional<long long> GapMicrometres(double gapMm) {
  if (!(gapMm >= 0) || !(gapMm <= kLargestTriedGapMm)) return std::nullopt;
  return std::llround(gapMm * kMicrometresPerMm);
}

std::optional<long long> GapMicrometresNotBelow(double gapMm) {
  constexpr double kGridSlackUm = 1e-6;
  if (!(gapMm >= 0) || !(gapMm <= kLargestTriedGapMm)) return std::nullopt;
  const double micrometres = std::ceil(gapMm * kMicrometresPerMm - kGridSlackUm);
  return static_cast<long long>(micrometres < 0 ? 0 : micrometres);
}

GapChoice ChooseGap(const DesignInputs& design, const AdvisedCore& core, const analysis::AnalysisOptions& options,
                    std::optional<double> largestGapMm) {
  GapChoice choice;
  GapSearch search(design, core, options, choice);

  // 1. Settling: the gap follows the required gap until it returns unchanged.
  long long gap = GapMicrometres(design.gapMm).value_or(kDefaultStartMicrometres);
  std::optional<long long> previous;
  for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
    const CalculationOutcome& outcome = search.Calculate(gap);
    ++choice.settlePasses;
    if (outcome.end != CalculationEnd::kCompleted) {
      choice.outcome = GapOutcome::kStopped;
      return choice;
    }
    const std::optional<long long> required = GapMicrometresNotBelow(outcome.results.gapRequiredMm);
    if (!required) {
      choice.outcome = GapOutcome::kNoGap;
      return choice;
    }
    if (*required == gap) break;
    if (previous && *required == *previous) {
      gap = std::max(gap, *required);
      break;
    }
    previous = gap;
    gap = *required;
  }
  choice.settledMicrometres = gap;
  choice.chosenMicrometres = gap;

  // 2. Widening, up to the largest permitted gap.
  if (!largestGapMm || !(*largestGapMm >= 0) || !std::isfinite(*largestGapMm)) {
    choice.outcome = GapOutcome::kNotWidened;
    return choice;
  }
  const long long largest =
      static_cast<long long>(std::floor(std::min(*largestGapMm, kLargestTriedGapMm) * kMicrometresPerMm));
  if (gap > largest) {
    choice.outcome = GapOutcome::kNotWidened;
    return choice;
  }
  if (search.Passes(gap)) {
    choice.outcome = GapOutcome::kSettled;
    return choice;
  }
  long long failing = gap;  // the largest gap known to fail
  double turns = search.TurnsAt(failing);
  const double turnsAtLargest = search.TurnsAt(largest);
  for (int step = 0; step < kMaxWideningTurnSteps; ++step) {
    // The largest gap of this turn count: the turns never fall as the gap grows.
    long long top = largest;
    if (!(turnsAtLargest <= turns)) {
      long long low = failing, high = largest;  // turns(low) <= turns < turns(high)
      while (high - low > 1) {
        const long long middle = low + (high - low) / 2;
        if (search.TurnsAt(middle) <= turns)
          low = middle;
        else
          high = middle;
      }
      top = low;
    }
    if (top > failing && search.Passes(top)) {
      long long passing = top;  // within one turn count the flux falls as the gap grows
      while (passing - failing > 1) {
        const long long middle = failing + (passing - failing) / 2;
        if (search.Passes(middle))
          passing = middle;
        else
          failing = middle;
      }
      choice.chosenMicrometres = passing;
      choice.outcome = GapOutcome::kWidened;
      return choice;
    }
    if (top >= largest) break;
    failing = top + 1;  // the first gap of the next turn count
    if (search.Passes(failing)) {
      choice.chosenMicrometres = failing;
      choice.outcome = GapOutcome::kWidened;
      return choice;
    }
    turns = search.TurnsAt(failing);
  }
  choice.outcome = GapOutcome::kWideningFailed;
  return choice;
}

}  // namespace quandel::advise
