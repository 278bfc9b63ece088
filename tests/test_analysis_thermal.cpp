// Temperature rise: Maniktala's thermal resistance and the equilibrium with a copper loss that changes
// with temperature, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/copper.h"
#include "analysis/thermal.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AnalysisThermal, ManiktalaThermalResistance) {
  // 53 Ve^-0.54: Ve 1 -> 53; Ve 4.15 (EI 28) -> 53 x 0.46372 = 24.58 (models.md 24.6); Ve 10 -> 15.2854; Ve 0.5 -> 77.06.
  const struct {
    double veCm3, rthKPerW, tolerance;
  } kCases[] = {{1, 53, 1e-12}, {4.15, 24.577, 0.001}, {10, 15.2854, 0.0001}, {0.5, 77.0605, 0.0001}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.veCm3);
    EXPECT_NEAR(ManiktalaThermalResistanceKPerW(c.veCm3), c.rthKPerW, c.tolerance);
  }
}

TEST(AnalysisThermal, WorkedExampleRise) {
  // models.md section 4: 0.647 W (0.240 core + 0.407 copper) on EI 28: dT = 24.58 x 0.647 = 15.9 K.
  const ThermalEquilibrium t =
      SolveThermalEquilibrium(40, ManiktalaThermalResistanceKPerW(4.15), 0.240, [](double) { return 0.407; });
  ASSERT_EQ(t.outcome, ThermalOutcome::kSettled);
  EXPECT_NEAR(t.temperatureC - 40, 15.90, 0.01);
}

TEST(AnalysisThermal, EquilibriumWithResistanceRisingWithTemperature) {
  // DC loss only: P(T) = P20 (1 + a (T - 20)), so T = Ta + Rth (Pc + P(T)) solves to
  //   T = (Ta + Rth (Pc + P20 (1 - 20 a))) / (1 - Rth P20 a).
  const double a = kCopperTemperatureCoefficientPerK;
  const struct {
    const char* name;
    double ambientC, rth, coreW, copper20W;
  } kCases[] = {
      {"default design", 40, 24.577, 0.249, 0.35},
      {"hot and lossy", 85, 24.577, 1.0, 5.0},
      {"strongly self-heating (Rth P20 a = 0.7): 647 degC", 25, 50, 0.1, 0.7 / (50 * a)},
      {"no loss", 40, 24.577, 0, 0},
      {"cold ambient", -40, 10, 0.5, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ThermalEquilibrium t = SolveThermalEquilibrium(
        c.ambientC, c.rth, c.coreW, [&](double temperatureC) { return c.copper20W * (1 + a * (temperatureC - 20)); });
    ASSERT_EQ(t.outcome, ThermalOutcome::kSettled);
    const double expected =
        (c.ambientC + c.rth * (c.coreW + c.copper20W * (1 - 20 * a))) / (1 - c.rth * c.copper20W * a);
    EXPECT_NEAR(t.temperatureC, expected, 1e-3);
    EXPECT_LE(t.lossEvaluations, 8);  // the secant meets a straight line in one step
  }
}

TEST(AnalysisThermal, EquilibriumWithALossThatFallsWithTemperature) {
  // A proximity loss can shrink as the skin depth grows; P(T) = 2 exp(-(T - 40) / 20) W, Rth 20 K/W:
  // the root of 40 + 40 exp(-(T - 40) / 20) - T, found by bisection to 1e-6 K.
  auto loss = [](double t) { return 2 * std::exp(-(t - 40) / 20); };
  double lo = 40, hi = 200;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    (40 + 20 * loss(mid) - mid > 0 ? lo : hi) = mid;
  }
  const ThermalEquilibrium t = SolveThermalEquilibrium(40, 20, 0, loss);
  ASSERT_EQ(t.outcome, ThermalOutcome::kSettled);
  EXPECT_NEAR(t.temperatureC, lo, 1e-3);
}

TEST(AnalysisThermal, RunawayWhenTheCopperOutrunsTheCooling) {
  // Rth P20 a > 1: every degree adds more than a degree of rise, no equilibrium.
  const double a = kCopperTemperatureCoefficientPerK;
  const ThermalEquilibrium t =
      SolveThermalEquilibrium(40, 50, 0.1, [&](double temperatureC) { return (1.2 / (50 * a)) * (1 + a * (temperatureC - 20)); });
  EXPECT_EQ(t.outcome, ThermalOutcome::kRunaway);
  // An equilibrium above 1000 degC is no equilibrium either.
  const ThermalEquilibrium ash = SolveThermalEquilibrium(40, 100, 20, [](double) { return 0.0; });
  EXPECT_EQ(ash.outcome, ThermalOutcome::kRunaway);
}

TEST(AnalysisThermal, UnknownWithoutUsableFigures) {
  auto none = [](double) { return 0.1; };
  const struct {
    const char* name;
    double ambientC, rth, coreW;
  } kCases[] = {{"NaN ambient", kNaN, 20, 0.1}, {"no Rth", 40, 0, 0.1}, {"NaN Rth", 40, kNaN, 0.1},
                {"infinite Rth", 40, std::numeric_limits<double>::infinity(), 0.1},
                {"negative core loss", 40, 20, -1}, {"NaN core loss", 40, 20, kNaN}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SolveThermalEquilibrium(c.ambientC, c.rth, c.coreW, none).outcome, ThermalOutcome::kUnknown);
  }
  EXPECT_EQ(SolveThermalEquilibrium(40, 20, 0.1, [](double) { return kNaN; }).outcome, ThermalOutcome::kUnknown);
}

}  // namespace
}  // namespace quandel::analysis
