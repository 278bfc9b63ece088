// The adviser: for one design, every core gets its automatic gap (auto_gap.h), is calculated and analysed
// at that gap (core_evaluation.h), is rejected with its reasons (reject_rules.h) or scored (score.h), and
// the feasible cores are ranked by the objective chosen (objective.h): by default the smallest core that
// keeps a margin below its limits.
//
// Advising is the costly part (a few tens of microseconds a core); ranking takes what advising found and
// applies the filter and the weights, so a window can change those without advising again.
//
// Advising may run on two threads (the calling one and one more) and be cancelled between cores; the
// progress callback is only ever called on the calling thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

#include "advise/advised_core.h"
#include "advise/auto_gap.h"
#include "advise/core_evaluation.h"
#include "advise/objective.h"
#include "advise/reject_rules.h"
#include "advise/score.h"
#include "analysis/analysis.h"
#include "calc/design_results.h"

namespace quandel::advise {

struct CoreAdvice {
  std::size_t coreIndex = 0;
  bool evaluated = false;  // false only for cores a cancelled run did not reach
  GapChoice gap;
  CoreFigures figures;     // at the chosen gap
  std::vector<Reject> rejects;

  bool Feasible() const { return evaluated && rejects.empty(); }
};

// One core for the design: its gap, its figures at that gap and what it breaks. Only the design counts, not
// the main window's core or gap in `design` (DesignAlone, core_evaluation.h).
CoreAdvice AdviseCore(const DesignInputs& design, const AdvisedCore& core, const analysis::AnalysisOptions& options);

// Below this many cores a second thread is not worth starting.
inline constexpr std::size_t kCoresWorthASecondThread = 16;

struct RunControl {
  const std::atomic<bool>* cancel = nullptr;  // checked before each core
  // (cores done, cores in all); on the calling thread, after each core it finishes.
  std::function<void(std::size_t, std::size_t)> progress;
  int threads = 0;  // 0: two when the machine has two cores and the list is long enough; 1: the calling one
};

struct AdviceRun {
  std::vector<CoreAdvice> advice;  // one per core, in the cores' order
  bool cancelled = false;
};

AdviceRun AdviseCores(const DesignInputs& design, const std::vector<AdvisedCore>& cores,
                      const analysis::AnalysisOptions& options, const RunControl& control = RunControl());

struct RankedCore {
  std::size_t adviceIndex = 0;
  int rank = 0;  // 1 for the best
  double score = 0;          // the weighted score, whatever the objective
  bool withMargin = false;   // keeps the adviser's margins below every hard limit (margin.h)
  bool onFront = false;      // on the Pareto front of Ve and total loss among the ranked (pareto.h)
};

struct Ranking {
  Objective objective = kDefaultObjective;
  std::vector<RankedCore> ranked;     // feasible cores the filter takes, best first
  std::vector<std::size_t> rejected;  // indices of rejected cores the filter takes, in the cores' order
};

// The feasible cores the filter takes, in the order of `objective`; with kScore, ties of the score go to the
// lower total loss, then to the name.
Ranking RankAdvice(const std::vector<AdvisedCore>& cores, const std::vector<CoreAdvice>& advice,
                   const CoreFilter& filter, ScoreWeights weights, Objective objective);

}  // namespace quandel::advise
