// Each reject rule on its own, at its boundary, from figures made for it; then the rules on real cores of
// the shipped catalogue for the default design.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "advise/ranking.h"
#include "advise/reject_rules.h"
#include "advise_test_data.h"
#include "texts/advise_texts.h"

namespace quandel::advise {
namespace {

using testing::DefaultDesign;
using testing::FindCore;

// A core with a 10 mm centre leg (largest gap 3 mm) and figures that break no rule.
struct Sample {
  AdvisedCore core;
  GapChoice gap;
  CoreFigures figures;
  analysis::AnalysisOptions options;  // maximum 100 degC

  Sample() {
    core.name = "Sample";
    core.aeMm2 = 80;
    core.anMm2 = 50;
    core.leMm = 50;
    core.veCm3 = 4;
    core.mu = 2000;
    core.centreLegWidthMm = 10;
    gap.outcome = GapOutcome::kSettled;
    gap.settledMicrometres = gap.chosenMicrometres = 500;
    figures.gapText = "0.500";
    figures.gapMm = 0.5;
    figures.turns = 3;
    figures.strands = 8;
    figures.inductanceUH = 3;
    figures.peakFluxT = 0.19;
    figures.fluxLimitT = 0.2;
    figures.fill = 0.2;
    figures.coreLossW = 0.1;
    figures.copperLossW = 0.3;
    figures.totalLossW = 0.4;
    figures.temperatureRiseK = 20;
    figures.temperatureC = 60;
    figures.worstPeakFluxT = 0.199;
    figures.saturationLimitT = 0.325;
  }
};

std::vector<RejectRule> RulesOf(const std::vector<Reject>& rejects) {
  std::vector<RejectRule> rules;
  for (const Reject& reject : rejects) rules.push_back(reject.rule);
  return rules;
}

TEST(RejectRules, EachRuleAtItsBoundary) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(Sample&)> change;
    std::vector<RejectRule> expected;
  } const cases[] = {
      {"nothing broken", [](Sample&) {}, {}},
      {"gap 0.050 mm is the smallest allowed", [](Sample& s) { s.figures.gapMm = 0.05; }, {}},
      {"gap 0.049 mm", [](Sample& s) { s.figures.gapMm = 0.049; }, {RejectRule::kGapTooSmall}},
      {"gap 3.000 mm = 0.3 x 10 mm", [](Sample& s) { s.figures.gapMm = 3.0; }, {}},
      {"gap 3.001 mm", [](Sample& s) { s.figures.gapMm = 3.001; }, {RejectRule::kGapTooLarge}},
      {"no centre leg known: no upper limit", [](Sample& s) { s.core.centreLegWidthMm.reset(); s.figures.gapMm = 9; }, {}},
      {"fill 0.4 is allowed", [](Sample& s) { s.figures.fill = 0.4; }, {}},
      {"fill 0.401", [](Sample& s) { s.figures.fill = 0.401; }, {RejectRule::kFill}},
      {"worst corner above the loss limit", [](Sample& s) { s.figures.overFluxLimit = true; }, {RejectRule::kFluxLimit}},
      {"worst corner not known", [](Sample& s) { s.figures.worstPeakFluxT.reset(); }, {RejectRule::kFluxLimit}},
      {"hot corner above Bsat / 1.2", [](Sample& s) { s.figures.overSaturation = true; }, {RejectRule::kSaturation}},
      {"100 degC is allowed", [](Sample& s) { s.figures.temperatureC = 100; }, {}},
      {"100.5 degC", [](Sample& s) { s.figures.temperatureC = 100.5; }, {RejectRule::kTemperature}},
      {"a higher maximum of the user",
       [](Sample& s) { s.figures.temperatureC = 100.5; s.options.maxTemperatureC = 120; }, {}},
      {"thermal runaway",
       [](Sample& s) { s.figures.thermalRunaway = true; s.figures.temperatureC.reset(); }, {RejectRule::kTemperature}},
      {"temperature not known", [](Sample& s) { s.figures.temperatureC.reset(); }, {RejectRule::kTemperatureUnknown}},
      {"several at once, in order",
       [](Sample& s) { s.figures.gapMm = 0.01; s.figures.fill = 2; s.figures.overSaturation = true; },
       {RejectRule::kGapTooSmall, RejectRule::kFill, RejectRule::kSaturation}},
      // Rules that end the list: nothing else can be judged.
      {"no Ae", [](Sample& s) { s.core.aeMm2 = 0; s.figures.fill = 2; }, {RejectRule::kCoreData}},
      {"mu not a number", [](Sample& s) { s.core.mu = nan; }, {RejectRule::kCoreData}},
      {"frequency capped",
       [](Sample& s) { s.gap.outcome = GapOutcome::kStopped; s.figures.end = CalculationEnd::kFrequencyCapped; },
       {RejectRule::kCalculationStopped}},
      {"no required gap", [](Sample& s) { s.gap.outcome = GapOutcome::kNoGap; s.gap.chosenMicrometres.reset(); },
       {RejectRule::kCoreData}},
      {"turns not a number", [](Sample& s) { s.figures.turns = nan; }, {RejectRule::kCoreData}},
      {"figures not numbers at a gap that breaks its rule",
       [](Sample& s) { s.figures.gapMm = 4; s.figures.fill = nan; }, {RejectRule::kGapTooLarge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    c.change(s);
    const std::vector<Reject> rejects = RejectsOf(s.core, s.gap, s.figures, nullptr, s.options);
    EXPECT_EQ(RulesOf(rejects), c.expected);
    for (const Reject& reject : rejects) EXPECT_FALSE(texts::RejectText(reject).empty());
  }
}

TEST(RejectRules, TextsSayWhatAndHowMuch) {
  Sample s;
  s.figures.gapMm = 0.012;
  s.figures.fill = 0.633;
  s.figures.temperatureC = 149.4;
  const std::vector<Reject> rejects = RejectsOf(s.core, s.gap, s.figures, nullptr, s.options);
  ASSERT_EQ(rejects.size(), 3u);
  EXPECT_EQ(texts::RejectText(rejects[0]), "зазор 0.012 мм меньше 0.05 мм: сердечник велик для этого дросселя");
  EXPECT_EQ(texts::RejectText(rejects[1]), "заполнение окна 0.633 больше 0.4");
  EXPECT_EQ(texts::RejectText(rejects[2]), "температура 149 °C выше допустимой 100 °C (Maniktala, 2012)");
  Sample stopped;
  stopped.gap.outcome = GapOutcome::kStopped;
  stopped.figures.end = CalculationEnd::kFrequencyCapped;
  stopped.figures.cappedMaterial = Material::kN27;
  EXPECT_EQ(texts::RejectText(RejectsOf(stopped.core, stopped.gap, stopped.figures, nullptr, stopped.options)[0]),
            "частота выше допустимой для N27 (300 кГц)");
}

// A measured ferrite is offered from the lowest frequency its loss model was measured at; the four the main
// window always knew have no such floor. Below it the core is rejected before any calculation, by that rule
// alone.
TEST(RejectRules, AMeasuredFerriteIsOfferedWithinItsMeasuredFrequencies) {
  struct Case {
    const char* name;
    double freqKHz;
    bool belowRange;
  } const cases[] = {
      {"ETD 34/17/11 3F4", 50, true},     // measured from 50.5 kHz
      {"ETD 34/17/11 3F4", 50.5, false},
      {"ETD 34/17/11 N49", 63, true},     // from 63.5 kHz
      {"ETD 34/17/11 3C90", 44.9, false},
      {"ETD 34/17/11 N87", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.freqKHz) + " kHz");
    DesignInputs design = DefaultDesign();
    design.freqKHz = c.freqKHz;
    const CoreAdvice advice = AdviseCore(design, FindCore(c.name, CoreSource::kStandard), {});
    const bool rejectedByRange = !advice.rejects.empty() && advice.rejects.front().rule == RejectRule::kFrequencyRange;
    EXPECT_EQ(rejectedByRange, c.belowRange);
    if (c.belowRange) {
      EXPECT_EQ(advice.rejects.size(), 1u);
      EXPECT_FALSE(advice.gap.chosenMicrometres.has_value());
    }
  }
  DesignInputs design = DefaultDesign();
  design.freqKHz = 30;
  const CoreAdvice advice = AdviseCore(design, FindCore("ETD 34/17/11 3F4", CoreSource::kStandard), {});
  ASSERT_EQ(advice.rejects.size(), 1u);
  EXPECT_EQ(texts::RejectText(advice.rejects[0]), "частота ниже измеренной для 3F4 (50.5 кГц)");
  EXPECT_STREQ(RejectRuleCode(advice.rejects[0].rule), "frequency_range");
}

// The shipped catalogue's cores for the default design. models.md (section 7, worked example) rejects
// E 13/7/4, EI 12.5 and RM 7 by their fill (2.80, 3.64 and 0.61 at their required gaps) and says the large
// cores E 65/32/27, E 70/33/32, ETD 59/31/22 and PM 87/70 need gaps of 0.007 to 0.03 mm.
TEST(RejectRules, TheShippedCatalogueForTheDefaultDesign) {
  struct Case {
    const char* name;
    RejectRule first;
    double fill;  // expected fill at the chosen gap; NaN: not checked
  } const cases[] = {
      {"E 13/7/4 N87", RejectRule::kGapTooLarge, 2.80},
      {"EI 12.5 PC40", RejectRule::kGapTooLarge, 3.64},
      {"RM 7 N87", RejectRule::kFill, std::nan("")},  // widened to one turn more than models.md's 0.61
      {"E 65/32/27 N87", RejectRule::kGapTooSmall, std::nan("")},
      {"E 70/33/32 N87", RejectRule::kGapTooSmall, std::nan("")},
      {"ETD 59/31/22 N87", RejectRule::kGapTooSmall, std::nan("")},
      {"PM 87/70 N87", RejectRule::kGapTooSmall, std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CoreAdvice advice = AdviseCore(DefaultDesign(), FindCore(c.name, CoreSource::kCatalogue), {});
    ASSERT_FALSE(advice.rejects.empty());
    EXPECT_EQ(advice.rejects.front().rule, c.first);
    if (!std::isnan(c.fill)) {
      EXPECT_NEAR(advice.figures.fill, c.fill, 0.005);  // models.md gives two decimals
    }
    if (c.first != RejectRule::kGapTooSmall) {
      bool fill = false;
      for (const Reject& reject : advice.rejects) fill = fill || reject.rule == RejectRule::kFill;
      EXPECT_TRUE(fill);
    }
  }
}

TEST(RejectRules, TheFluxRuleNamesTheBindingCorner) {
  // The default catalogue core at its settled gap: the AL +10 % corner at the lowest supply is over 0.200 T.
  const AdvisedCore& core = FindCore("EI 28.0/17.0/10.7/7.2 PC40", CoreSource::kCatalogue);
  analysis::AnalysisResult analysis;
  const CoreFigures f = EvaluateCore(DefaultDesign(), core, "0.509", {}, &analysis);
  GapChoice gap;
  gap.outcome = GapOutcome::kWideningFailed;
  gap.settledMicrometres = gap.chosenMicrometres = 509;
  const std::vector<Reject> rejects = RejectsOf(core, gap, f, &analysis, analysis.options);
  ASSERT_EQ(RulesOf(rejects), std::vector<RejectRule>{RejectRule::kFluxLimit});
  EXPECT_NE(texts::RejectText(rejects[0]).find("Uвх мин. 10.8 В, AL +10 %"), std::string::npos) << texts::RejectText(rejects[0]);
  EXPECT_NE(texts::RejectText(rejects[0]).find("выше допустимой по потерям 0.200 Тл"), std::string::npos) << texts::RejectText(rejects[0]);
  EXPECT_NE(texts::RejectText(rejects[0]).find("не помогает и зазор до"), std::string::npos) << texts::RejectText(rejects[0]);
}

}  // namespace
}  // namespace quandel::advise
