// The whole supply range and each point's core loss: the scan finds a boost's discontinuous middle that both
// ends miss, each end carries its own core loss from its own flux swing, and the loss of a ferrite with a
// fitted model is taken at the temperature the choke reaches with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/analysis.h"
#include "calc/fitted_loss.h"
#include "calc/materials.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"
#include "texts/analysis_texts.h"

namespace quandel::analysis {
namespace {

using testing::DefaultDesign;
using testing::WideRangeBoost;

void ExpectFinite(const AnalysisResult& r) {
  testing::VisitNumbers(r, [](const std::string& name, double value) {
    EXPECT_TRUE(std::isfinite(value)) << name;
  });
}

std::string AllNotes(const AnalysisResult& r) {
  std::string all;
  for (const Note& note : r.notes) all += texts::NoteText(note) + "\n";
  return all;
}

// Both ends run continuous, the middle does not. By hand (switch drop neglected, K = 2 L Iout f = 3.2829 V):
// DCM where sqrt(K V2) (Vout + Vd) < Vin V2, V2 = Vout + Vd - Vin: from 13.203 to 19.225 V; at 17 V
// D1 = sqrt(K 7.6) / 17 = 0.29383, D2 = D1 17 / 7.6 = 0.65724, ripple 200 % / (D1 + D2) = 210.29 %,
// Ipk = 17 V D1 10 us / 32.829 uH = 1.5215 A. (At AL - 10 % the same gives 222 %.)
TEST(AnalysisSupplyScan, WideRangeBoostIsDiscontinuousInTheMiddle) {
  const AnalysisResult r = Analyze(WideRangeBoost());
  const SupplyScan& scan = r.supplyScan;
  ASSERT_GE(scan.points.size(), static_cast<std::size_t>(kScanPoints));
  EXPECT_TRUE(scan.points.front().supplyEnd);
  EXPECT_TRUE(scan.points.back().supplyEnd);
  EXPECT_DOUBLE_EQ(scan.points.front().vinV, 12);
  EXPECT_DOUBLE_EQ(scan.points.back().vinV, 22);
  EXPECT_EQ(scan.points.front().operatingPoint->mode, ConductionMode::kContinuous);
  EXPECT_EQ(scan.points.back().operatingPoint->mode, ConductionMode::kContinuous);
  ASSERT_TRUE(scan.discontinuousFromV && scan.discontinuousToV);
  EXPECT_NEAR(*scan.discontinuousFromV, 13.203, 0.05);
  EXPECT_NEAR(*scan.discontinuousToV, 19.225, 0.05);
  for (std::size_t i = 1; i < scan.points.size(); ++i) EXPECT_LT(scan.points[i - 1].vinV, scan.points[i].vinV);
  const ScanPoint* at17 = nullptr;
  for (const ScanPoint& p : scan.points)
    if (std::fabs(p.vinV - 17) < 1e-9) at17 = &p;
  ASSERT_NE(at17, nullptr);  // 12 + 4 x 10 / 8
  ASSERT_TRUE(at17->operatingPoint);
  EXPECT_EQ(at17->operatingPoint->mode, ConductionMode::kDiscontinuous);
  EXPECT_NEAR(at17->operatingPoint->ripplePercent, 210.29, 0.2);
  EXPECT_NEAR(at17->operatingPoint->peakA, 1.5215, 0.002);
  EXPECT_NEAR(*at17->peakFluxT, 32.829 * 1.5215 / 5 / 64, 0.0002);
  ASSERT_TRUE(scan.highestRipple);
  EXPECT_FALSE(scan.points[*scan.highestRipple].supplyEnd);
  EXPECT_NE(AllNotes(r).find("прерывистый от 13.2 до 19.2 В"), std::string::npos) << AllNotes(r);
  ExpectFinite(r);
}

// Each end its own core loss. The default design's material (PC40) has no fitted model: the table is read
// at each end's own flux amplitude. The end with the larger swing (Vin min: 21.49 A against 16.98 A) gives
// the main calculation's 0.249 W; the other end its own 0.137 W. The wide-range boost's light end (22 V,
// swing 0.073 T against 0.192 T) loses about 11 times less than its heavy end; the shared figure was 0.206 W.
TEST(AnalysisSupplyScan, EachEndItsOwnCoreLoss) {
  const struct Case {
    const char* name;
    AnalysisInput input;
    CoreLossModel model;
    double endRatio;  // Vin min's loss over Vin max's, at least
  } cases[] = {{"PC40 default", DefaultDesign(), CoreLossModel::kTable, 1.7},
               {"N87 wide range", WideRangeBoost(), CoreLossModel::kFitted, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisResult r = Analyze(c.input);
    for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
      ASSERT_TRUE(end->coreLoss && end->operatingPoint);
      EXPECT_EQ(end->coreLoss->model, c.model);
      // The hand figure: the swing from L dI / (N Ae), the table at half of it, x Ve.
      const OperatingPoint& p = *end->operatingPoint;
      const double swingT = c.input.inductanceUH * p.swingA / c.input.turns / c.input.aeMm2;
      const double tableW = LossDensity(c.input.material, c.input.freqKHz, swingT / 2) * c.input.veCm3 / 1000;
      EXPECT_NEAR(*end->coreLoss->tableLossW, tableW, 1e-12);
      if (c.model == CoreLossModel::kTable) {
        EXPECT_DOUBLE_EQ(*end->coreLossW, tableW);
        EXPECT_NE(AllNotes(r).find("не по измерениям"), std::string::npos);
      } else {
        // The iGSE of the triangle rising for D T, at the temperature the end reaches, with the ferrite's
        // field Bdc / (mu0 mu).
        const double dcField = c.input.inductanceUH * p.meanA / c.input.turns / c.input.aeMm2 /
                               (4e-7 * 3.141592653589793 * c.input.permeability);
        const double density = *FittedLossDensityTriangle(*FindFittedLossModel("N87"), 1e5, swingT / 2,
                                                          p.riseTimeUs / p.periodUs, p.fallTimeUs / p.periodUs,
                                                          dcField, *end->temperatureC);
        EXPECT_NEAR(*end->coreLossW, density * c.input.veCm3 * 1e-6, 1e-9);
        EXPECT_DOUBLE_EQ(*end->coreLoss->modelTemperatureC, *end->temperatureC);
      }
    }
    EXPECT_GT(*r.atVinMin.coreLossW, c.endRatio * *r.atVinMax.coreLossW);
  }
  const AnalysisResult def = Analyze(DefaultDesign());
  EXPECT_NEAR(*def.atVinMin.coreLossW, 0.249, 0.0005);  // the main calculation's, at the larger swing
  EXPECT_LT(*def.atVinMax.coreLossW, 0.249 * 0.75);
}

// The temperature and the loss settle together: T = Ta + Rth (Pcore(T) + Pcu(T)) at each end and inside.
TEST(AnalysisSupplyScan, CoreLossAtTheTemperatureItReaches) {
  const AnalysisInput in = WideRangeBoost();
  for (double ambient : {-40.0, 25.0, 60.0}) {
    AnalysisOptions o;
    o.ambientC = ambient;
    const AnalysisResult r = Analyze(in, o);
    for (const SupplyEndResult* end : {&r.atVinMin, &r.atVinMax}) {
      ASSERT_TRUE(end->temperatureC && end->totalLossW);
      EXPECT_NEAR(*end->temperatureC, ambient + *r.thermalResistanceKPerW * *end->totalLossW, 0.01);
    }
    // Inside: the core loss at the point's own temperature, the copper between the ends'.
    for (const ScanPoint& p : r.supplyScan.points) {
      ASSERT_TRUE(p.temperatureC && p.coreLoss);
      if (p.supplyEnd) continue;
      const double share = (p.vinV - 12) / 10;
      const double copper = *r.atVinMin.copperLossW + (*r.atVinMax.copperLossW - *r.atVinMin.copperLossW) * share;
      EXPECT_NEAR(*p.temperatureC, ambient + *r.thermalResistanceKPerW * (p.coreLoss->lossW + copper), 0.01);
    }
  }
}

// N87 loses least near 90 ... 100 degC (TDK's curves): the analysis, iterating, finds the loss of the same
// flux least when the core runs there.
TEST(AnalysisSupplyScan, N87CoreLossLeastNearNinetyToHundredDegrees) {
  const AnalysisInput in = WideRangeBoost();
  double bestLoss = 1e9, bestTemperature = 0;
  for (double ambient = 0; ambient <= 115; ambient += 1) {
    AnalysisOptions o;
    o.ambientC = ambient;
    o.maxTemperatureC = 200;
    const AnalysisResult r = Analyze(in, o);
    ASSERT_TRUE(r.atVinMin.coreLossW && r.atVinMin.temperatureC);
    if (*r.atVinMin.coreLossW < bestLoss) {
      bestLoss = *r.atVinMin.coreLossW;
      bestTemperature = *r.atVinMin.temperatureC;
    }
  }
  EXPECT_GE(bestTemperature, 88.0);
  EXPECT_LE(bestTemperature, 100.0);
}

// Above the fitted model's measured temperatures the loss is taken at the edge, and a note says so; the
// figures stay finite.
TEST(AnalysisSupplyScan, TemperatureBeyondTheMeasurementsIsNoted) {
  AnalysisOptions o;
  o.ambientC = 150;
  o.maxTemperatureC = 200;
  const AnalysisResult r = Analyze(WideRangeBoost(), o);
  ASSERT_TRUE(r.atVinMin.coreLoss);
  EXPECT_TRUE(r.atVinMin.coreLoss->temperatureClamped);
  EXPECT_DOUBLE_EQ(*r.atVinMin.coreLoss->modelTemperatureC, FindFittedLossModel("N87")->validity.maxTemperatureC);
  EXPECT_NE(AllNotes(r).find("вне диапазона измерений модели"), std::string::npos) << AllNotes(r);
  ExpectFinite(r);
}

TEST(AnalysisSupplyScan, ABucksSwitchCarriesTheChokeCurrentAtEveryPoint) {
  // 5 ... 8 V to 3.3 V, 10 A, Rds 0.05 Ohm, continuous: while on, the switch carries about Iout, so its drop
  // is Rds x Iout = 0.50 V at every point of the range, not Rds x the input current that falls with Vin.
  Converter c;
  c.topology = Topology::kStepDown;
  c.voutV = 3.3;
  c.ioutA = 10;
  c.freqKHz = 200;
  c.vdiodeV = 0.4;
  c.switchModel = SwitchModel::kChannelResistance;
  c.rdsOhm = 0.05;
  const SupplyPoint lo = AnalysisSupplyPoint(c, ContinuousSupplyPointAt(c, 5));
  const SupplyPoint hi = AnalysisSupplyPoint(c, ContinuousSupplyPointAt(c, 8));
  const SupplyScan scan = ScanSupplyRange(c, lo, hi, 10, 10, 50);
  ASSERT_GE(scan.points.size(), static_cast<std::size_t>(kScanPoints));
  for (const ScanPoint& point : scan.points) {
    SCOPED_TRACE(point.vinV);
    ASSERT_TRUE(point.operatingPoint);
    EXPECT_EQ(point.operatingPoint->mode, ConductionMode::kContinuous);
    EXPECT_NEAR(point.operatingPoint->switchDropV, 0.50, 1e-9);
  }
}

}  // namespace
}  // namespace quandel::analysis
