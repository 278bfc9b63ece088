// What the adviser puts first: the margin below the hard limits, the Pareto front of size and loss, and the
// four objectives, on made-up advice and on two designs a new user would type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "advise/margin.h"
#include "advise/objective.h"
#include "advise/pareto.h"
#include "advise/ranking.h"
#include "advise_test_data.h"

namespace quandel::advise {
namespace {

using testing::AllCores;
using testing::Boost9To16To24Ripple30;
using testing::Buck12To5Ripple30;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The definition itself, on every pair: p is on the front unless some other q is lower or equal in both and
// strictly lower in one; points that are not finite take no part.
std::vector<bool> FrontByDefinition(const std::vector<TradeOffPoint>& points) {
  const auto finite = [](const TradeOffPoint& p) { return std::isfinite(p.veCm3) && std::isfinite(p.totalLossW); };
  std::vector<bool> front(points.size(), false);
  for (size_t p = 0; p < points.size(); ++p) {
    if (!finite(points[p])) continue;
    bool dominated = false;
    for (size_t q = 0; q < points.size() && !dominated; ++q) {
      if (q == p || !finite(points[q])) continue;
      const TradeOffPoint& a = points[q];
      const TradeOffPoint& b = points[p];
      dominated = a.veCm3 <= b.veCm3 && a.totalLossW <= b.totalLossW && (a.veCm3 < b.veCm3 || a.totalLossW < b.totalLossW);
    }
    front[p] = !dominated;
  }
  return front;
}

TEST(ParetoFront, HandPickedSetsWithTies) {
  struct Case {
    const char* what;
    std::vector<TradeOffPoint> points;
    std::vector<bool> front;
  } const cases[] = {
      {"none", {}, {}},
      {"one", {{2, 1}}, {true}},
      {"a staircase, every point on it", {{1, 3}, {2, 2}, {3, 1}}, {true, true, true}},
      {"one point beaten in both", {{1, 1}, {2, 2}}, {true, false}},
      {"equal points: neither beats the other", {{2, 1}, {2, 1}, {3, 3}}, {true, true, false}},
      {"same Ve, more loss: beaten", {{2, 1}, {2, 1.5}}, {true, false}},
      {"same loss, larger Ve: beaten", {{1, 2}, {3, 2}}, {true, false}},
      {"a tie on the front and one behind it", {{1, 5}, {2, 2}, {2, 2}, {4, 2}, {5, 1}}, {true, true, true, false, true}},
      {"not a number is never on the front and beats none",
       {{kNaN, 0}, {1, kInf}, {3, 3}, {-kInf, 1}}, {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParetoFront(c.points), c.front);
    EXPECT_EQ(FrontByDefinition(c.points), c.front);  // the table itself agrees with the definition
  }
}

// Many random sets on a coarse grid, so that equal Ve, equal losses and equal points are frequent.
TEST(ParetoFront, ExactlyTheNonDominatedSet) {
  std::mt19937 random(2026);
  for (int set = 0; set < 400; ++set) {
    std::uniform_int_distribution<int> size(0, 40), grid(0, 1 + set % 12), odd(0, 30);
    std::vector<TradeOffPoint> points(static_cast<size_t>(size(random)));
    for (TradeOffPoint& p : points) {
      p = {0.5 * grid(random), 0.25 * grid(random)};
      if (odd(random) == 0) p.totalLossW = kNaN;
    }
    SCOPED_TRACE("set " + std::to_string(set));
    EXPECT_EQ(ParetoFront(points), FrontByDefinition(points));
  }
}

// Each check at 90 % of its limit keeps the margin, a hair above it does not; an unknown use is not judged,
// a use that is no number keeps no margin.
TEST(Margin, EachHardLimitAtNinetyPerCent) {
  std::optional<double> LimitUse::*const checks[] = {&LimitUse::fluxLimit, &LimitUse::saturation, &LimitUse::temperature,
                                        &LimitUse::fill, &LimitUse::currentLimit};
  struct Case {
    const char* what;
    std::optional<double> use;
    bool passes;
  } const cases[] = {
      {"well below", 0.5, true}, {"at 90 %", 0.9, true}, {"just above 90 %", 0.9 + 1e-9, false},
      {"on the limit", 1.0, false}, {"not known", std::nullopt, true}, {"no number", kNaN, false},
  };
  for (size_t k = 0; k < std::size(checks); ++k) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(k) + ": " + c.what);
      LimitUse use;
      use.*checks[k] = c.use;
      EXPECT_EQ(PassesWithMargin(use), c.passes);
    }
  }
  // The adviser does not judge the loss-based flux limit: its gap puts the worst corner on it.
  LimitUse onTheLossLimit;
  onTheLossLimit.fluxLimit = 1.002;
  onTheLossLimit.temperature = 0.2;
  EXPECT_FALSE(PassesWithMargin(onTheLossLimit));
  EXPECT_TRUE(PassesWithMargin(onTheLossLimit, AdviserMargins()));
  onTheLossLimit.fill = 0.95;
  EXPECT_FALSE(PassesWithMargin(onTheLossLimit, AdviserMargins()));
}

