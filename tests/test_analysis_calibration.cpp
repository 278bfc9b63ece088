// Calibration from a measurement: the gap model solved backwards (round trip through the calculation's own
// GapModel), the measured AL, the turns that reach the design's minimum inductance with their inductance and
// peak flux, and the turns across the AL tolerance, against hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "analysis/calibration.h"
#include "calc/inductor_design.h"
#include "tests/analysis_designs.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// EI 28 PC40 of the shipped catalogue (no residual gap: its mu is PC40's 2300); and Ae 80, An 50, le 50 with
// a catalogue mu of 1800 under PC40's 2300: residual gap 50 / 1800 - 50 / 2300 = 0.00603865 mm.
const GappedCore kEi28{86, 57.82, 48.3, 2300, 0};
const GappedCore kResidual{80, 50, 50, 2300, 50.0 / 1800 - 50.0 / 2300};

double ForwardAlNH(const GappedCore& core, double gapMm) {
  const CoreMagnetics magnetics{core.aeMm2, core.anMm2, core.leMm, core.permeability, core.residualGapMm};
  return GapModel(magnetics, gapMm).inductanceFactorUH * 1000;
}

TEST(CalibrationGap, RoundTripThroughTheGapModel) {
  // Any gap from a few micrometres to near the model's end (2 h = 26.34 mm for EI 28, 24.49 mm for the
  // other) comes back from its own AL; the AL found again agrees to a few parts in 1e15.
  const struct {
    const char* name;
    GappedCore core;
  } kCores[] = {{"EI 28", kEi28}, {"residual gap", kResidual}};
  const double kGaps[] = {0.002, 0.05, 0.3, 0.5, 0.509, 1.0, 2.5, 6.0, 15.0, 24.0};
  for (const auto& core : kCores) {
    for (double gap : kGaps) {
      SCOPED_TRACE(::testing::Message() << core.name << ", " << gap << " mm");
      const double al = ForwardAlNH(core.core, gap);
      GapSolution solution = GapSolution::kNotSolved;
      const std::optional<double> found = GapForInductanceFactor(core.core, al, solution);
      ASSERT_TRUE(found);
      EXPECT_EQ(solution, GapSolution::kSolved);
      EXPECT_NEAR(*found, gap, 1e-9 * gap);
      EXPECT_NEAR(ForwardAlNH(core.core, *found), al, 4e-15 * al);
    }
  }
}

