// The fitted core-loss models: their error on the measured points they were fitted to, the iGSE against
// its closed forms, and the temperature behaviour the makers publish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "calc/fitted_loss.h"
#include "files/loss_points_csv.h"

namespace quandel {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Measured {
  LossPoint point;
  double lossWPerM3;
};

// The shipped measurements of one material, read with the same reader as --core-loss.
std::vector<Measured> ReadMeasured(const std::string& material) {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/magnet/" + material + ".csv", std::ios::binary);
  LossPointsCsvReader reader(in);
  EXPECT_TRUE(reader.ReadHeader());
  const std::vector<std::string>& header = reader.HeaderFields();
  const std::size_t lossColumn = std::find(header.begin(), header.end(), "Power_Loss") - header.begin();
  std::vector<Measured> points;
  LossPointLine line;
  while (reader.Next(line)) {
    EXPECT_TRUE(line.point.has_value()) << material << " line " << line.lineNumber;
    if (line.point) points.push_back({*line.point, std::stod(line.fields.at(lossColumn))});
  }
  return points;
}

std::optional<double> Predict(const FittedLossModel& model, const LossPoint& p) {
  if (p.IsSine()) return FittedLossDensitySine(model, p.frequencyHz, p.fluxAmplitudeT, p.dcBiasAPerM, p.temperatureC);
  return FittedLossDensityTriangle(model, p.frequencyHz, p.fluxAmplitudeT, p.risingFraction, p.fallingFraction,
                                   p.dcBiasAPerM, p.temperatureC);
}

// Fit quality reached on the 50 measured points of each material (|predicted / measured - 1|); the
// thresholds sit just above what tools/fit_core_loss.py reaches, so a worse fit or a C++ evaluation that
// drifts from the fitting script's fails here.
struct QualityCase {
  const char* material;
  double maxMeanError;
  double maxWorstError;
};

const QualityCase kQualityCases[] = {
    {"N87", 0.16, 0.85}, {"N27", 0.13, 0.57}, {"N49", 0.155, 0.59}, {"N30", 0.08, 0.25},
    {"3C90", 0.14, 0.42}, {"3C94", 0.165, 0.85}, {"3F4", 0.095, 0.26},
};

TEST(FittedLoss, FitQualityOnTheMeasuredPoints) {
  ASSERT_EQ(std::size(kQualityCases), kFittedLossModelCount);
  for (const QualityCase& c : kQualityCases) {
    SCOPED_TRACE(c.material);
    const FittedLossModel* model = FindFittedLossModel(c.material);
    ASSERT_NE(model, nullptr);
    const std::vector<Measured> points = ReadMeasured(c.material);
    ASSERT_EQ(points.size(), 50u);
    double sum = 0.0, worst = 0.0;
    for (const Measured& m : points) {
      const std::optional<double> predicted = Predict(*model, m.point);
      ASSERT_TRUE(predicted.has_value()) << m.point.frequencyHz << " Hz " << m.point.fluxAmplitudeT << " T";
      const double error = std::fabs(*predicted / m.lossWPerM3 - 1.0);
      sum += error;
      worst = std::max(worst, error);
    }
    const double mean = sum / points.size();
    EXPECT_LE(mean, c.maxMeanError);
    EXPECT_LE(worst, c.maxWorstError);
    // The C++ evaluation is the model the script fitted: the same errors as the script reports.
    EXPECT_NEAR(mean, model->quality.meanError, 0.001);
    EXPECT_NEAR(worst, model->quality.worstError, 0.001);
  }
}

// A model with no temperature or DC-bias effect, for the closed forms.
const SteinmetzRange kPlainRange[] = {{0.0, 2.5, 1.4, 2.6}};
const FittedLossModel kPlain = {"plain", {kPlainRange, 1}, 25.0, 0.0, 0.0, 0.0, 0.0, 1.0,
                                {1e3, 1e7, 1e-4, 1.0, -60.0, 250.0, 1000.0}, {}};

// ki by numerical integration of |cos|^alpha (midpoint rule), independent of the gamma-function form.
double NumericalKi(double k, double alpha, double beta) {
  const int steps = 200000;
  double integral = 0.0;
  for (int i = 0; i < steps; ++i) integral += std::pow(std::fabs(std::cos((i + 0.5) * 2.0 * kPi / steps)), alpha);
  integral *= 2.0 * kPi / steps;
  return k / (std::pow(2.0 * kPi, alpha - 1.0) * integral * std::pow(2.0, beta - alpha));
}

TEST(FittedLoss, SymmetricTriangleMatchesTheClosedForm) {
  // D = 0.5: Pv = ki (2B)^beta f^alpha (0.5^(1-alpha) + 0.5^(1-alpha)).
  const double k = 2.5, alpha = 1.4, beta = 2.6, f = 100e3, b = 0.1;
  const double expected = NumericalKi(k, alpha, beta) * std::pow(2.0 * b, beta) * std::pow(f, alpha) * 2.0 *
                          std::pow(0.5, 1.0 - alpha);
  const std::optional<double> triangle = FittedLossDensityTriangle(kPlain, f, b, 0.5, 0.5, 0.0, 25.0);
  ASSERT_TRUE(triangle.has_value());
  EXPECT_NEAR(*triangle / expected, 1.0, 1e-6);
  EXPECT_NEAR(IgseCoefficient(k, alpha, beta) / NumericalKi(k, alpha, beta), 1.0, 1e-6);
}

TEST(FittedLoss, SineBuiltFromStraightPiecesMatchesSteinmetz) {
  // The iGSE's ki is defined so that a sinusoidal flux gives back k f^alpha B^beta: sample a sine into
  // straight pieces and sum them by the piecewise form.
  const double f = 200e3, b = 0.08;
  const int pieces = 2000;  // each lasts 1/2000 of the period: build with the share checks in mind
  std::vector<FluxSegment> segments;
  for (int i = 0; i < pieces; ++i) {
    const double change = b * (std::sin(2.0 * kPi * (i + 1) / pieces) - std::sin(2.0 * kPi * i / pieces));
    segments.push_back({change, 1.0 / pieces});
  }
  // Too short for the model's own segment limit, so evaluate the sum directly with the same ki.
  double sum = 0.0;
  for (const FluxSegment& s : segments) sum += std::pow(std::fabs(s.fluxChangeT), 1.4) * std::pow(s.periodFraction, -0.4);
  const double igse = IgseCoefficient(2.5, 1.4, 2.6) * std::pow(2.0 * b, 2.6 - 1.4) * std::pow(f, 1.4) * sum;
  const std::optional<double> steinmetz = FittedLossDensitySine(kPlain, f, b, 0.0, 25.0);
  ASSERT_TRUE(steinmetz.has_value());
  EXPECT_NEAR(*steinmetz, 2.5 * std::pow(f, 1.4) * std::pow(b, 2.6), 1e-9 * *steinmetz);
  EXPECT_NEAR(igse / *steinmetz, 1.0, 1e-3);
}

TEST(FittedLoss, PiecewiseFormSumsRisingAndFallingParts) {
  const double f = 100e3, b = 0.05;
  const std::optional<double> ccm = FittedLossDensityTriangle(kPlain, f, b, 0.3, 0.7, 0.0, 25.0);
  // The same triangle with its rise cut into two pieces of the same slope loses the same.
  const FluxSegment cut[] = {{2 * b * 0.5, 0.15}, {2 * b * 0.5, 0.15}, {-2 * b, 0.7}};
  // DCM: rise 0.3, fall 0.4, flat 0.3; the flat part adds nothing, so the loss is the two slopes' sum.
  const std::optional<double> dcm = FittedLossDensityTriangle(kPlain, f, b, 0.3, 0.4, 0.0, 25.0);
  const FluxSegment dcmWithFlat[] = {{2 * b, 0.3}, {0.0, 0.3}, {-2 * b, 0.4}};
  const double perSegment = IgseCoefficient(2.5, 1.4, 2.6) * std::pow(2 * b, 2.6 - 1.4) * std::pow(f, 1.4) *
                            std::pow(2 * b, 1.4);
  ASSERT_TRUE(ccm && dcm);
  EXPECT_NEAR(*FittedLossDensity(kPlain, f, cut, 3, 0.0, 25.0) / *ccm, 1.0, 1e-12);
  EXPECT_NEAR(*FittedLossDensity(kPlain, f, dcmWithFlat, 3, 0.0, 25.0) / *dcm, 1.0, 1e-12);
  EXPECT_NEAR(*dcm / (perSegment * (std::pow(0.3, -0.4) + std::pow(0.4, -0.4))), 1.0, 1e-12);
  EXPECT_GT(*dcm, *ccm);  // a faster fall loses more
}

TEST(FittedLoss, N87LossIsLeastNearNinetyToHundredDegrees) {
  // TDK's N87 curves of loss versus temperature have their minimum near 100 degC.
  const FittedLossModel* n87 = FindFittedLossModel("N87");
  ASSERT_NE(n87, nullptr);
  double bestT = 0.0, least = 0.0;
  for (double t = 20.0; t <= 125.0; t += 0.5) {
    const std::optional<double> pv = FittedLossDensityTriangle(*n87, 100e3, 0.1, 0.5, 0.5, 0.0, t);
    ASSERT_TRUE(pv.has_value()) << t;
    if (bestT == 0.0 || *pv < least) {
      bestT = t;
      least = *pv;
    }
  }
  EXPECT_GE(bestT, 90.0);
  EXPECT_LE(bestT, 100.0);
  // And clearly lower there than at room temperature, as on the sheet.
  EXPECT_LT(least, 0.8 * *FittedLossDensityTriangle(*n87, 100e3, 0.1, 0.5, 0.5, 0.0, 25.0));
}

TEST(FittedLoss, N87AgreesWithTheMakersTypicalLoss) {
  // TDK/EPCOS, "SIFERRIT material N87" (September 2017), relative core losses, typical: 375 kW/m3 at
  // 100 kHz, 200 mT (sine), 100 degC. The fit never saw a sine at 200 mT and 100 degC.
  const std::optional<double> pv = FittedLossDensitySine(*FindFittedLossModel("N87"), 100e3, 0.2, 0.0, 100.0);
  ASSERT_TRUE(pv.has_value());
  EXPECT_NEAR(*pv / 375e3, 1.0, 0.15);
}

TEST(FittedLoss, EmptyOutsideTheModelsRange) {
  const FittedLossModel& n87 = *FindFittedLossModel("n87");
  const FittedLossValidity& v = n87.validity;
  struct Case {
    const char* what;
    double f, b, rising, falling, h, t;
  };
  const Case cases[] = {
      {"frequency above", v.maxFreqHz * 1.01, 0.1, 0.5, 0.5, 0.0, 50.0},
      {"frequency below", v.minFreqHz * 0.99, 0.1, 0.5, 0.5, 0.0, 50.0},
      {"flux above", 100e3, v.maxFluxAmplitudeT * 1.01, 0.5, 0.5, 0.0, 50.0},
      {"zero flux", 100e3, 0.0, 0.5, 0.5, 0.0, 50.0},
      {"hot", 100e3, 0.1, 0.5, 0.5, 0.0, v.maxTemperatureC + 1.0},
      {"cold", 100e3, 0.1, 0.5, 0.5, 0.0, v.minTemperatureC - 1.0},
      {"DC bias", 100e3, 0.1, 0.5, 0.5, -(v.maxDcBiasAPerM + 1.0), 50.0},
      {"short rise", 100e3, 0.1, 0.01, 0.99, 0.0, 50.0},
      {"shares over 1", 100e3, 0.1, 0.6, 0.6, 0.0, 50.0},
      {"NaN", std::nan(""), 0.1, 0.5, 0.5, 0.0, 50.0},
      {"NaN temperature", 100e3, 0.1, 0.5, 0.5, 0.0, std::nan("")},
      {"infinite flux", 100e3, HUGE_VAL, 0.5, 0.5, 0.0, 50.0},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FittedLossDensityTriangle(n87, c.f, c.b, c.rising, c.falling, c.h, c.t)) << c.what;
  }
  EXPECT_FALSE(FittedLossDensitySine(n87, 100e3, v.maxFluxAmplitudeT * 1.01, 0.0, 50.0));
  const FluxSegment open[] = {{0.2, 0.5}, {-0.1, 0.5}};  // does not return to its start
  EXPECT_FALSE(FittedLossDensity(n87, 100e3, open, 2, 0.0, 50.0));
  EXPECT_FALSE(FittedLossDensity(n87, 100e3, nullptr, 0, 0.0, 50.0));
  // Inside, a DC bias of either sign counts by its size.
  EXPECT_EQ(FittedLossDensityTriangle(n87, 100e3, 0.1, 0.5, 0.5, 20.0, 50.0),
            FittedLossDensityTriangle(n87, 100e3, 0.1, 0.5, 0.5, -20.0, 50.0));
}

TEST(FittedLoss, ModelsFoundByNameIgnoringCase) {
  for (const char* name : {"N87", "N27", "N49", "N30", "3C90", "3C94", "3F4", "3c94", "n49"}) {
    EXPECT_NE(FindFittedLossModel(name), nullptr) << name;
  }
  for (const char* name : {"PC40", "", "N8", "N870", "3C9"}) EXPECT_EQ(FindFittedLossModel(name), nullptr) << name;
}

}  // namespace
}  // namespace quandel