TEST(Objective, CodesReadBackAndNothingElse) {
  for (const Objective objective : kObjectives) EXPECT_EQ(ObjectiveOfCode(ObjectiveCode(objective)), objective);
  for (const char* code : {"", "Smallest", "size", "smallest ", "score,loss"}) EXPECT_FALSE(ObjectiveOfCode(code)) << code;
  EXPECT_EQ(kDefaultObjective, Objective::kSmallest);
}

// Made-up advice: name, Ve, total loss, temperature, whether it keeps the margins, feasible.
struct Made {
  const char* name;
  double veCm3, lossW, temperatureC;
  bool margin, feasible;
};

struct Fixture {
  std::vector<AdvisedCore> cores;
  std::vector<CoreAdvice> advice;

  explicit Fixture(const std::vector<Made>& made) {
    for (const Made& m : made) {
      AdvisedCore core;
      core.name = m.name;
      core.veCm3 = m.veCm3;
      CoreAdvice a;
      a.coreIndex = cores.size();
      a.evaluated = true;
      a.figures.totalLossW = m.lossW;
      a.figures.temperatureC = m.temperatureC;
      a.figures.limitUse.temperature = 0.5;
      a.figures.limitUse.fill = m.margin ? 0.8 : 0.95;
      if (!m.feasible) a.rejects.push_back({RejectRule::kFill, {RejectKind::kFill, {0.5, kLargestFill}}});
      cores.push_back(core);
      advice.push_back(a);
    }
  }
  std::vector<std::string> Order(Objective objective) const {
    std::vector<std::string> names;
    for (const RankedCore& r : RankAdvice(cores, advice, {}, {}, objective).ranked)
      names.push_back(cores[advice[r.adviceIndex].coreIndex].name);
    return names;
  }
};

TEST(Objective, TheOrderOfEachObjective) {
  const Fixture f({
      {"big cool", 20, 0.2, 45, true, true},
      {"small tight", 1, 0.5, 80, false, true},   // the smallest, but without margin
      {"small", 2, 0.6, 70, true, true},
      {"small twin", 2, 0.4, 75, true, true},     // same Ve, less loss: first of the two
      {"middle", 5, 0.2, 50, true, true},         // same loss as "big cool", smaller
      {"rejected tiny", 0.5, 0.01, 41, true, false},
  });
  EXPECT_EQ(f.Order(Objective::kSmallest),
            (std::vector<std::string>{"small twin", "small", "middle", "big cool", "small tight"}));
  EXPECT_EQ(f.Order(Objective::kLoss), (std::vector<std::string>{"middle", "big cool", "small twin", "small tight", "small"}));
  EXPECT_EQ(f.Order(Objective::kTemperature),
            (std::vector<std::string>{"big cool", "middle", "small", "small twin", "small tight"}));
  // The score (score.h, tested there) ranks by the score, highest first.
  const Ranking byScore = RankAdvice(f.cores, f.advice, {}, {}, Objective::kScore);
  for (size_t k = 1; k < byScore.ranked.size(); ++k) EXPECT_GE(byScore.ranked[k - 1].score, byScore.ranked[k].score);
  // The front of (Ve, loss): "small tight" (1, 0.5), "small twin" (2, 0.4), "middle" (5, 0.2).
  for (const RankedCore& r : byScore.ranked) {
    const std::string& name = f.cores[f.advice[r.adviceIndex].coreIndex].name;
    EXPECT_EQ(r.onFront, name == "small tight" || name == "small twin" || name == "middle") << name;
    EXPECT_EQ(r.withMargin, name != "small tight") << name;
  }
}

