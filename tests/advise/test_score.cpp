// The score: log-scaled loss and linear volume, normalised min-max over the cores scored together, with
// settable weights; and the order the ranking gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "advise/ranking.h"
#include "advise/score.h"
#include "advise/reject_rules.h"

namespace quandel::advise {
namespace {

constexpr double kExact = 1e-12;

TEST(Score, HandCalculatedScores) {
  // Losses 0.1, 1, 10 W: log10 = -1, 0, 1, normalised 0, 0.5, 1; volumes 1, 2, 3 cm3 likewise.
  // Volumes 1, 5, 3: normalised 0, 1, 0.5.
  struct Case {
    const char* what;
    std::vector<ScoreInput> inputs;
    ScoreWeights weights;
    std::vector<double> expected;
  } const cases[] = {
      {"equal weights, both criteria agree", {{0.1, 1}, {1, 2}, {10, 3}}, {1, 1}, {1, 0.5, 0}},
      {"equal weights, criteria cross", {{0.1, 3}, {1, 1}, {10, 2}}, {1, 1}, {0.5, 0.75, 0.25}},
      // Loss only: 1 - (log10 P - log10 0.1) / 2.
      {"loss only", {{0.1, 3}, {1, 1}, {10, 2}}, {1, 0}, {1, 0.5, 0}},
      {"volume only", {{0.1, 3}, {1, 1}, {10, 2}}, {0, 1}, {0, 1, 0.5}},
      // 3:1 for the loss: (3 s_loss + s_size) / 4.
      {"three to one", {{0.1, 3}, {1, 1}, {10, 2}}, {3, 1}, {0.75, 0.625, 0.125}},
      {"log scale: 0.2 W lies at log10(2) of the way from 0.1 to 1 W", {{0.1, 1}, {0.2, 1}, {1, 1}}, {1, 0},
       {1, 1 - std::log10(2.0), 0}},
      {"all equal: every core 1", {{0.5, 2}, {0.5, 2}}, {1, 1}, {1, 1}},
      {"one core", {{0.5, 2}}, {1, 1}, {1}},
      {"zero weights count as equal", {{0.1, 1}, {1, 2}, {10, 3}}, {0, 0}, {1, 0.5, 0}},
      {"negative and NaN weights count as zero", {{0.1, 3}, {1, 1}, {10, 2}},
       {-5, std::numeric_limits<double>::quiet_NaN()}, {0.5, 0.75, 0.25}},
      {"huge weights keep their ratio", {{0.1, 3}, {1, 1}, {10, 2}}, {3e307, 1e307}, {0.75, 0.625, 0.125}},
      // A loss of 0 W counts as 1 uW: log10 = -6 against log10 1 = 0.
      {"no loss", {{0, 1}, {1, 1}}, {1, 0}, {1, 0}},
      {"a loss not known scores 0 on the loss", {{std::nan(""), 1}, {0.1, 1}, {1, 1}}, {1, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> scores = Scores(c.inputs, c.weights);
    ASSERT_EQ(scores.size(), c.expected.size());
    for (size_t i = 0; i < scores.size(); ++i) EXPECT_NEAR(scores[i], c.expected[i], kExact) << i;
  }
}

// A small ranking from made-up advice: three feasible cores and one rejected.
struct Fixture {
  std::vector<AdvisedCore> cores;
  std::vector<CoreAdvice> advice;

  void Add(const char* name, double lossW, double veCm3, bool feasible, CoreSource source = CoreSource::kStandard) {
    AdvisedCore core;
    core.name = name;
    core.veCm3 = veCm3;
    core.source = source;
    core.family = "E";
    core.material = "N87";
    CoreAdvice a;
    a.coreIndex = cores.size();
    a.evaluated = true;
    a.figures.totalLossW = lossW;
    if (!feasible) a.rejects.push_back({RejectRule::kFill, {RejectKind::kFill, {0.5, kLargestFill}}});
    cores.push_back(core);
    advice.push_back(a);
  }
};

std::vector<std::string> Names(const Fixture& f, const Ranking& ranking) {
  std::vector<std::string> names;
  for (const RankedCore& r : ranking.ranked) names.push_back(f.cores[f.advice[r.adviceIndex].coreIndex].name);
  return names;
}

TEST(Ranking, TheWeightsDecideBetweenASmallLossyCoreAndALargeFrugalOne) {
  Fixture f;
  f.Add("small lossy", 1.0, 1, true);
  f.Add("large frugal", 0.1, 10, true);
  f.Add("middle", 0.3, 5, true);
  f.Add("rejected", 0.01, 0.5, false);
  const Ranking byLoss = RankAdvice(f.cores, f.advice, {}, {1, 0}, Objective::kScore);
  EXPECT_EQ(Names(f, byLoss), (std::vector<std::string>{"large frugal", "middle", "small lossy"}));
  const Ranking bySize = RankAdvice(f.cores, f.advice, {}, {0, 1}, Objective::kScore);
  EXPECT_EQ(Names(f, bySize), (std::vector<std::string>{"small lossy", "middle", "large frugal"}));
  // Equal weights: middle = (1 - log10(3)) + (1 - 4/9) over 2 = 0.5 (0.5229 + 0.5556) = 0.539 beats the two ends at 0.5.
  const Ranking equal = RankAdvice(f.cores, f.advice, {}, {}, Objective::kScore);
  ASSERT_EQ(equal.ranked.size(), 3u);
  EXPECT_EQ(Names(f, equal)[0], "middle");
  EXPECT_NEAR(equal.ranked[0].score, 0.5 * ((1 - std::log10(3.0)) + (1 - 4.0 / 9.0)), kExact);
  EXPECT_EQ(equal.ranked[0].rank, 1);
  EXPECT_EQ(equal.ranked[2].rank, 3);
  // Equal scores of the two ends go to the lower loss.
  EXPECT_EQ(Names(f, equal)[1], "large frugal");
  ASSERT_EQ(equal.rejected.size(), 1u);
  EXPECT_EQ(f.cores[f.advice[equal.rejected[0]].coreIndex].name, "rejected");
}

TEST(Ranking, TheFilterChoosesWhatIsNormalisedTogether) {
  Fixture f;
  f.Add("a", 1.0, 1, true, CoreSource::kCatalogue);
  f.Add("b", 0.1, 10, true);
  f.Add("c", 0.3, 5, true, CoreSource::kCatalogue);
  f.Add("d", 0.3, 5, false, CoreSource::kCatalogue);
  CoreFilter catalogueOnly;
  catalogueOnly.catalogueOnly = true;
  const Ranking ranking = RankAdvice(f.cores, f.advice, catalogueOnly, {}, Objective::kScore);
  // Only a and c: each is best on one criterion, worst on the other; the tie goes to c's lower loss.
  EXPECT_EQ(Names(f, ranking), (std::vector<std::string>{"c", "a"}));
  EXPECT_NEAR(ranking.ranked[0].score, 0.5, kExact);
  EXPECT_EQ(ranking.rejected.size(), 1u);
}

TEST(Ranking, CoresNotEvaluatedTakeNoPart) {
  Fixture f;
  f.Add("a", 1.0, 1, true);
  f.Add("b", 0.1, 10, true);
  f.advice[1].evaluated = false;
  const Ranking ranking = RankAdvice(f.cores, f.advice, {}, {}, Objective::kScore);
  EXPECT_EQ(Names(f, ranking), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(ranking.rejected.empty());
}

}  // namespace
}  // namespace quandel::advise
