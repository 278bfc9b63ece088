#include "advise/ranking.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <numeric>
#include <thread>
#include <utility>

#include "advise/pareto.h"

namespace quandel::advise {

CoreAdvice AdviseCore(const DesignInputs& mainWindowDesign, const AdvisedCore& core,
                      const analysis::AnalysisOptions& options) {
  const DesignInputs design = DesignAlone(mainWindowDesign);
  CoreAdvice advice;
  advice.evaluated = true;
  if (const std::optional<Reject> outside = BelowMaterialRange(core, design.freqKHz)) {
    advice.rejects.push_back(*outside);
    return advice;
  }
  if (!CoreDataUsable(core)) {
    advice.rejects = RejectsOf(core, advice.gap, advice.figures, nullptr, options);
    return advice;
  }
  advice.gap = ChooseGap(design, core, options, LargestGapMm(core));
  if (advice.gap.chosenMicrometres) {
    analysis::AnalysisResult analysis;
    advice.figures = EvaluateCore(design, core, GapText(*advice.gap.chosenMicrometres), options, &analysis);
    advice.rejects = RejectsOf(core, advice.gap, advice.figures, &analysis, options);
  } else {
    // Stopped, or no gap: the design at the gap the settling started from says why.
    advice.figures = EvaluateCore(design, core, GapText(GapMicrometres(design.gapMm).value_or(0)), options);
    advice.rejects = RejectsOf(core, advice.gap, advice.figures, nullptr, options);
  }
  return advice;
}

AdviceRun AdviseCores(const DesignInputs& design, const std::vector<AdvisedCore>& cores,
                      const analysis::AnalysisOptions& options, const RunControl& control) {
  AdviceRun run;
  run.advice.resize(cores.size());
  // Cores of one material one after another: the flux limit of a material and frequency is kept between
  // calculations (calc/design_calculation.cpp), so it is found once per material and thread.
  std::vector<std::size_t> order(cores.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&cores](std::size_t a, std::size_t b) { return cores[a].materialId < cores[b].materialId; });

  std::atomic<std::size_t> next{0}, done{0};
  std::atomic<bool> stopped{false};
  auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };
  // Takes cores until none is left or the run is cancelled; the calling thread reports progress.
  auto work = [&](bool reports) {
    for (;;) {
      if (cancelled()) {
        stopped = true;
        return;
      }
      const std::size_t slot = next.fetch_add(1);
      if (slot >= order.size()) return;
      const std::size_t index = order[slot];
      run.advice[index] = AdviseCore(design, cores[index], options);
      const std::size_t finished = done.fetch_add(1) + 1;
      if (reports && control.progress) control.progress(finished, cores.size());
    }
  };

  int threads = control.threads;
  if (threads <= 0) threads = std::thread::hardware_concurrency() >= 2 && cores.size() >= kCoresWorthASecondThread ? 2 : 1;
  if (threads >= 2) {
    std::exception_ptr failure;
    std::thread helper([&] {
      try {
        work(false);
      } catch (...) {
        failure = std::current_exception();
        stopped = true;
      }
    });
    try {
      work(true);
    } catch (...) {
      next = order.size();  // the helper stops after its core
      helper.join();
      throw;
    }
    helper.join();
    if (failure) std::rethrow_exception(failure);
  } else {
    work(true);
  }
  for (std::size_t i = 0; i < cores.size(); ++i) run.advice[i].coreIndex = i;
  run.cancelled = stopped || cancelled();
  if (run.cancelled && control.progress) control.progress(done.load(), cores.size());
  return run;
}

namespace {

double FiniteOr(const std::optional<double>& value, double otherwise) {
  return value && std::isfinite(*value) ? *value : otherwise;
}

// a before b, or b before a, or neither (0) by the keys in order; a key that is not a finite number sorts
// last (it is infinite).
int ByKeys(std::initializer_list<std::pair<double, double>> keys) {
  for (const auto& [a, b] : keys) {
    if (a < b) return -1;
    if (b < a) return 1;
  }
  return 0;
}

}  // namespace

Ranking RankAdvice(const std::vector<AdvisedCore>& cores, const std::vector<CoreAdvice>& advice,
                   const CoreFilter& filter, ScoreWeights weights, Objective objective) {
  Ranking ranking;
  ranking.objective = objective;
  std::vector<std::size_t> feasible;
  for (std::size_t i = 0; i < advice.size(); ++i) {
    const CoreAdvice& a = advice[i];
    if (!a.evaluated || a.coreIndex >= cores.size() || !filter.Accepts(cores[a.coreIndex])) continue;
    if (a.Feasible())
      feasible.push_back(i);
    else
      ranking.rejected.push_back(i);
  }
  std::vector<ScoreInput> inputs;
  std::vector<TradeOffPoint> points;
  inputs.reserve(feasible.size());
  points.reserve(feasible.size());
  for (const std::size_t i : feasible) {
    const double loss = advice[i].figures.totalLossW.value_or(NAN), ve = cores[advice[i].coreIndex].veCm3;
    inputs.push_back({loss, ve});
    points.push_back({ve, loss});
  }
  const std::vector<double> scores = Scores(inputs, weights);
  const std::vector<bool> front = ParetoFront(points);
  const Margins margins = AdviserMargins();
  for (std::size_t k = 0; k < feasible.size(); ++k)
    ranking.ranked.push_back(
        {feasible[k], 0, scores[k], PassesWithMargin(advice[feasible[k]].figures.limitUse, margins), front[k]});

  const auto lossOf = [&advice](const RankedCore& r) { return FiniteOr(advice[r.adviceIndex].figures.totalLossW, INFINITY); };
  const auto veOf = [&](const RankedCore& r) {
    const double ve = cores[advice[r.adviceIndex].coreIndex].veCm3;
    return std::isfinite(ve) ? ve : INFINITY;
  };
  const auto temperatureOf = [&advice](const RankedCore& r) {
    return FiniteOr(advice[r.adviceIndex].figures.temperatureC, INFINITY);
  };
  const auto order = [&](const RankedCore& a, const RankedCore& b) {
    switch (objective) {
      case Objective::kSmallest:
        return ByKeys({{a.withMargin ? 0 : 1, b.withMargin ? 0 : 1}, {veOf(a), veOf(b)}, {lossOf(a), lossOf(b)}});
      case Objective::kLoss: return ByKeys({{lossOf(a), lossOf(b)}, {veOf(a), veOf(b)}});
      case Objective::kTemperature:
        return ByKeys({{temperatureOf(a), temperatureOf(b)}, {lossOf(a), lossOf(b)}, {veOf(a), veOf(b)}});
      case Objective::kScore: break;
    }
    return ByKeys({{-a.score, -b.score}, {lossOf(a), lossOf(b)}});
  };
  std::sort(ranking.ranked.begin(), ranking.ranked.end(), [&](const RankedCore& a, const RankedCore& b) {
    if (const int by = order(a, b)) return by < 0;
    const std::string& nameA = cores[advice[a.adviceIndex].coreIndex].name;
    const std::string& nameB = cores[advice[b.adviceIndex].coreIndex].name;
    if (nameA != nameB) return nameA < nameB;
    return a.adviceIndex < b.adviceIndex;
  });
  for (std::size_t k = 0; k < ranking.ranked.size(); ++k) ranking.ranked[k].rank = static_cast<int>(k + 1);
  return ranking;
}

}  // namespace quandel::advise