// The two designs of a new user over the shipped catalogue and the standard cores: the first choice is
// within 1.25 times the volume of the smallest passing core (for both it is that core: the smallest passes
// with margin), the loss and temperature objectives put the lowest figure first, and the front runs from the
// smallest core to the one of least loss.
TEST(Objective, TheFirstChoiceOfTwoDesignsIsNearTheSmallestPassingCore) {
  struct Design {
    const char* what;
    DesignInputs inputs;
  } const designs[] = {{"12 V -> 5 V, 3 A, 200 kHz buck", Buck12To5Ripple30()},
                       {"9..16 V -> 24 V, 2 A, 100 kHz boost", Boost9To16To24Ripple30()}};
  for (const Design& design : designs) {
    SCOPED_TRACE(design.what);
    const AdviceRun run = AdviseCores(design.inputs, AllCores(), {});
    const auto ve = [&run](const RankedCore& r) { return AllCores()[run.advice[r.adviceIndex].coreIndex].veCm3; };
    const auto& figures = [&run](const RankedCore& r) -> const CoreFigures& { return run.advice[r.adviceIndex].figures; };
    const Ranking smallest = RankAdvice(AllCores(), run.advice, {}, {}, kDefaultObjective);
    ASSERT_FALSE(smallest.ranked.empty());
    double smallestPassing = kInf, lowestLoss = kInf, lowestTemperature = kInf;
    for (const RankedCore& r : smallest.ranked) {
      smallestPassing = std::min(smallestPassing, ve(r));
      lowestLoss = std::min(lowestLoss, *figures(r).totalLossW);
      lowestTemperature = std::min(lowestTemperature, *figures(r).temperatureC);
    }
    const RankedCore& first = smallest.ranked.front();
    SCOPED_TRACE(AllCores()[run.advice[first.adviceIndex].coreIndex].name);
    EXPECT_TRUE(first.withMargin);
    EXPECT_LE(ve(first), 1.25 * smallestPassing);
    // Those with margin first, each part by Ve.
    for (size_t k = 1; k < smallest.ranked.size(); ++k) {
      const RankedCore& a = smallest.ranked[k - 1];
      const RankedCore& b = smallest.ranked[k];
      ASSERT_TRUE(a.withMargin >= b.withMargin);
      if (a.withMargin == b.withMargin) {
        ASSERT_LE(ve(a), ve(b));
      }
    }
    EXPECT_EQ(*figures(RankAdvice(AllCores(), run.advice, {}, {}, Objective::kLoss).ranked.front()).totalLossW, lowestLoss);
    EXPECT_EQ(*figures(RankAdvice(AllCores(), run.advice, {}, {}, Objective::kTemperature).ranked.front()).temperatureC,
              lowestTemperature);
    bool smallestOnFront = false, leastLossOnFront = false;
    for (const RankedCore& r : smallest.ranked) {
      if (!r.onFront) continue;
      smallestOnFront = smallestOnFront || ve(r) == smallestPassing;
      leastLossOnFront = leastLossOnFront || *figures(r).totalLossW == lowestLoss;
    }
    EXPECT_TRUE(smallestOnFront);
    EXPECT_TRUE(leastLossOnFront);
  }
}

}  // namespace
}  // namespace quandel::advise
