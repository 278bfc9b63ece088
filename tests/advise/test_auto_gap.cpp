// The automatic gap: the settled gap is the main window's own required gap, whatever gap the design
// starts from; the widened gap is the smallest one on the 0.001 mm grid at which the worst corner keeps
// within the flux limits; the widening stops at the practical limit; odd data and stopped calculations
// end without a gap and without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "advise/auto_gap.h"
#include "advise/flux_check.h"
#include "advise/reject_rules.h"
#include "advise_test_data.h"

namespace quandel::advise {
namespace {

using testing::DefaultDesign;
using testing::FindCore;

const analysis::AnalysisOptions kOptions;  // 40 degC ambient, AL +-10 %, 100 degC maximum

struct NamedCore {
  const char* name;
  CoreSource source;
};

// Cores of every kind of result: the default catalogue core, catalogue and standard cores of several
// families, and a large core whose gap comes out tiny.
const NamedCore kCores[] = {
    {"EI 28.0/17.0/10.7/7.2 PC40", CoreSource::kCatalogue}, {"ETD 29/16/10 N87", CoreSource::kCatalogue},
    {"RM 10 N87", CoreSource::kCatalogue},                  {"E 65/32/27 N87", CoreSource::kCatalogue},
    {"RM 10/ILP PC40", CoreSource::kStandard},              {"PQ 26/20 N27", CoreSource::kStandard},
    {"ER 41/7.6/32 PC40", CoreSource::kStandard},
};

TEST(AutoGap, TheSettledGapIsItsOwnRequiredGap) {
  for (const NamedCore& named : kCores) {
    SCOPED_TRACE(named.name);
    const AdvisedCore& core = FindCore(named.name, named.source);
    const GapChoice choice = ChooseGap(DefaultDesign(), core, kOptions, LargestGapMm(core));
    ASSERT_TRUE(choice.settledMicrometres);
    // The main window, given the settled gap, asks for that same gap, rounded up to the 0.001 mm grid; so the
    // settled gap typed back keeps the peak flux within the limit (rounded to the nearest, it could fall short
    // of the required gap and raise the flux warning).
    const CalculationOutcome at = CalculateCore(DefaultDesign(), core, GapOfText(GapText(*choice.settledMicrometres)));
    EXPECT_EQ(GapMicrometresNotBelow(at.results.gapRequiredMm), choice.settledMicrometres);
    EXPECT_LE(at.results.gapRequiredMm, *choice.settledMicrometres / kMicrometresPerMm + 1e-9);
    EXPECT_LE(at.results.peakFluxT, at.results.fluxLimitT + 1e-9);
    // The main calculation refines the required gap itself, so one repetition settles it.
    EXPECT_LE(choice.settlePasses, 2);
  }
}

TEST(AutoGap, TheSettledGapDoesNotDependOnTheGapTheDesignStartsFrom) {
  const AdvisedCore& core = FindCore("EI 28.0/17.0/10.7/7.2 PC40", CoreSource::kCatalogue);
  const double starts[] = {0.0, 0.05, 0.5, 2.0, std::numeric_limits<double>::quiet_NaN(), -1.0, 1e300};
  for (const double start : starts) {
    SCOPED_TRACE(start);
    DesignInputs design = DefaultDesign();
    design.gapMm = start;
    const GapChoice choice = ChooseGap(design, core, kOptions, LargestGapMm(core));
    // The main window's required gap for the default design on this core prints "0.509" (quandel-calc
    // --workdir with the shipped catalogue): rounded up to the micrometre it is 0.509 or 0.510 mm.
    ASSERT_TRUE(choice.settledMicrometres);
    EXPECT_GE(*choice.settledMicrometres, 509);
    EXPECT_LE(*choice.settledMicrometres, 510);
    static const long long first = *choice.settledMicrometres;
    EXPECT_EQ(*choice.settledMicrometres, first);
  }
}

TEST(AutoGap, TheWidenedGapIsTheSmallestWhoseWorstCornerKeepsWithinTheLimits) {
  // At the settled gap the nominal peak flux sits on the 0.200 T limit, so AL +10 % takes the worst corner
  // over it; every gap from the settled one to just below the chosen one is tried here one by one.
  for (const char* name : {"EI 28.0/17.0/10.7/7.2 PC40", "RM 10 N87"}) {
    SCOPED_TRACE(name);
    const AdvisedCore& core = FindCore(name, CoreSource::kCatalogue);
    const GapChoice choice = ChooseGap(DefaultDesign(), core, kOptions, LargestGapMm(core));
    ASSERT_EQ(choice.outcome, GapOutcome::kWidened);
    const long long settled = *choice.settledMicrometres, chosen = *choice.chosenMicrometres;
    ASSERT_GT(chosen, settled);
    const CoreFigures atChosen = EvaluateCore(DefaultDesign(), core, GapText(chosen), kOptions);
    EXPECT_TRUE(WithinFluxLimits(atChosen));
    EXPECT_LE(*atChosen.worstPeakFluxT, atChosen.fluxLimitT + 0.0005);
    for (long long gap = settled; gap < chosen; ++gap) {
      SCOPED_TRACE(gap);
      ASSERT_FALSE(WithinFluxLimits(EvaluateCore(DefaultDesign(), core, GapText(gap), kOptions)));
    }
  }
}

TEST(AutoGap, WithoutToleranceTheSettledGapMayStand) {
  // With AL exact, the only corners are the two supply ends at the nominal AL: the design's own flux check.
  // The settled gap keeps within it (the required gap puts the peak on the limit) unless a whole turn more
  // or less moves it; either way the chosen gap passes.
  analysis::AnalysisOptions exact = kOptions;
  exact.alTolerancePercent = 0;
  for (const NamedCore& named : kCores) {
    SCOPED_TRACE(named.name);
    const AdvisedCore& core = FindCore(named.name, named.source);
    const GapChoice choice = ChooseGap(DefaultDesign(), core, exact, LargestGapMm(core));
    if (choice.outcome == GapOutcome::kNotWidened) continue;  // beyond the leg's limit already
    ASSERT_TRUE(choice.outcome == GapOutcome::kSettled || choice.outcome == GapOutcome::kWidened);
    EXPECT_TRUE(WithinFluxLimits(EvaluateCore(DefaultDesign(), core, GapText(*choice.chosenMicrometres), exact)));
  }
}

TEST(AutoGap, TheQuickFluxCheckAgreesWithTheWholeAnalysis) {
  // Every core at a few gaps, with the default options and with others: wherever the design keeps within
  // the maximum temperature, the search's check and the whole analysis see the same worst case.
  analysis::AnalysisOptions other;
  other.alTolerancePercent = -20;  // taken by its size
  other.maxTemperatureC = 80;
  other.ambientC = 25;
  size_t compared = 0;
  for (const analysis::AnalysisOptions& options : {kOptions, other}) {
    for (const AdvisedCore& core : testing::AllCores()) {
      for (const double gapMm : {0.1, 0.5, 1.2}) {
        SCOPED_TRACE(core.name + " at " + std::to_string(gapMm));
        const std::string gapText = GapText(static_cast<long long>(gapMm * 1000));
        const CoreFigures full = EvaluateCore(DefaultDesign(), core, gapText, options);
        const DesignInputs inputs = InputsForCore(DefaultDesign(), core, GapOfText(gapText));
        const FluxCheck quick = CheckWorstCaseFlux(inputs, CalculateDesign(inputs), options, core.standardAminMm2);
        if (full.end != CalculationEnd::kCompleted || !full.temperatureC || full.thermalRunaway ||
            *full.temperatureC > options.maxTemperatureC)
          continue;
        ++compared;
        EXPECT_EQ(quick.Passes(), WithinFluxLimits(full));
        EXPECT_EQ(quick.worstPeakFluxT, full.worstPeakFluxT);
        EXPECT_EQ(quick.overFluxLimit, full.overFluxLimit);
        EXPECT_EQ(quick.overSaturation, full.overSaturation);
      }
    }
  }
  EXPECT_GT(compared, 500u);
}

TEST(AutoGap, TheWideningStopsAtTheLargestPermittedGap) {
  const AdvisedCore& core = FindCore("EI 28.0/17.0/10.7/7.2 PC40", CoreSource::kCatalogue);
  struct Case {
    const char* what;
    std::optional<double> largestGapMm;
    GapOutcome outcome;
  } const cases[] = {
      // The settled 0.509 mm fits, the passing gap (above 0.6 mm) does not: the settled gap is kept.
      {"limit between the settled and the passing gap", 0.55, GapOutcome::kWideningFailed},
      {"limit below the settled gap", 0.4, GapOutcome::kNotWidened},
      {"no limit known", std::nullopt, GapOutcome::kNotWidened},
      {"a limit that is not a number", std::numeric_limits<double>::quiet_NaN(), GapOutcome::kNotWidened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GapChoice choice = ChooseGap(DefaultDesign(), core, kOptions, c.largestGapMm);
    EXPECT_EQ(choice.outcome, c.outcome);
    EXPECT_EQ(choice.chosenMicrometres, choice.settledMicrometres);
  }
}

TEST(AutoGap, AStoppedCalculationGivesNoGap) {
  const AdvisedCore& core = FindCore("ETD 29/16/10 N87", CoreSource::kCatalogue);
  DesignInputs capped = DefaultDesign();
  capped.freqKHz = 400;  // N87 is capped at 300 kHz
  DesignInputs impossible = DefaultDesign();
  impossible.vout = 5;  // a step-up cannot give 5 V from 10.8 V
  for (const DesignInputs& design : {capped, impossible}) {
    const GapChoice choice = ChooseGap(design, core, kOptions, LargestGapMm(core));
    EXPECT_EQ(choice.outcome, GapOutcome::kStopped);
    EXPECT_FALSE(choice.chosenMicrometres);
  }
}

TEST(AutoGap, OddCoreDataEndsWithoutHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double ae, an, le, ve, mu;
  } const cases[] = {
      {"zero Ae", 0, 50, 50, 4, 2000},       {"negative An", 80, -50, 50, 4, 2000}, {"NaN le", 80, 50, nan, 4, 2000},
      {"infinite Ve", 80, 50, 50, inf, 2000}, {"zero mu", 80, 50, 50, 4, 0},        {"huge Ae", 1e300, 50, 50, 4, 2000},
      {"tiny everything", 1e-300, 1e-300, 1e-300, 1e-300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdvisedCore core = FindCore("ETD 29/16/10 N87", CoreSource::kCatalogue);
    core.aeMm2 = c.ae;
    core.anMm2 = c.an;
    core.leMm = c.le;
    core.veCm3 = c.ve;
    core.mu = c.mu;
    const GapChoice choice = ChooseGap(DefaultDesign(), core, kOptions, 3.0);
    if (choice.chosenMicrometres) {
      EXPECT_GE(*choice.chosenMicrometres, 0);
      EXPECT_LE(*choice.chosenMicrometres, 1000 * 1000);
    }
  }
}

}  // namespace
}  // namespace quandel::advise
