// The verdict over its findings: every check at each of its levels on a small result made by hand (only the
// figures that check reads), the order of the findings, the closest limit when all pass, and why there is no
// verdict. Hard limits fail beyond the limit and are marginal from 90 % of it; soft checks are marginal when
// missed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analysis/analysis.h"
#include "texts/analysis_texts.h"

namespace quandel::analysis {
namespace {

// A converter that runs (one operating point) and a choke of 3 turns; no figure any check reads.
struct Fixture {
  AnalysisResult result;
  AnalysisInput input;
  Fixture() {
    result.atVinMin.operatingPoint = OperatingPoint{};
    input.turns = 3;
  }
};

using FixtureSetup = std::function<void(Fixture&, double)>;

// One hot worst-case cell: Bsat(hot) 0.36 T, so Bsat/1.2 = 0.300 T.
void SaturationAt(Fixture& f, double peakT) {
  WorstCaseCell cell;
  cell.hot = true;
  cell.temperatureC = 100;
  cell.vinV = 10.8;
  cell.inductanceCorner = InductanceCorner::kHigh;
  cell.peakFluxSaturationAreaT = peakT;
  cell.saturationFluxT = 0.36;
  cell.fluxToSaturationRatio = peakT / 0.300;
  f.result.worstCase.cells.push_back(cell);
  f.result.saturation.dataKnown = true;
  f.result.saturation.peakFluxHotT = peakT;
  f.result.saturation.allowedFluxHotT = 0.300;
  f.result.saturation.overSaturation = peakT > 0.300;
}

// A worst-case cell at AL + 10 % against the loss-based limit 0.200 T.
void FluxAtToleranceAt(Fixture& f, double peakT) {
  f.input.fluxLimitT = 0.200;
  WorstCaseCell cell;
  cell.vinV = 10.8;
  cell.inductanceCorner = InductanceCorner::kHigh;
  cell.peakFluxT = peakT;
  cell.fluxToLimitRatio = peakT / 0.200;
  cell.overFluxLimit = peakT > 0.200 + kFluxLimitToleranceT;
  f.result.worstCase.cells.push_back(cell);
}

void CurrentLimitAt(Fixture& f, double limitA) {
  CurrentLimitResult& c = f.result.currentLimit;  // Isat(hot) 40 A
  c.limitA = limitA;
  c.saturationCurrentHotA = 40;
  c.margin = 40 / limitA;
  c.belowMargin = *c.margin < kSaturationMargin;
  c.saturatesAtLimit = *c.margin < 1;
}

void RippleAtLowAl(Fixture& f, double ripplePercent) {
  f.input.askedRipplePercent = 30;
  ScanPoint p;
  p.vinV = 16;
  OperatingPoint op;
  op.ripplePercent = ripplePercent;
  p.operatingPoint = op;
  f.result.supplyScanAtLowAl.points.push_back(p);
  f.result.supplyScanAtLowAl.highestRipple = 0;
}

void GapOf(Fixture& f, double gapMm) {
  f.input.gapMm = gapMm;
  GapMakingResult g;
  g.fringingRuleLimitMm = 0.927;  // sqrt(86) / 10
  g.gapBeyondFringingRule = gapMm > 0.927;
  f.result.gapMaking = g;
}

// The supply scan with the current discontinuous between `fromV` and `toV` (none when fromV is 0).
void DiscontinuousFrom(Fixture& f, double fromV) {
  f.input.askedRipplePercent = 30;
  ScanPoint p;
  p.vinV = 9;
  p.operatingPoint = OperatingPoint{};
  f.result.supplyScan.points.push_back(p);
  if (fromV > 0) {
    f.result.supplyScan.discontinuousFromV = fromV;
    f.result.supplyScan.discontinuousToV = 16;
  }
}

constexpr VerdictStatus kPass = VerdictStatus::kPass, kMarginal = VerdictStatus::kWarning,
                        kFail = VerdictStatus::kFail;

TEST(Verdict, EachCheckAtItsLevels) {
  const struct {
    const char* name;
    LimitingCheck check;
    FixtureSetup setup;
    double figure;
    VerdictStatus status;
    const char* says;  // a part of the finding's Russian text
  } kCases[] = {
      // Peak flux against Bsat/1.2 = 0.300 T at the hot corner: 0.270 T is 90 %.
      {"saturation 0.20 T", LimitingCheck::kSaturation, SaturationAt, 0.20, kPass, "индукция 0.200 Тл из Bsat/1.2 = 0.300 Тл"},
      {"saturation 0.28 T", LimitingCheck::kSaturation, SaturationAt, 0.28, kMarginal, "индукция 0.280 Тл из Bsat/1.2"},
      {"saturation 0.31 T", LimitingCheck::kSaturation, SaturationAt, 0.31, kFail, "насыщение — Bпик 0.310 Тл"},
      // The hottest point against 100 degC at 40 degC ambient: the margin is 90 % of the 60 K allowed rise, 94 degC.
      {"80 degC", LimitingCheck::kTemperature, [](Fixture& f, double t) { f.result.atVinMin.temperatureC = t; }, 80,
       kPass, "температура 80 °C из 100 °C"},
      {"96 degC", LimitingCheck::kTemperature, [](Fixture& f, double t) { f.result.atVinMin.temperatureC = t; }, 96,
       kMarginal, "температура 96 °C из 100 °C"},
      {"105 degC", LimitingCheck::kTemperature, [](Fixture& f, double t) { f.result.atVinMin.temperatureC = t; },
       105, kFail, "перегрев — 105 °C при допустимых 100 °C"},
      {"runaway", LimitingCheck::kTemperature,
       [](Fixture& f, double) { f.result.atVinMin.thermalOutcome = ThermalOutcome::kRunaway; }, 0, kFail,
       "не приходит к тепловому равновесию"},
      // The calculation's own peak flux against the loss-based limit 0.200 T (0.5 mT allowed over, as the main
      // window allows).
      {"flux 0.170 T", LimitingCheck::kFluxLimit,
       [](Fixture& f, double b) { f.input.fluxLimitT = 0.2, f.input.peakFluxT = b; }, 0.170, kPass,
       "индукция 0.170 Тл при Uвх — В из допустимых по потерям 0.200 Тл"},
      {"flux 0.200 T", LimitingCheck::kFluxLimit,
       [](Fixture& f, double b) { f.input.fluxLimitT = 0.2, f.input.peakFluxT = b; }, 0.2004, kMarginal,
       "индукция 0.200 Тл при Uвх — В из допустимых"},
      {"flux 0.588 T", LimitingCheck::kFluxLimit,
       [](Fixture& f, double b) { f.input.fluxLimitT = 0.2, f.input.peakFluxT = b; }, 0.588, kFail,
       "индукция 0.588 Тл при Uвх — В выше допустимой по потерям 0.200 Тл"},
      // The same limit at AL + tolerance: a soft check.
      {"AL +10 % 0.190 T", LimitingCheck::kFluxLimitAtTolerance, FluxAtToleranceAt, 0.190, kPass,
       "индукция 0.190 Тл из допустимых по потерям 0.200 Тл (Uвх мин. 10.8 В, AL +10 %)"},
      {"AL +10 % 0.212 T", LimitingCheck::kFluxLimitAtTolerance, FluxAtToleranceAt, 0.212, kMarginal,
       "индукция 0.212 Тл (Uвх мин. 10.8 В, AL +10 %) выше допустимой по потерям 0.200 Тл"},
      // The controller's current limit against Isat(hot) 40 A, the margin asked 1.2 (33.3 A).
      {"limit 30 A", LimitingCheck::kCurrentLimit, CurrentLimitAt, 30, kPass, "при пределе тока 30.00 А (запас 1.33)"},
      {"limit 36 A", LimitingCheck::kCurrentLimit, CurrentLimitAt, 36, kMarginal, "Isat(гор.)/Iпред = 1.11 меньше 1.2"},
      {"limit 45 A", LimitingCheck::kCurrentLimit, CurrentLimitAt, 45, kFail, "Isat(гор.) 40.00 А меньше предела 45.00 А"},
      // The window fill against 0.4 (McLyman's Ku): 0.36 is 90 %.
      {"fill 0.30", LimitingCheck::kWindowFill, [](Fixture& f, double x) { f.input.windowFill = x; }, 0.30, kPass,
       "заполнение окна 0.300 из 0.40 (Ku, McLyman, 2004)"},
      {"fill 0.37", LimitingCheck::kWindowFill, [](Fixture& f, double x) { f.input.windowFill = x; }, 0.37,
       kMarginal, "заполнение окна 0.370 из 0.40"},
      {"fill 0.45", LimitingCheck::kWindowFill, [](Fixture& f, double x) { f.input.windowFill = x; }, 0.45, kFail,
       "заполнение окна 0.450 больше допустимого 0.40"},
      // The layers' build in a 3 mm window.
      {"build 2 mm", LimitingCheck::kWindingBuild,
       [](Fixture& f, double b) { f.result.winding.buildMm = b, f.result.winding.windowWidthMm = 3.0; }, 2.0, kPass,
       "высота обмотки 2.00 мм из 3.00 мм окна"},
      {"build 2.8 mm", LimitingCheck::kWindingBuild,
       [](Fixture& f, double b) { f.result.winding.buildMm = b, f.result.winding.windowWidthMm = 3.0; }, 2.8,
       kMarginal, "высота обмотки 2.80 мм из 3.00 мм окна"},
      {"build 3.5 mm", LimitingCheck::kWindingBuild,
       [](Fixture& f, double b) { f.result.winding.buildMm = b, f.result.winding.windowWidthMm = 3.0; }, 3.5, kFail,
       "обмотка высотой 3.50 мм не помещается в окно 3.00 мм"},
      // Soft checks. L 10 uH is 9 uH at AL -10 %.
      {"Lmin 8.5 uH", LimitingCheck::kInductanceAtLowAl,
       [](Fixture& f, double lmin) { f.input.inductanceUH = 10, f.input.minimumInductanceUH = lmin; }, 8.5, kPass,
       "при AL −10 % индуктивность 9.00 мкГн не меньше Lмин 8.50 мкГн"},
      {"Lmin 9.5 uH", LimitingCheck::kInductanceAtLowAl,
       [](Fixture& f, double lmin) { f.input.inductanceUH = 10, f.input.minimumInductanceUH = lmin; }, 9.5,
       kMarginal, "при AL −10 % индуктивность 9.00 мкГн меньше Lмин 9.50 мкГн"},
      {"ripple 28 %", LimitingCheck::kRippleAtLowAl, RippleAtLowAl, 28, kPass,
       "пульсации до 28.0 % при AL −10 % в пределах заданных 30.0 %"},
      {"ripple 33 %", LimitingCheck::kRippleAtLowAl, RippleAtLowAl, 33, kMarginal,
       "пульсации 33.0 % при Uвх 16.0 В и AL −10 % больше заданных 30.0 %"},
      {"5.0 A/mm2", LimitingCheck::kCurrentDensity,
       [](Fixture& f, double j) { f.input.askedCurrentDensityAPerMm2 = 5, f.result.atVinMax.currentDensityAPerMm2 = j; },
       5.0, kPass, "плотность тока 5.00 А/мм2 в пределах заданной 5.00 А/мм2"},
      {"5.4 A/mm2", LimitingCheck::kCurrentDensity,
       [](Fixture& f, double j) { f.input.askedCurrentDensityAPerMm2 = 5, f.result.atVinMax.currentDensityAPerMm2 = j; },
       5.4, kMarginal, "плотность тока 5.40 А/мм2 больше заданной 5.00 А/мм2"},
      {"gap 0.5 mm", LimitingCheck::kGapFringing, GapOf, 0.5, kPass, "зазор 0.50 мм не больше \u221AAe/10 = 0.93 мм (McLyman, 2004)"},
      {"gap 1.6 mm", LimitingCheck::kGapFringing, GapOf, 1.6, kMarginal, "зазор 1.60 мм больше \u221AAe/10 = 0.93 мм (McLyman, 2004)"},
      {"continuous", LimitingCheck::kConductionMode, DiscontinuousFrom, 0, kPass, "ток непрерывный, как задано"},
      {"discontinuous", LimitingCheck::kConductionMode, DiscontinuousFrom, 11.5, kMarginal,
       "ток прерывистый при Uвх 11.5…16.0 В и AL ном., хотя задан непрерывный"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.setup(f, c.figure);
    const Verdict v = MakeVerdict(f.result, f.input);
    // The check's own finding; any other the set-up brings (the mode, with the asked ripple) passes.
    const Finding* found = nullptr;
    for (const Finding& other : v.findings) {
      if (other.check == c.check)
        found = &other;
      else
        EXPECT_EQ(other.status, kPass);
    }
    ASSERT_NE(found, nullptr);
    const Finding& finding = *found;
    EXPECT_EQ(finding.check, c.check);
    EXPECT_EQ(finding.status, c.status);
    EXPECT_EQ(v.status, c.status);
    const std::string text = texts::FindingText(finding, texts::Language::kRussian);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_FALSE(texts::FindingText(finding, texts::Language::kEnglish).empty());
    // Soft checks and the flux have a figure and a limit; the mode and the runaway name none.
    if (c.check != LimitingCheck::kConductionMode && c.check != LimitingCheck::kTemperature) {
      EXPECT_TRUE(finding.value && finding.limit);
    }
  }
}

TEST(Verdict, FailingFirstThenMarginalAndTheClosestLimitWhenAllPass) {
  Fixture f;
  f.input.windowFill = 0.45;     // fails
  GapOf(f, 1.6);                 // marginal
  f.result.atVinMin.temperatureC = 96;  // marginal
  SaturationAt(f, 0.20);         // passes
  Verdict v = MakeVerdict(f.result, f.input);
  EXPECT_EQ(v.status, kFail);
  EXPECT_EQ(v.check, LimitingCheck::kWindowFill);
  ASSERT_EQ(v.findings.size(), 4u);
  EXPECT_EQ(v.findings[0].check, LimitingCheck::kWindowFill);
  EXPECT_EQ(v.findings[1].check, LimitingCheck::kTemperature);  // the hard limits are made first
  EXPECT_EQ(v.findings[2].check, LimitingCheck::kGapFringing);
  EXPECT_EQ(v.findings[3].status, kPass);
  EXPECT_EQ(texts::VerdictText(v, texts::Language::kRussian),
            "Не годится: заполнение окна 0.450 больше допустимого 0.40 (Ku, McLyman, 2004). На пределе: температура "
            "96 °C из 100 °C (Maniktala, 2012); зазор 1.60 мм больше \u221AAe/10 = 0.93 мм (McLyman, 2004).");
  EXPECT_STREQ(texts::VerdictWord(v.status, texts::Language::kRussian), "Не годится");
  EXPECT_STREQ(texts::VerdictWord(v.status, texts::Language::kEnglish), "Fail");

  // All pass: the hard limit nearest its limit (the fill at 75 % before the temperature at 67 %) is named.
  Fixture passing;
  passing.input.windowFill = 0.30;
  passing.result.atVinMin.temperatureC = 80;
  GapOf(passing, 0.5);
  v = MakeVerdict(passing.result, passing.input);
  EXPECT_EQ(v.status, kPass);
  EXPECT_EQ(v.check, LimitingCheck::kWindowFill);
  EXPECT_EQ(texts::VerdictText(v, texts::Language::kRussian),
            "Годится; ближе всего к пределу заполнение окна 0.300 из 0.40 (Ku, McLyman, 2004). Насыщение не проверено: "
            "нет данных Bsat.");
  EXPECT_STREQ(texts::VerdictWord(v.status, texts::Language::kRussian), "Годится");
}

TEST(Verdict, TheMarginalShareIsASetting) {
  // 0.17 T of 0.200 T is 85 %: passes at the default 90 %, marginal at 80 %; an unusable share falls back.
  Fixture f;
  f.input.fluxLimitT = 0.2;
  f.input.peakFluxT = 0.17;
  EXPECT_EQ(MakeVerdict(f.result, f.input).status, kPass);
  f.result.options.marginalPercent = 80;
  EXPECT_EQ(MakeVerdict(f.result, f.input).status, kMarginal);
  EXPECT_EQ(HardLimitStatus(0.17, 0.2, 85), kMarginal);
  EXPECT_EQ(HardLimitStatus(0.2005, 0.2, 90, 0.0005), kMarginal);
  EXPECT_EQ(HardLimitStatus(0.2006, 0.2, 90, 0.0005), kFail);
}

TEST(Verdict, SaysWhyThereIsNone) {
  const struct {
    const char* name;
    std::function<void(Fixture&)> setup;
    UnknownReason reason;
    const char* says;
  } kCases[] = {
      {"no operating point", [](Fixture& f) { f.result.atVinMin.operatingPoint.reset(); },
       UnknownReason::kNoOperatingPoint, "Анализ невозможен: нет результатов расчёта."},
      {"no turns", [](Fixture& f) { f.input.turns = 0; }, UnknownReason::kNoTurns,
       "Анализ невозможен: у дросселя нет ни одного витка."},
      {"nothing to check", [](Fixture&) {}, UnknownReason::kNothingChecked,
       "Анализ невозможен: не найдены ни нагрев"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.setup(f);
    const Verdict v = MakeVerdict(f.result, f.input);
    EXPECT_EQ(v.status, VerdictStatus::kUnknown);
    EXPECT_EQ(v.unknownReason, c.reason);
    EXPECT_TRUE(v.findings.empty());
    EXPECT_NE(texts::VerdictText(v, texts::Language::kRussian).find(c.says), std::string::npos);
    EXPECT_STREQ(texts::VerdictWord(v.status, texts::Language::kEnglish), "Unknown");
  }
}

}  // namespace
}  // namespace quandel::analysis