TEST(CalibrationGap, KnownFiguresAndEnds) {
  // AL(0.5 mm) of EI 28 = 249.718 nH (the calculation prints 249.7); the ungapped set, le / mu = 0.0210 mm:
  // mu0 Ae / 0.0210 = 1.256637 x 86 / 0.021 = 5146.23 nH, which a gap of 0 reproduces. A measured AL above it
  // has no gap; one below AL(2 h) = mu0 Ae / (le / mu + 26.34 (1 - 1 / mu)) = 4.10 nH is beyond the model.
  const struct {
    const char* name;
    GappedCore core;
    double alNH;
    GapSolution solution;
    std::optional<double> gapMm;
    double toleranceMm;
  } kCases[] = {
      {"the design's own AL", kEi28, 249.71814039624954, GapSolution::kSolved, 0.5, 1e-12},
      {"the ungapped set's AL", kEi28, ForwardAlNH(kEi28, 0), GapSolution::kSolved, 0.0, 0},
      {"above the ungapped set", kEi28, 6000, GapSolution::kAboveUngapped, std::nullopt, 0},
      {"below the model's longest gap", kEi28, 4.0, GapSolution::kBeyondModel, std::nullopt, 0},
      {"no AL", kEi28, 0, GapSolution::kNotSolved, std::nullopt, 0},
      {"NaN AL", kEi28, kNaN, GapSolution::kNotSolved, std::nullopt, 0},
      {"infinite AL", kEi28, kInf, GapSolution::kNotSolved, std::nullopt, 0},
      {"no window", GappedCore{86, 0, 48.3, 2300, 0}, 250, GapSolution::kNotSolved, std::nullopt, 0},
      {"no path", GappedCore{86, 57.82, kNaN, 2300, 0}, 250, GapSolution::kNotSolved, std::nullopt, 0},
      {"permeability 1: AL does not depend on the gap", GappedCore{86, 57.82, 48.3, 1, 0}, 250,
       GapSolution::kNotSolved, std::nullopt, 0},
      {"residual gap not a number", GappedCore{86, 57.82, 48.3, 2300, kNaN}, 250, GapSolution::kNotSolved,
       std::nullopt, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    GapSolution solution = GapSolution::kSolved;
    const std::optional<double> gap = GapForInductanceFactor(c.core, c.alNH, solution);
    EXPECT_EQ(solution, c.solution);
    ASSERT_EQ(gap.has_value(), c.gapMm.has_value());
    if (gap) EXPECT_NEAR(*gap, *c.gapMm, c.toleranceMm);
  }
  EXPECT_NEAR(ForwardAlNH(kEi28, 0), 5146.23, 0.01);
  EXPECT_NEAR(ForwardAlNH(kEi28, LongestModelGapMm(57.82)), 4.10, 0.01);
}

// The calibration of the default design: Lmin 2.0582 uH, AL tolerance 10 %, flux limit 0.200 T, PC40 at
// 100 degC (Bsat 0.390 T), the calculation's own duty cycles and input currents.
CalibrationInput DefaultCalibration(const Measurement& measurement) {
  const AnalysisInput d = testing::DefaultDesign();
  CalibrationInput in;
  in.measurement = measurement;
  in.core = kEi28;
  in.designAlNH = 249.718;
  in.designGapMm = 0.5;
  in.minimumInductanceUH = d.minimumInductanceUH;
  in.tolerancePercent = 10;
  in.converter.topology = d.topology;
  in.converter.voutV = d.voutV;
  in.converter.ioutA = d.ioutA;
  in.converter.freqKHz = d.freqKHz;
  in.converter.vdiodeV = d.vdiodeV;
  in.converter.switchModel = d.switchModel;
  in.converter.rdsOhm = d.rdsOhm;
  in.converter.usatV = d.usatV;
  in.supplies = {
      {SupplyCorner::kVinMin, {d.vinMinV, d.atVinMin.dutyCycle, d.atVinMin.inputCurrentA, d.atVinMin.switchDropV}},
      {SupplyCorner::kVinMax, {d.vinMaxV, d.atVinMax.dutyCycle, d.atVinMax.inputCurrentA, d.atVinMax.switchDropV}}};
  in.fluxLimitT = d.fluxLimitT;
  in.saturationHotT = 0.39;
  return in;
}

Measurement OfInductance(double inductanceUH, double turns) {
  Measurement m;
  m.kind = MeasurementKind::kInductanceAndTurns;
  m.inductanceUH = inductanceUH;
  m.testTurns = turns;
  return m;
}

Measurement OfAl(double alNH) {
  Measurement m;
  m.kind = MeasurementKind::kInductanceFactor;
  m.alNH = alNH;
  return m;
}

TEST(Calibration, TurnsForAMeasuredAl) {
  // AL = 1000 L / N^2; N = ceil(sqrt(2.0582 uH / AL)); L = AL N^2. The peak flux at Vin min (the higher end
  // here) splits as Bpk = AL N Iin / Ae + Vt / (2 N Ae), with Iin 12.392 A and Vt 48.29 V us (models.md);
  // Isat(hot) = 0.39 T x N x 86 / L.
  const struct {
    const char* name;
    Measurement measurement;
    double alNH, turns, inductanceUH, peakFluxT, isatA;
    bool overLimit, overSaturation;
  } kCases[] = {
      // 25 uH / 100 = 0.250 uH; sqrt(8.2328) = 2.869 -> 3; 0.25 x 9 = 2.25 uH;
      // 0.25 x 3 x 12.392 / 86 + 48.29 / 516 = 0.108070 + 0.093585 = 0.201655 T (over 0.2005); 100.62 / 2.25.
      {"25 uH on 10 test turns", OfInductance(25, 10), 250, 3, 2.25, 0.201655, 44.72, true, false},
      {"1 uH on 2 test turns: the same AL", OfInductance(1, 2), 250, 3, 2.25, 0.201655, 44.72, true, false},
      // 0.18 uH: sqrt(11.434) = 3.381 -> 4; 2.88 uH; 0.18 x 4 x 12.392 / 86 + 48.29 / 688 = 0.173936 T.
      {"AL 180 nH", OfAl(180), 180, 4, 2.88, 0.173936, 46.583, false, false},
      // 2.0582 uH: one turn reaches Lmin exactly; 2.0582 x 12.392 / 86 + 48.29 / 172 = 0.577329 T, above
      // both the loss limit and Bsat / 1.2 = 0.325 T.
      {"AL of Lmin on one turn", OfAl(2058.2), 2058.2, 1, 2.0582, 0.577329, 16.30, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CalibrationResult r = Calibrate(DefaultCalibration(c.measurement));
    ASSERT_TRUE(r.measuredAlNH);
    EXPECT_NEAR(*r.measuredAlNH, c.alNH, 1e-9);
    ASSERT_TRUE(r.winding);
    EXPECT_EQ(r.winding->turns, c.turns);
    EXPECT_NEAR(*r.winding->inductanceUH, c.inductanceUH, 1e-12);
    ASSERT_TRUE(r.winding->peakFluxT);
    EXPECT_NEAR(*r.winding->peakFluxT, c.peakFluxT, 1e-4);
    EXPECT_EQ(r.winding->peakFluxEnd, SupplyCorner::kVinMin);
    EXPECT_NEAR(*r.winding->saturationCurrentHotA, c.isatA, 0.01);
    EXPECT_EQ(r.winding->overFluxLimit, c.overLimit);
    EXPECT_EQ(r.winding->overSaturation, c.overSaturation);
    // The effective gap gives the measured AL back through the forward model.
    EXPECT_EQ(r.gapSolution, GapSolution::kSolved);
    ASSERT_TRUE(r.effectiveGapMm);
    EXPECT_NEAR(ForwardAlNH(kEi28, *r.effectiveGapMm), c.alNH, 1e-9);
    EXPECT_NEAR(*r.alDeviationPercent, (c.alNH / 249.718 - 1) * 100, 1e-9);
    EXPECT_EQ(*r.designGapMm, 0.5);
    EXPECT_EQ(*r.minimumInductanceUH, 2.0582);
  }
}

TEST(Calibration, TurnsAcrossTheAlTolerance) {
  // AL 250 nH +- 10 %: 225 nH needs ceil(sqrt(9.1476)) = 4 turns (3.6 uH), 250 nH 3 (2.25 uH), 275 nH
  // ceil(sqrt(7.4844)) = 3 (2.475 uH). Four turns reach Lmin over the whole band: 3.6 ... 4.4 uH, the flux
  // highest at 275 nH: 0.275 x 4 x 12.392 / 86 + 48.29 / 688 = 0.228692 T.
  const CalibrationResult r = Calibrate(DefaultCalibration(OfAl(250)));
  ASSERT_EQ(r.corners.size(), 3u);
  const struct {
    InductanceCorner corner;
    double alNH, turns, inductanceUH;
  } kCorners[] = {{InductanceCorner::kLow, 225, 4, 3.6},
                  {InductanceCorner::kNominal, 250, 3, 2.25},
                  {InductanceCorner::kHigh, 275, 3, 2.475}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.corners[i].corner, kCorners[i].corner);
    EXPECT_NEAR(r.corners[i].alNH, kCorners[i].alNH, 1e-9);
    EXPECT_EQ(r.corners[i].turns, kCorners[i].turns);
    EXPECT_NEAR(*r.corners[i].inductanceUH, kCorners[i].inductanceUH, 1e-9);
  }
  ASSERT_TRUE(r.toleranceWinding && r.toleranceLowInductanceUH);
  EXPECT_EQ(*r.toleranceWinding->turns, 4);
  EXPECT_NEAR(*r.toleranceLowInductanceUH, 3.6, 1e-9);
  EXPECT_NEAR(*r.toleranceWinding->inductanceUH, 4.4, 1e-9);
  EXPECT_NEAR(*r.toleranceWinding->peakFluxT, 0.228692, 1e-4);
  EXPECT_TRUE(r.toleranceWinding->overFluxLimit);
  EXPECT_FALSE(r.toleranceWinding->overSaturation);
  EXPECT_EQ(*r.tolerancePercent, 10);
}

TEST(Calibration, MeasurementsThatGiveNoAl) {
  const struct {
    const char* name;
    Measurement measurement;
  } kCases[] = {
      {"no inductance", OfInductance(0, 10)},         {"negative inductance", OfInductance(-25, 10)},
      {"half a test turn", OfInductance(25, 0.5)},    {"NaN turns", OfInductance(25, kNaN)},
      {"infinite inductance", OfInductance(kInf, 10)}, {"infinite turns", OfInductance(25, kInf)},
      {"AL zero", OfAl(0)},                           {"AL NaN", OfAl(kNaN)},
      {"AL infinite", OfAl(kInf)},                    {"1e-300 uH on 1e300 turns", OfInductance(1e-300, 1e300)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CalibrationResult r = Calibrate(DefaultCalibration(c.measurement));
    EXPECT_FALSE(r.measuredAlNH);
    EXPECT_FALSE(r.effectiveGapMm);
    EXPECT_FALSE(r.winding);
    EXPECT_TRUE(r.corners.empty());
  }
}

TEST(Calibration, WithoutMinimumInductanceOrBsat) {
  // A stopped calculation leaves Lmin unknown: AL and the gap, but no turns.
  CalibrationInput in = DefaultCalibration(OfAl(250));
  in.minimumInductanceUH = kNaN;
  CalibrationResult r = Calibrate(in);
  EXPECT_TRUE(r.measuredAlNH && r.effectiveGapMm);
  EXPECT_FALSE(r.minimumInductanceUH);
  EXPECT_FALSE(r.winding);
  EXPECT_TRUE(r.corners.empty());
  // No Bsat (Russian ferrite): turns and flux, no saturation current and no saturation flag.
  in = DefaultCalibration(OfAl(2058.2));
  in.saturationHotT.reset();
  r = Calibrate(in);
  ASSERT_TRUE(r.winding && r.winding->peakFluxT);
  EXPECT_FALSE(r.winding->saturationCurrentHotA);
  EXPECT_FALSE(r.winding->overSaturation);
  EXPECT_TRUE(r.winding->overFluxLimit);
  // A tiny AL needs a huge number of turns: still finite figures, the gap beyond the model.
  r = Calibrate(DefaultCalibration(OfAl(1e-250)));
  EXPECT_EQ(r.gapSolution, GapSolution::kBeyondModel);
  ASSERT_TRUE(r.winding && r.winding->turns);
  EXPECT_TRUE(std::isfinite(*r.winding->turns));
}

}  // namespace
}  // namespace quandel::analysis
