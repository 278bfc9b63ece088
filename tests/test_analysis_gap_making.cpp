// How the gap is made: grinding depth per half, spacer thickness, the AL to measure, McLyman's fringing
// factor and the sqrt(Ae) / 10 rule, against hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "analysis/gap_making.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// EI 28 of the shipped catalogue: Ae 86 mm2 (sqrt 9.27362 mm), An 57.82 mm2 (h = sqrt(3 An) = 13.17040 mm),
// AL 249.718 nH at its 0.5 mm gap.
constexpr double kAe = 86, kAn = 57.82, kAl = 249.718;

TEST(GapMaking, DepthSpacerAndTargetAl) {
  // F at 0.5 mm: 1 + (0.5 / 9.27362) ln(2 x 13.17040 / 0.5) = 1 + 0.053916 x 3.964250 = 1.213739;
  // at 1.2 mm: 1 + 0.129399 x ln(21.95070) = 1.399689. The rule's limit: 9.27362 / 10 = 0.927362 mm.
  const struct {
    const char* name;
    GapMaking making;
    double gapMm;
    int groundHalves;
    std::optional<double> depthMm, spacerMm;
    double fringing;
    bool beyondRule, assumesCentreLeg;
  } kCases[] = {
      {"one half ground by the whole gap", GapMaking::kCentreLegOneHalf, 0.5, 1, 0.5, std::nullopt, 1.213739, false,
       false},
      {"both halves ground by half the gap", GapMaking::kCentreLegBothHalves, 0.5, 2, 0.25, std::nullopt, 1.213739,
       false, false},
      {"a spacer of half the gap: crossed twice", GapMaking::kSpacer, 0.5, 0, std::nullopt, 0.25, 1.213739, false, true},
      {"a long gap beyond sqrt(Ae) / 10", GapMaking::kCentreLegBothHalves, 1.2, 2, 0.6, std::nullopt, 1.399689, true,
       false},
      {"a long spacer gap", GapMaking::kSpacer, 1.2, 0, std::nullopt, 0.6, 1.399689, true, true},
      {"no gap: nothing to grind, no spacer, F = 1", GapMaking::kSpacer, 0, 0, std::nullopt, std::nullopt, 1, false,
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<GapMakingResult> g = MakeGap(c.making, c.gapMm, kAe, kAn, kAl, 10);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->totalGapMm, c.gapMm);
    EXPECT_EQ(g->groundHalves, c.groundHalves);
    EXPECT_EQ(g->grindDepthPerHalfMm.has_value(), c.depthMm.has_value());
    if (c.depthMm) EXPECT_NEAR(*g->grindDepthPerHalfMm, *c.depthMm, 1e-15);
    EXPECT_EQ(g->spacerThicknessMm.has_value(), c.spacerMm.has_value());
    if (c.spacerMm) EXPECT_NEAR(*g->spacerThicknessMm, *c.spacerMm, 1e-15);
    ASSERT_TRUE(g->fringingFactor);
    EXPECT_NEAR(*g->fringingFactor, c.fringing, 1e-6);
    ASSERT_TRUE(g->fringingRuleLimitMm);
    EXPECT_NEAR(*g->fringingRuleLimitMm, 0.927362, 1e-6);
    EXPECT_EQ(g->gapBeyondFringingRule, c.beyondRule);
    EXPECT_EQ(g->modelAssumesCentreLeg, c.assumesCentreLeg);
    // The set should measure the calculation's AL within the tolerance: 249.718 x (1 -+ 0.10).
    ASSERT_TRUE(g->targetAlNH && g->targetAlLowNH && g->targetAlHighNH);
    EXPECT_EQ(*g->targetAlNH, kAl);
    EXPECT_NEAR(*g->targetAlLowNH, 224.7462, 1e-4);
    EXPECT_NEAR(*g->targetAlHighNH, 274.6898, 1e-4);
  }
}

TEST(GapMaking, TheRuleHoldsUpToATenthOfTheLegSide) {
  // Ae 100 mm2: sqrt(Ae) / 10 = 1 mm exactly; a gap of 1 mm is within the rule, 1.001 mm beyond it.
  const struct {
    double gapMm;
    bool beyond;
  } kCases[] = {{0.999, false}, {1.0, false}, {1.001, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.gapMm);
    const std::optional<GapMakingResult> g = MakeGap(GapMaking::kCentreLegOneHalf, c.gapMm, 100, 50, 200, 10);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->gapBeyondFringingRule, c.beyond);
  }
}

TEST(GapMaking, OddInputs) {
  for (double gap : {-0.1, kNaN, kInf, -kInf}) {
    SCOPED_TRACE(gap);
    EXPECT_FALSE(MakeGap(GapMaking::kCentreLegOneHalf, gap, kAe, kAn, kAl, 10));
  }
  // Without Ae the rule and F are not known; without An F is not; without AL nothing to measure; a
  // tolerance of 100 % or more (or not a number) gives no band.
  const struct {
    const char* name;
    double ae, an, al, tolerance;
    bool rule, fringing, target, band;
  } kCases[] = {
      {"no Ae", kNaN, kAn, kAl, 10, false, false, true, true},
      {"negative Ae", -86, kAn, kAl, 10, false, false, true, true},
      {"no An", kAe, 0, kAl, 10, true, false, true, true},
      {"no AL", kAe, kAn, kNaN, 10, true, true, false, false},
      {"AL zero", kAe, kAn, 0, 10, true, true, false, false},
      {"tolerance 100 %", kAe, kAn, kAl, 100, true, true, true, false},
      {"tolerance NaN", kAe, kAn, kAl, kNaN, true, true, true, false},
      {"tolerance -10 % reads as 10 %", kAe, kAn, kAl, -10, true, true, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<GapMakingResult> g = MakeGap(GapMaking::kCentreLegBothHalves, 0.5, c.ae, c.an, c.al, c.tolerance);
    ASSERT_TRUE(g);
    EXPECT_NEAR(*g->grindDepthPerHalfMm, 0.25, 1e-15);
    EXPECT_EQ(g->fringingRuleLimitMm.has_value(), c.rule);
    EXPECT_EQ(g->fringingFactor.has_value(), c.fringing);
    EXPECT_EQ(g->targetAlNH.has_value(), c.target);
    EXPECT_EQ(g->targetAlLowNH.has_value(), c.band);
    EXPECT_EQ(g->targetAlHighNH.has_value(), c.band);
    if (c.band) EXPECT_NEAR(*g->targetAlHighNH, kAl * 1.1, 1e-9);
  }
}

}  // namespace
}  // namespace quandel::analysis
