// The choke at the controller's current limit: Isat(hot), the margin Isat / Ilim flagged below 1.2, the flux
// at the limit, and how the analysis shows them (verdict, notes, options), against hand calculations.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"

namespace quandel::analysis {
namespace {

using testing::Contains;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CurrentLimit, MarginAndFluxAtTheLimit) {
  // The default design: Isat(hot) 44.78 A, L 2.247 uH, 3 turns on 86 mm2, operating peak 23.135 A.
  // margin = 44.78 / Ilim; B(Ilim) = 2.247 Ilim / 258.
  constexpr double kIsat = 44.78, kPeak = 23.135;
  const struct {
    const char* name;
    double limitA;
    double margin, fluxT;
    bool below, saturates, underPeak;
  } kCases[] = {
      {"30 A: margin 1.49", 30, 1.492667, 0.261279, false, false, false},
      {"37 A: margin 1.21, just enough", 37, 1.210270, 0.322244, false, false, false},
      {"37.5 A: margin 1.194, flagged", 37.5, 1.194133, 0.326599, true, false, false},
      {"at Isat: margin 1, flagged, not yet saturating", kIsat, 1.0, 0.390003, true, false, false},
      {"50 A: saturates at the limit", 50, 0.8956, 0.435465, true, true, false},
      {"20 A: below the operating peak", 20, 2.239, 0.174186, false, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CurrentLimitResult r = CheckCurrentLimit(c.limitA, kIsat, 2.247, 3, 86, kPeak);
    ASSERT_TRUE(r.limitA && r.margin && r.fluxAtLimitT);
    EXPECT_EQ(*r.limitA, c.limitA);
    EXPECT_NEAR(*r.margin, c.margin, 1e-6);
    EXPECT_NEAR(*r.fluxAtLimitT, c.fluxT, 1e-6);
    EXPECT_EQ(r.belowMargin, c.below);
    EXPECT_EQ(r.saturatesAtLimit, c.saturates);
    EXPECT_EQ(r.limitBelowOperatingPeak, c.underPeak);
    EXPECT_EQ(*r.saturationCurrentHotA, kIsat);
    EXPECT_EQ(*r.operatingPeakA, kPeak);
  }
}

TEST(CurrentLimit, NoLimitOrNoIsat) {
  // A limit that is not a positive number is not set: Isat is still shown.
  for (const std::optional<double> limit : {std::optional<double>(), std::optional<double>(0.0),
                                            std::optional<double>(-5.0), std::optional<double>(kNaN),
                                            std::optional<double>(kInf)}) {
    SCOPED_TRACE(limit ? *limit : -999);
    const CurrentLimitResult r = CheckCurrentLimit(limit, 44.78, 2.247, 3, 86, 23.135);
    EXPECT_FALSE(r.limitA || r.margin || r.fluxAtLimitT);
    EXPECT_FALSE(r.belowMargin || r.saturatesAtLimit || r.limitBelowOperatingPeak);
    EXPECT_EQ(*r.saturationCurrentHotA, 44.78);
  }
  // No Bsat: the flux at the limit, but no margin to judge.
  const CurrentLimitResult r = CheckCurrentLimit(30.0, std::nullopt, 2.247, 3, 86, std::nullopt);
  EXPECT_FALSE(r.margin || r.saturationCurrentHotA || r.operatingPeakA);
  ASSERT_TRUE(r.fluxAtLimitT);
  EXPECT_NEAR(*r.fluxAtLimitT, 0.261279, 1e-6);
  EXPECT_FALSE(r.belowMargin || r.saturatesAtLimit || r.limitBelowOperatingPeak);
  // No turns: no flux.
  EXPECT_FALSE(CheckCurrentLimit(30.0, 44.78, 2.247, 0, 86, 23.135).fluxAtLimitT);
}

// The default design with a loss-based limit it meets (0.300 T instead of 0.200 T) and an Lmin it meets at
// AL -10 % (2.0 uH against 2.02 uH), so that only the current limit decides how the verdict changes.
AnalysisInput PassingDesign() {
  AnalysisInput in = testing::DefaultDesign();
  in.fluxLimitT = 0.300;
  in.minimumInductanceUH = 2.0;
  return in;
}

TEST(CurrentLimit, InTheAnalysis) {
  // Isat(100 degC) at the top of the AL tolerance: 0.390 x 3 x 86 / (2.247 x 1.1) = 40.709 A (44.780 A at the
  // nominal AL), shown with or without a limit; 20 % tolerance: 44.780 / 1.2 = 37.317 A.
  EXPECT_NEAR(*Analyze(PassingDesign()).currentLimit.saturationCurrentHotA, 40.709, 1e-3);
  AnalysisOptions wide;
  wide.alTolerancePercent = 20;
  EXPECT_NEAR(*Analyze(PassingDesign(), wide).currentLimit.saturationCurrentHotA, 37.317, 1e-3);
  EXPECT_FALSE(Analyze(PassingDesign()).currentLimit.limitA);

  const struct {
    const char* name;
    double limitA;
    VerdictStatus status;
    LimitingCheck check;
    const char* verdictPart;
  } kCases[] = {
      // 1.2 / 1.357 = 0.88 of the way to the margin: closer than the flux (0.212 / 0.300 = 0.71), the
      // saturation check (0.212 / 0.325 = 0.65) and the temperature (15.5 of 60 K).
      {"30 A passes, the nearest limit", 30, VerdictStatus::kPass, LimitingCheck::kCurrentLimit,
       "ближе всего к пределу ток насыщения (гор.) 40.71 А при пределе тока 30.00 А (запас 1.36)"},
      // 44.78 / 37 = 1.21 would pass at the nominal AL; at AL +10 % it is 40.71 / 37 = 1.10.
      {"37 A: margin 1.10 at AL +10 %", 37, VerdictStatus::kWarning, LimitingCheck::kCurrentLimit,
       "На пределе: запас по насыщению при пределе тока контроллера Isat(гор.)/Iпред = 1.10 меньше 1.2."},
      {"40 A: margin 1.02", 40, VerdictStatus::kWarning, LimitingCheck::kCurrentLimit,
       "На пределе: запас по насыщению при пределе тока контроллера Isat(гор.)/Iпред = 1.02 меньше 1.2."},
      {"50 A saturates", 50, VerdictStatus::kFail, LimitingCheck::kCurrentLimit,
       "Не годится: насыщение при пределе тока контроллера — Isat(гор.) 40.71 А меньше предела 50.00 А."},
      // The loss-based limit nearest at AL +10 % (0.212 / 0.300), nearer than at the nominal AL (0.202 / 0.300).
      {"10 A leaves the loss-based flux limit nearest", 10, VerdictStatus::kPass, LimitingCheck::kFluxLimitAtTolerance,
       "ближе всего к пределу индукция"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AnalysisOptions options;
    options.currentLimitA = c.limitA;
    const AnalysisResult r = Analyze(PassingDesign(), options);
    EXPECT_EQ(r.verdict.status, c.status);
    EXPECT_EQ(r.verdict.check, c.check);
    EXPECT_NE(texts::VerdictText(r.verdict).find(c.verdictPart), std::string::npos) << texts::VerdictText(r.verdict);
    EXPECT_TRUE(Contains(r.notes, "Пуск и короткое замыкание доводят ток дросселя до предела контроллера"));
    EXPECT_EQ(*r.options.currentLimitA, c.limitA);
  }
  // 10 A is below the operating peak of 23.135 A at Vin min: the controller would limit in normal running.
  AnalysisOptions options;
  options.currentLimitA = 10;
  EXPECT_TRUE(Contains(Analyze(PassingDesign(), options).notes, "ниже рабочего пика 23.14 А"));
}

TEST(CurrentLimit, WarningsAddUp) {
  // The default design already exceeds its loss-based limit (0.2015 T, as the main window warns); a short
  // margin is one more marginal finding, after the flux at AL +10 % and before the soft checks.
  AnalysisOptions options;
  options.currentLimitA = 40;
  const AnalysisResult r = Analyze(testing::DefaultDesign(), options);
  EXPECT_EQ(r.verdict.status, VerdictStatus::kFail);
  EXPECT_EQ(r.verdict.check, LimitingCheck::kFluxLimit);
  EXPECT_EQ(texts::VerdictText(r.verdict),
            "Не годится: индукция 0.202 Тл при Uвх 10.8 В выше допустимой по потерям 0.200 Тл. На пределе: "
            "индукция 0.212 Тл (Uвх мин. 10.8 В, AL +10 %) выше допустимой по потерям 0.200 Тл; "
            "запас по насыщению при пределе тока контроллера Isat(гор.)/Iпред = 1.02 меньше 1.2; "
            "при AL −10 % индуктивность 2.02 мкГн меньше Lмин 2.06 мкГн.");
}

TEST(CurrentLimit, OptionsThatAreNotALimit) {
  for (double limit : {0.0, -30.0, kNaN, kInf}) {
    SCOPED_TRACE(limit);
    AnalysisOptions options;
    options.currentLimitA = limit;
    const AnalysisResult r = Analyze(PassingDesign(), options);
    EXPECT_FALSE(r.options.currentLimitA);
    EXPECT_FALSE(r.currentLimit.limitA);
    EXPECT_TRUE(Contains(r.notes, "Предел тока контроллера должен быть больше нуля: он не учтён."));
    EXPECT_EQ(r.verdict.status, VerdictStatus::kPass);
  }
}

TEST(CurrentLimit, WithoutBsatTheMarginIsNotClaimed) {
  AnalysisInput russian = PassingDesign();
  russian.material = Material::kRussian;
  AnalysisOptions options;
  options.currentLimitA = 60;
  const AnalysisResult r = Analyze(russian, options);
  EXPECT_FALSE(r.currentLimit.saturationCurrentHotA || r.currentLimit.margin);
  EXPECT_FALSE(r.currentLimit.saturatesAtLimit || r.currentLimit.belowMargin);
  // At the top of the AL tolerance, as Isat: L = 2.247 x 1.1 uH.
  EXPECT_NEAR(*r.currentLimit.fluxAtLimitT, 2.247 * 1.1 * 60 / 258, 1e-12);
  EXPECT_TRUE(Contains(r.notes, "без данных Bsat насыщение при пределе не проверено."));
  EXPECT_NE(r.verdict.check, LimitingCheck::kCurrentLimit);
}

}  // namespace
}  // namespace quandel::analysis
