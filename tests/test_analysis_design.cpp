// The whole analysis of a design: the default design against the worked example of models.md, the
// verdict for designs that pass, warn and fail, and odd inputs that must give no NaN, no infinity and
// no crash.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "texts/analysis_texts.h"
#include "cli/analysis_json.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"

namespace quandel::analysis {
namespace {

using testing::Contains;
using texts::CornerName;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AnalysisDesign, DefaultDesignAgreesWithTheWorkedExample) {
  // EI 28 with TDK's leg (7.2 x 10.6 mm) and the worked example's bobbin (wall 0.7 mm, height 10.65 mm).
  const AnalysisResult r = Analyze(testing::DefaultDesignWithShape());
  // Winding (models.md section 1): 15 to a layer, 2 layers, MLT 45.5 mm, Rdc 0.84 mOhm at 20 degC.
  ASSERT_TRUE(r.winding.layers && r.winding.meanTurnLengthMm && r.winding.resistance20Mohm);
  EXPECT_EQ(*r.winding.layers, 2);
  EXPECT_EQ(*r.winding.conductorsPerLayer, 15);
  EXPECT_NEAR(*r.winding.meanTurnLengthMm, 45.47, 0.01);
  EXPECT_NEAR(*r.winding.resistance20Mohm, 0.838, 0.001);
  // Thermal (section 4): Rth 24.58 K/W. models.md finds 15.9 K for 0.647 W, taking the core loss by iGSE
  // (0.240 W) and the copper at 100 degC (0.407 W). Here the core loss is the program's 0.249 W and the
  // copper sits at its own temperature, about 55.5 degC: Pdc = 12.392^2 x 0.83824 mOhm x 1.1394 = 0.1467 W;
  // Pac scales from 0.2373 W at 100 degC by Rdc (x 0.8669) and the fundamental's F_R (phi 2.066 -> 2.219:
  // 5.488 -> 6.263, x 1.141): 0.2348 W; dT = 24.577 x (0.249 + 0.3815) = 15.50 K.
  ASSERT_TRUE(r.thermalResistanceKPerW);
  EXPECT_NEAR(*r.thermalResistanceKPerW, 24.577, 0.001);
  const SupplyEndResult& lo = r.atVinMin;
  ASSERT_TRUE(lo.copperDcLossW && lo.copperAcLossW && lo.temperatureRiseK && lo.totalLossW);
  EXPECT_EQ(lo.thermalOutcome, ThermalOutcome::kSettled);
  EXPECT_NEAR(*lo.copperDcLossW, 0.1467, 0.0005);
  EXPECT_NEAR(*lo.copperAcLossW, 0.2348, 0.002);
  EXPECT_NEAR(*lo.temperatureRiseK, 15.50, 0.05);
  EXPECT_NEAR(*lo.temperatureRiseK, 15.9, 0.6);  // the worked example, within the two differences above
  EXPECT_NEAR(*lo.temperatureRiseK, *r.thermalResistanceKPerW * *lo.totalLossW, 1e-3);  // the balance
  EXPECT_EQ(*lo.copperTemperatureC, *lo.temperatureC);
  EXPECT_NEAR(*lo.temperatureC, 40 + *lo.temperatureRiseK, 1e-12);
  // The core loss is this end's own: PC40's table at its own swing, which is the larger one, as the main
  // calculation's 0.249 W (to the rounding of L and D in the design's figures).
  EXPECT_NEAR(*lo.coreLossW, 0.249, 0.0005);
  // Vin max carries less current: less loss, less rise.
  ASSERT_TRUE(r.atVinMax.temperatureRiseK);
  EXPECT_LT(*r.atVinMax.temperatureRiseK, *lo.temperatureRiseK);
  // Saturation (section 5): hot = 100 degC (the maximum temperature, above the 55 degC reached); PC40
  // 0.39 T, /1.2 = 0.325 T against 0.212 T; Bsat(100) is reached at AL +10 % at 0.39 x 3 x 86 / (2.247 x 1.1)
  // = 40.7 A (section 5), the loss limit at 0.2 x 3 x 86 / 2.247 = 22.96 A (section 6). EI 28 has no standard
  // shape here: the flux is taken on Ae, and a note says so.
  const SaturationResult& s = r.saturation;
  ASSERT_TRUE(s.hotTemperatureC && s.allowedFluxHotT && s.peakFluxHotT && s.saturationCurrentHotA);
  EXPECT_EQ(s.fluxAreaBasis, FluxAreaBasis::kAe);
  EXPECT_EQ(s.fluxAreaMm2, 86);
  EXPECT_TRUE(Contains(r.notes, "насыщение проверено по Ae"));

  EXPECT_EQ(*s.hotTemperatureC, 100);
  EXPECT_NEAR(*s.allowedFluxHotT, 0.325, 1e-12);
  EXPECT_NEAR(*s.peakFluxHotT, 0.2123, 0.0002);
  EXPECT_NEAR(*s.saturationCurrentHotA, 40.71, 0.01);
  EXPECT_NEAR(*r.currentAtFluxLimitA, 22.96, 0.01);
  EXPECT_FALSE(s.overSaturation);
  EXPECT_FALSE(s.dataConfirmed);
  EXPECT_TRUE(Contains(r.notes, "не сверен с листом материала TDK"));
  // The binding corner and the verdict: the loss limit at Vin min, AL +10 %, hot.
  ASSERT_TRUE(r.worstCase.bindingCell);
  EXPECT_EQ(CornerName(r.worstCase.cells[*r.worstCase.bindingCell], 10), "Uвх мин. 10.8 В, AL +10 %, 100 °C");
  // The design itself reaches 0.2015 T against 0.200 T (the main window warns of it too): it fails; at AL +10 %
  // the flux and at AL -10 % the inductance (2.247 x 0.9 = 2.022 uH against Lmin 2.058 uH) are marginal.
  EXPECT_EQ(r.verdict.status, VerdictStatus::kFail);
  EXPECT_EQ(r.verdict.check, LimitingCheck::kFluxLimit);
  EXPECT_EQ(texts::VerdictText(r.verdict),
            "Не годится: индукция 0.202 Тл при Uвх 10.8 В выше допустимой по потерям 0.200 Тл. На пределе: "
            "индукция 0.212 Тл (Uвх мин. 10.8 В, AL +10 %) выше допустимой по потерям 0.200 Тл; "
            "при AL −10 % индуктивность 2.02 мкГн меньше Lмин 2.06 мкГн.");
  EXPECT_STREQ(r.thermalModel, "Maniktala, 2012");
  // Waveforms: CCM at both ends at the nominal inductance.
  ASSERT_TRUE(lo.waveform && r.atVinMax.waveform);
  EXPECT_EQ(lo.waveform->mode, ConductionMode::kContinuous);
  EXPECT_EQ(r.atVinMax.waveform->points.size(), 3u);
}

TEST(AnalysisDesign, CatalogueCoreEstimatesTheTurnFromAeAndAn) {
  // Ae 86, An 57.82 only: 19 to a layer, 2 layers, MLT = 4 sqrt(86) + pi 1.358 = 41.36 mm (models.md 41.4);
  // Rdc = 0.017241 x 3 x 0.04136 / (9 x 0.311725) = 0.7625 mOhm.
  const AnalysisResult r = Analyze(testing::DefaultDesign());
  ASSERT_TRUE(r.winding.meanTurnLengthMm && r.winding.resistance20Mohm);
  EXPECT_NEAR(*r.winding.meanTurnLengthMm, 41.36, 0.01);
  EXPECT_NEAR(*r.winding.resistance20Mohm, 0.7625, 0.0005);
  EXPECT_EQ(r.winding.turnLengthBasis, TurnLengthBasis::kSquareLegEstimate);
  EXPECT_TRUE(Contains(r.notes, "Длина витка оценена по Ae и An (квадратный керн, без стенки каркаса)"));
}

TEST(AnalysisDesign, VerdictNamesWhatLimits) {
  AnalysisInput relaxed = testing::DefaultDesign();
  relaxed.fluxLimitT = 0.25;  // 0.212 T is 85 % of it, more than the 65 % of Bsat / 1.2 and the 26 % of rise
  relaxed.minimumInductanceUH = 2.0;  // met at AL -10 % (2.02 uH)
  AnalysisInput cool = relaxed;
  AnalysisOptions tight;
  tight.maxTemperatureC = 50;  // about 55 degC is reached
  AnalysisInput n87 = testing::DefaultDesign();
  n87.material = Material::kN87;
  AnalysisOptions scorching;
  scorching.maxTemperatureC = 300;  // Bsat of N87 extrapolated to 0.123 T
  AnalysisInput russian = relaxed;
  russian.material = Material::kRussian;
  russian.fluxLimitT = 0.21;  // 0.2015 T is 96 % of it: marginal
  AnalysisInput thin = testing::DefaultDesign();
  thin.wireDiameterMm = 0.05;  // 3 turns of 9 x 0.05 mm carrying 12 A: 0.12 Ohm, no equilibrium
  AnalysisInput empty;
  const struct {
    const char* name;
    AnalysisInput input;
    AnalysisOptions options;
    VerdictStatus status;
    LimitingCheck check;
    const char* says;
  } kCases[] = {
      {"passes", relaxed, AnalysisOptions(), VerdictStatus::kPass, LimitingCheck::kFluxLimitAtTolerance,
       "Годится; ближе всего к пределу индукция 0.212 Тл из допустимых по потерям 0.250 Тл"},
      {"too hot", cool, tight, VerdictStatus::kFail, LimitingCheck::kTemperature,
       "Не годится: перегрев — 55 °C при допустимых 50 °C (Maniktala, 2012)."},
      {"saturates", n87, scorching, VerdictStatus::kFail, LimitingCheck::kSaturation,
       "Не годится: насыщение — Bпик 0.212 Тл (Uвх мин. 10.8 В, AL +10 %, 300 °C) больше Bsat/1.2 = 0.103 Тл"},
      {"no Bsat", russian, AnalysisOptions(), VerdictStatus::kWarning, LimitingCheck::kFluxLimit,
       "Насыщение не проверено: нет данных Bsat."},
      {"runaway", thin, AnalysisOptions(), VerdictStatus::kFail, LimitingCheck::kTemperature,
       "перегрев — обмотка не приходит к тепловому равновесию (Maniktala, 2012)"},
      {"nothing known", empty, AnalysisOptions(), VerdictStatus::kUnknown, LimitingCheck::kNone,
       "Анализ невозможен: нет результатов расчёта."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const AnalysisResult r = Analyze(c.input, c.options);
    EXPECT_EQ(r.verdict.status, c.status);
    EXPECT_EQ(r.verdict.check, c.check);
    EXPECT_NE(texts::VerdictText(r.verdict).find(c.says), std::string::npos) << texts::VerdictText(r.verdict);
  }
}

TEST(AnalysisDesign, BuckBindsAtTheHighSupply) {
  const AnalysisResult r = Analyze(testing::BuckDesign());
  ASSERT_TRUE(r.worstCase.bindingCell);
  EXPECT_EQ(CornerName(r.worstCase.cells[*r.worstCase.bindingCell], 10), "Uвх макс. 36.0 В, AL +10 %, 100 °C");
  EXPECT_EQ(r.verdict.status, VerdictStatus::kWarning);  // 0.214 T against 0.200 T at that corner
  ASSERT_TRUE(r.atVinMin.operatingPoint && r.atVinMax.operatingPoint);
  // The calculation's peaks: 5.506 / 5.701 A.
  EXPECT_NEAR(r.atVinMin.operatingPoint->peakA, 5.506, 0.002);
  EXPECT_NEAR(r.atVinMax.operatingPoint->peakA, 5.701, 0.002);
}

void ExpectAllFinite(const AnalysisResult& r) {
  testing::VisitNumbers(r, [](const std::string& name, double value) {
    EXPECT_TRUE(std::isfinite(value)) << name << " = " << value;
  });
  EXPECT_FALSE(texts::VerdictText(r.verdict).empty());
  // Every text must be UTF-8 that the JSON writer accepts.
  EXPECT_NO_THROW((void)AnalysisToJson(r).dump());
}

TEST(AnalysisDesign, OddInputsGiveNoNaNNoInfinityAndNoCrash) {
  double AnalysisInput::*const kFields[] = {
      &AnalysisInput::vinMinV,   &AnalysisInput::vinMaxV,  &AnalysisInput::voutV,          &AnalysisInput::ioutA,
      &AnalysisInput::freqKHz,   &AnalysisInput::rdsOhm,   &AnalysisInput::usatV,          &AnalysisInput::vdiodeV,
      &AnalysisInput::wireDiameterMm, &AnalysisInput::strands, &AnalysisInput::turns,     &AnalysisInput::inductanceUH,
      &AnalysisInput::alNH,      &AnalysisInput::aeMm2,    &AnalysisInput::anMm2,          &AnalysisInput::leMm,
      &AnalysisInput::veCm3,     &AnalysisInput::gapMm,    &AnalysisInput::fluxLimitT,     &AnalysisInput::coreLossW,
  };
  double SupplyEndInput::*const kEndFields[] = {&SupplyEndInput::dutyCycle, &SupplyEndInput::inputCurrentA,
                                                &SupplyEndInput::switchDropV};
  const double kOdd[] = {kNaN, 0.0, -1.0, 1e300, -1e300, kInf, -kInf, 1e-300, 0.999999999, 1.0};
  for (const AnalysisInput& base : {testing::DefaultDesignWithShape(), testing::BuckDesign()}) {
    for (double odd : kOdd) {
      for (std::size_t i = 0; i < std::size(kFields); ++i) {
        AnalysisInput in = base;
        in.*kFields[i] = odd;
        SCOPED_TRACE(::testing::Message() << "field " << i << " = " << odd);
        ExpectAllFinite(Analyze(in));
      }
      for (auto field : kEndFields) {
        AnalysisInput in = base;
        in.atVinMin.*field = odd;
        in.atVinMax.*field = odd;
        SCOPED_TRACE(::testing::Message() << "supply-end field = " << odd);
        ExpectAllFinite(Analyze(in));
      }
      AnalysisInput shaped = base;
      shaped.centreLegWidthMm = shaped.centreLegDepthMm = shaped.roundLegDiameterMm = odd;
      shaped.tubeWallMm = shaped.windingHeightMm = odd;
      SCOPED_TRACE(::testing::Message() << "shape = " << odd);
      ExpectAllFinite(Analyze(shaped));
      AnalysisOptions options;
      options.ambientC = options.alTolerancePercent = options.maxTemperatureC = odd;
      options.wireGrade = -7;
      SCOPED_TRACE(::testing::Message() << "options = " << odd);
      ExpectAllFinite(Analyze(base, options));
    }
  }
  // Everything unknown at once, and everything huge at once.
  ExpectAllFinite(Analyze(AnalysisInput()));
  AnalysisInput huge = testing::DefaultDesign();
  for (auto field : kFields) huge.*field = 1e300;
  ExpectAllFinite(Analyze(huge));
}

TEST(AnalysisDesign, UnusableOptionsFallBackToDefaultsAndSaySo) {
  AnalysisOptions options;
  options.ambientC = kNaN;
  options.alTolerancePercent = -150;
  options.maxTemperatureC = kInf;
  options.wireGrade = 3;
  const AnalysisResult r = Analyze(testing::DefaultDesign(), options);
  EXPECT_EQ(r.options.ambientC, 40);
  EXPECT_EQ(r.options.alTolerancePercent, 10);
  EXPECT_EQ(r.options.maxTemperatureC, 100);
  EXPECT_EQ(r.options.wireGrade, 1);
  EXPECT_TRUE(Contains(r.notes, "Температура среды должна быть от -200 до 1000 °C: взято 40 °C."));
  EXPECT_TRUE(Contains(r.notes, "Допуск AL должен быть меньше 100 %: взято 10 %."));
  EXPECT_TRUE(Contains(r.notes, "Предельная температура должна быть от -200 до 1000 °C: взято 100 °C."));
  // Below -200 degC the copper's linear resistivity would soon turn negative.
  options = AnalysisOptions();
  options.ambientC = -250;
  options.maxTemperatureC = -400;
  const AnalysisResult cold = Analyze(testing::DefaultDesign(), options);
  EXPECT_EQ(cold.options.ambientC, 40);
  EXPECT_EQ(cold.options.maxTemperatureC, 100);
  // A negative tolerance is its magnitude: AL -5 % and +5 %.
  options = AnalysisOptions();
  options.alTolerancePercent = -5;
  EXPECT_EQ(Analyze(testing::DefaultDesign(), options).options.alTolerancePercent, 5);
}

TEST(AnalysisTexts, NumbersAndCornerNames) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } kCases[] = {
      {0.21230, 3, "0.212"}, {55.4, 0, "55"},  {-0.0001, 3, "0.000"}, {-12.5, 1, "-12.5"},
      {10, 0, "10"},         {kNaN, 2, "—"},   {kInf, 1, "—"},        {1e300, 0, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    const std::string text = FormatDecimal(c.value, c.decimals);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_EQ(text.size(), 301u);  // every digit of 1e300, no exponent
    }
  }
  EXPECT_EQ(FormatDecimal(std::optional<double>(), 1), "—");
  // As the window, the command line's text and the report show a figure: never "-0", and in exponent form
  // where the decimals would lose it (1e6 and above; a value from 1e-9 that they would round to zero).
  const struct {
    double value;
    int decimals;
    const char* text;
  } kFigures[] = {
      {0.21230, 3, "0.212"},   {-12.25, 1, "-12.2"},     {0.0, 2, "0.00"},          {-0.0, 1, "0.0"},
      {-1e-12, 3, "0.000"},    {5e-10, 0, "0"},          {1e-9, 0, "1.00e-09"},     {0.0004, 3, "4.00e-04"},
      {-0.04, 1, "-4.00e-02"}, {0.0006, 3, "0.001"},     {0.3, 0, "3.00e-01"},      {999999.4, 0, "999999"},
      {1e6, 0, "1.00e+06"},    {-2.5e9, 2, "-2.50e+09"}, {1e300, 0, "1.00e+300"},   {kNaN, 2, "—"},
      {kInf, 1, "—"},          {-kInf, 0, "—"},
  };
  for (const auto& c : kFigures) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFigure(c.value, c.decimals), c.text);
  }
  EXPECT_EQ(FormatFigure(std::optional<double>(), 1), "—");
  WorstCaseCell cell;
  cell.supply = SupplyCorner::kVinMax;
  cell.vinV = 14.4;
  cell.inductanceCorner = InductanceCorner::kLow;
  cell.temperatureC = 25;
  EXPECT_EQ(CornerName(cell, 12.5), "Uвх макс. 14.4 В, AL −12.5 %, 25 °C");
  cell.vinV.reset();
  cell.inductanceCorner = InductanceCorner::kNominal;
  EXPECT_EQ(CornerName(cell, 10), "Uвх макс. — В, AL ном., 25 °C");
}

TEST(AnalysisDesign, ZeroTurnsLeaveTheWindingAndFluxUnknown) {
  AnalysisInput in = testing::DefaultDesign();
  in.turns = 0;
  const AnalysisResult r = Analyze(in);
  EXPECT_FALSE(r.winding.meanTurnLengthMm);
  EXPECT_FALSE(r.atVinMin.copperLossW);
  EXPECT_FALSE(r.atVinMin.temperatureC);
  EXPECT_FALSE(r.saturation.peakFluxHotT);
  for (const WorstCaseCell& cell : r.worstCase.cells) EXPECT_FALSE(cell.peakFluxT);
  EXPECT_EQ(r.verdict.status, VerdictStatus::kUnknown);
  // The current itself is still known from the inductance.
  EXPECT_TRUE(r.atVinMin.operatingPoint);
}

}  // namespace
}  // namespace quandel::analysis
