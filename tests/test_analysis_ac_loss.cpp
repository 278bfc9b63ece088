// AC copper loss: Dowell's factor, the harmonics of piecewise-linear currents and the loss summed over
// them, against hand calculations, direct numerical integration and the worked numbers of models.md.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/copper_loss.h"
#include "analysis/dowell.h"
#include "analysis/harmonics.h"
#include "analysis/operating_point.h"
#include "analysis/winding.h"
#include "tests/continuous_supply_point.h"

namespace quandel::analysis {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // a figure the source does not give

TEST(AnalysisDowell, FactorForKnownPhiAndLayers) {
  const struct {
    double phi, layers, factor, tolerance;
    const char* source;
  } kCases[] = {
      // G1 = (sinh 2 + sin 2) / (cosh 2 - cos 2) = (3.626860 + 0.909297) / (3.762196 + 0.416147) = 1.085636;
      // G2 = (sinh 1 cos 1 + cosh 1 sin 1) / 4.178343 = (0.634964 + 1.298458) / 4.178343 = 0.462725.
      {1.0, 1, 1.085636, 1e-6, "phi 1, M 1: phi G1"},
      {1.0, 2, 1.406009, 1e-6, "phi 1, M 2: 1.085636 + 2 (1.085636 - 0.925449)"},
      {1.0, 3, 1.939965, 1e-6, "phi 1, M 3: 1.085636 + (16/3) 0.160187"},
      // models.md worked example (0.63 mm wire, 15 to a layer over 10.65 mm, 20 degC): 2.33 / 6.99 / 14.8.
      {2.37, 1, 2.33, 0.005, "phi 2.37, M 1"},
      {2.37, 2, 6.99, 0.005, "phi 2.37, M 2"},
      {2.37, 3, 14.8, 0.05, "phi 2.37, M 3"},
      // Low frequency: F_R = 1 + (5 M^2 - 1) phi^4 / 45 + O(phi^8).
      {0.1, 1, 1 + 4.0 / 45 * 1e-4, 1e-9, "phi 0.1, M 1: low-frequency series"},
      {0.1, 3, 1 + 44.0 / 45 * 1e-4, 1e-9, "phi 0.1, M 3: low-frequency series"},
      {1e-4, 5, 1.0, 1e-12, "phi 1e-4: DC"},
      // High frequency: G1 -> 1, G2 -> 0, F_R -> phi (1 + (2/3)(M^2 - 1)).
      {50, 2, 150, 1e-9, "phi 50, M 2: 3 phi"},
      {1e6, 4, 1e6 * 11, 1e-3, "phi 1e6, M 4: 11 phi, no overflow"},
      {0, 3, 1.0, 0, "phi 0: DC"},
      {-1, 3, 1.0, 0, "negative phi: DC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR(DowellFactor(c.phi, c.layers), c.factor, c.tolerance);
  }
}

TEST(AnalysisDowell, FactorIsContinuousWhereTheFormsMeet) {
  // The small-phi form (sinh^2 + sin^2) and the scaled form (exp(-2 phi)) meet at phi = 1: the jump
  // across it is no more than the slope (1.56 per unit phi at M = 2) times the step.
  for (double layers : {1.0, 2.0, 7.0}) {
    SCOPED_TRACE(layers);
    const double below = DowellFactor(std::nextafter(1.0, 0.0), layers);
    const double at = DowellFactor(1.0, layers);
    EXPECT_NEAR(below, at, 1e-13 * layers * layers);
  }
}

TEST(AnalysisDowell, PhiOfRoundWire) {
  // (pi/4)^(3/4) (d / delta) sqrt(d / p): 0.834291 x (0.63 / 0.20871) x sqrt(0.63 / 0.71) = 2.372
  // (models.md: 2.37 at 20 degC, 2.07 at 100 degC with delta 0.2393).
  EXPECT_NEAR(DowellPhi(0.63, 0.20871, 0.71), 2.372, 0.001);
  EXPECT_NEAR(DowellPhi(0.63, 0.23928, 0.71), 2.069, 0.001);
  // Wires touching (p = d): phi = 0.834291 d / delta.
  EXPECT_NEAR(DowellPhi(1.0, 0.5, 1.0), 2 * 0.834291, 1e-6);
}

TEST(AnalysisHarmonics, TriangleMatchesItsClosedForm) {
  // CCM triangle, swing 10 A, period 10 us: slope steps +(a1 + a2) at 0 and -(a1 + a2) at D T.
  for (double duty : {0.05, 0.25, 0.4513, 0.5, 0.8}) {
    SCOPED_TRACE(duty);
    const double swing = 10, period = 10;
    const double a1 = swing / (duty * period), a2 = swing / ((1 - duty) * period);
    const SlopeStep steps[] = {{0, a1 + a2}, {duty * period, -(a1 + a2)}};
    std::vector<double> rms(60);
    HarmonicRms(steps, 2, period, rms.size(), rms.data());
    for (std::size_t j = 1; j <= rms.size(); ++j)
      EXPECT_NEAR(rms[j - 1], TriangleHarmonicRms(swing, duty, static_cast<double>(j)), 1e-12) << "harmonic " << j;
  }
  // At D = 0.5 the odd harmonics have peak 4 dI / (pi^2 j^2) and the even ones vanish.
  EXPECT_NEAR(TriangleHarmonicRms(10, 0.5, 1), 40 / (kPi * kPi) / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(TriangleHarmonicRms(10, 0.5, 3), 40 / (9 * kPi * kPi) / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(TriangleHarmonicRms(10, 0.5, 2), 0, 1e-12);
}

TEST(AnalysisHarmonics, SquaresOfATriangleSumToSwingSquaredOverTwelve) {
  // sum I_j^2 = dI^2 / 12; the tail after J harmonics is below dI^2 / (pi^4 D^2 (1 - D)^2 3 J^3).
  const std::size_t count = 4000;
  for (double duty : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    SCOPED_TRACE(duty);
    const double swing = 21.49, period = 10;
    const double a1 = swing / (duty * period), a2 = swing / ((1 - duty) * period);
    const SlopeStep steps[] = {{0, a1 + a2}, {duty * period, -(a1 + a2)}};
    std::vector<double> rms(count);
    HarmonicRms(steps, 2, period, count, rms.data());
    double sum = 0;
    for (double r : rms) sum += r * r;
    EXPECT_NEAR(sum, swing * swing / 12, 1e-7 * swing * swing);
  }
}

// A DCM current sampled finely: its mean, its AC RMS and its Fourier coefficients by the trapezoid rule.
struct Sampled {
  double mean = 0, acSquared = 0;
  std::vector<double> harmonicRms;
};

Sampled SampleTrianglePulse(double peak, double rise, double fall, double period, std::size_t harmonics) {
  const std::size_t n = 400000;
  const double dt = period / n;
  Sampled s;
  double sum = 0, sumSquares = 0;
  std::vector<double> re(harmonics, 0), im(harmonics, 0);
  for (std::size_t k = 0; k < n; ++k) {
    const double t = (k + 0.5) * dt;
    const double i = t < rise ? peak * t / rise : t < rise + fall ? peak * (1 - (t - rise) / fall) : 0;
    sum += i;
    sumSquares += i * i;
    for (std::size_t j = 0; j < harmonics; ++j) {
      re[j] += i * std::cos(2 * kPi * (j + 1) * t / period);
      im[j] += i * std::sin(2 * kPi * (j + 1) * t / period);
    }
  }
  s.mean = sum / n;
  s.acSquared = sumSquares / n - s.mean * s.mean;
  for (std::size_t j = 0; j < harmonics; ++j) s.harmonicRms.push_back(std::sqrt(2.0) * std::hypot(re[j], im[j]) / n);
  return s;
}

TEST(AnalysisHarmonics, DiscontinuousCurrentAgainstNumericalIntegration) {
  // Pulses of 12.52 A rising 2.61 us and falling 3.20 us in a 10 us period (models.md's DCM example), a
  // short pulse, and one that fills the period (the CCM boundary).
  const struct {
    double peak, rise, fall;
  } kCases[] = {{12.52, 2.61, 3.20}, {5, 0.3, 0.9}, {8, 4, 6}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.rise << " / " << c.fall << " us");
    const double period = 10;
    const double a1 = c.peak / c.rise, a2 = c.peak / c.fall;
    const SlopeStep steps[] = {{0, a1}, {c.rise, -(a1 + a2)}, {c.rise + c.fall, a2}};
    const std::size_t count = 3000;
    std::vector<double> rms(count);
    HarmonicRms(steps, 3, period, count, rms.data());
    const Sampled sampled = SampleTrianglePulse(c.peak, c.rise, c.fall, period, 5);
    for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(rms[j], sampled.harmonicRms[j], 1e-6 * c.peak) << "harmonic " << j + 1;
    double sum = 0;
    for (double r : rms) sum += r * r;
    EXPECT_NEAR(sum, sampled.acSquared, 1e-5 * c.peak * c.peak);
    // Closed form of the pulse: Ipk^2 s / 3 - (Ipk s / 2)^2, s = (rise + fall) / T.
    const double share = (c.rise + c.fall) / period;
    EXPECT_NEAR(sampled.acSquared, c.peak * c.peak * share * (1.0 / 3 - share / 4), 1e-6 * c.peak * c.peak);
  }
}

Converter DefaultBoost() {
  Converter c;
  c.topology = Topology::kStepUp;
  c.voutV = 19;
  c.ioutA = 6.8;
  c.freqKHz = 100;
  c.vdiodeV = 0.6;
  c.switchModel = SwitchModel::kChannelResistance;
  c.rdsOhm = 0.008;
  return c;
}

WindingLayout Ei28Winding(double layers) {
  WindingSpace space;
  space.aeMm2 = 86;
  space.anMm2 = 57.82;
  space.centreLegWidthMm = 7.2;
  space.centreLegDepthMm = 10.6;
  space.tubeWallMm = 0.7;
  space.windingHeightMm = 10.65;
  WindingLayout w = *LayOutWinding(3, 9, 0.63, 1, space);
  w.layers = layers;  // the worked example's comparison of 1, 2 and 3 layers on the same pitch
  return w;
}

TEST(AnalysisCopperLoss, WorkedExampleAtOneHundredDegrees) {
  // models.md section 2: EI 28, 3 x 9 x 0.63 mm, 15 to a layer, L 2.247 uH, 100 degC, 200 harmonics:
  // Pdc 0.169 / 0.095 W, Pac 0.238 / 0.158 W, Pcu 0.407 / 0.253 W at Vin min / max (2 layers); effective
  // Rac/Rdc of the AC part 2.0 / 5.6 / 11.6 for 1 / 2 / 3 layers at Vin min; I1..3 = 6.15 / 0.47 / 0.62 A.
  const Converter c = DefaultBoost();
  const struct {
    double vin, layers, dcW, acW, totalW, effective;
  } kCases[] = {
      {10.8, 2, 0.169, 0.238, 0.407, 5.6}, {14.4, 2, 0.095, 0.158, 0.253, kNone},
      {10.8, 1, 0.169, kNone, kNone, 2.0}, {10.8, 3, 0.169, kNone, kNone, 11.6},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(::testing::Message() << k.vin << " V, " << k.layers << " layers");
    const std::optional<OperatingPoint> point = SolveOperatingPoint(c, ContinuousSupplyPoint(c, k.vin), 2.247);
    ASSERT_TRUE(point);
    const CurrentSpectrum spectrum = SpectrumOf(*point);
    const CopperLoss loss = CopperLossAt(Ei28Winding(k.layers), spectrum, 100, 100);
    EXPECT_NEAR(loss.dcW, k.dcW, 0.001);
    if (!std::isnan(k.acW)) {
      EXPECT_NEAR(loss.acW, k.acW, 0.002);
    }
    if (!std::isnan(k.totalW)) {
      EXPECT_NEAR(loss.totalW, k.totalW, 0.002);
    }
    if (!std::isnan(k.effective)) {
      EXPECT_NEAR(loss.effectiveAcFactor, k.effective, 0.05);
    }
    if (k.vin == 10.8) {
      EXPECT_NEAR(spectrum.rmsA[0], 6.15, 0.005);
      EXPECT_NEAR(spectrum.rmsA[1], 0.47, 0.005);
      EXPECT_NEAR(spectrum.rmsA[2], 0.62, 0.005);
    }
  }
}

TEST(AnalysisCopperLoss, TruncatedSumAgreesWithTenThousandHarmonics) {
  // The loss with the harmonics the spectrum keeps (all but 1e-4 of the AC power, at most 200, the rest
  // weighted with the next harmonic's factor) against a plain sum over 10000 harmonics.
  const WindingLayout winding = Ei28Winding(2);
  const struct {
    const char* name;
    double peak, riseUs, fallUs;
    bool continuous;
  } kCases[] = {
      {"CCM, D 0.45", 21.49, 4.513, 5.487, true}, {"CCM, D 0.02", 5, 0.2, 9.8, true},
      {"CCM, D 0.98", 5, 9.8, 0.2, true},         {"DCM, 2.61 + 3.20 us", 12.52, 2.61, 3.20, false},
      {"DCM, 0.05 + 0.1 us", 3, 0.05, 0.1, false},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    OperatingPoint p;
    p.mode = k.continuous ? ConductionMode::kContinuous : ConductionMode::kDiscontinuous;
    p.periodUs = 10;
    p.riseTimeUs = k.riseUs;
    p.fallTimeUs = k.fallUs;
    p.restTimeUs = k.continuous ? 0 : 10 - k.riseUs - k.fallUs;
    p.riseSlopeAPerUs = k.peak / k.riseUs;
    p.fallSlopeAPerUs = k.peak / k.fallUs;
    p.peakA = k.peak;
    p.swingA = k.peak;
    const double share = (k.riseUs + k.fallUs) / 10;
    p.meanA = k.continuous ? 10.0 : k.peak * share / 2;
    p.acRmsA = k.continuous ? k.peak / std::sqrt(12.0) : k.peak * std::sqrt(share * (1.0 / 3 - share / 4));
    const CurrentSpectrum spectrum = SpectrumOf(p);
    EXPECT_LE(spectrum.count, kMaxHarmonics);
    const CopperLoss loss = CopperLossAt(winding, spectrum, 100, 60);

    const SlopeStep ccm[] = {{0, p.riseSlopeAPerUs + p.fallSlopeAPerUs}, {k.riseUs, -(p.riseSlopeAPerUs + p.fallSlopeAPerUs)}};
    const SlopeStep dcm[] = {{0, p.riseSlopeAPerUs},
                             {k.riseUs, -(p.riseSlopeAPerUs + p.fallSlopeAPerUs)},
                             {k.riseUs + k.fallUs, p.fallSlopeAPerUs}};
    std::vector<double> rms(10000);
    HarmonicRms(k.continuous ? ccm : dcm, k.continuous ? 2 : 3, 10, rms.size(), rms.data());
    double weighted = 0;
    for (std::size_t j = 0; j < rms.size(); ++j)
      weighted += rms[j] * rms[j] * DowellFactor(std::sqrt(j + 1.0) * loss.phi, winding.layers);
    EXPECT_NEAR(loss.acW, weighted * loss.resistanceOhm, 2e-3 * loss.acW);
  }
}

TEST(AnalysisCopperLoss, NoRippleIsDcLossOnly) {
  OperatingPoint p;
  p.periodUs = 10;
  p.riseTimeUs = 5;
  p.fallTimeUs = 5;
  p.meanA = 3;
  p.peakA = p.valleyA = 3;
  const CopperLoss loss = CopperLossAt(Ei28Winding(2), SpectrumOf(p), 100, 20);
  EXPECT_NEAR(loss.dcW, 9 * 0.83824162e-3, 1e-10);  // 3 A squared x 0.83824162 mOhm (Rdc at 20 degC)
  EXPECT_EQ(loss.acW, 0);
  EXPECT_EQ(loss.effectiveAcFactor, loss.fundamentalFactor);
}

}  // namespace
}  // namespace quandel::analysis
