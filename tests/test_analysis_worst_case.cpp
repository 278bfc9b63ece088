// Saturation data and the worst case over supply, AL tolerance and temperature: the corner figures of
// models.md's worked example and the binding corner of a boost and a buck design.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/saturation.h"
#include "analysis/worst_case.h"
#include "tests/analysis_designs.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AnalysisSaturation, FluxDensityOverTemperature) {
  // Makers' figures at 25 / 100 degC, a straight line between, held below 25, extended above 100 and not
  // below zero: N87 at 175 degC = 0.49 - 0.1 x 150 / 75 = 0.29 T.
  const struct {
    Material material;
    double temperatureC, fluxT;
    bool extrapolated;
  } kCases[] = {
      {Material::kN87, 25, 0.490, false},  {Material::kN87, 100, 0.390, false}, {Material::kN87, 62.5, 0.440, false},
      {Material::kN87, -40, 0.490, false}, {Material::kN87, 175, 0.290, true},  {Material::kN87, 500, 0.0, true},
      {Material::kN27, 25, 0.500, false},  {Material::kN27, 100, 0.410, false}, {Material::kN27, 40, 0.482, false},
      {Material::kPC40, 25, 0.510, false}, {Material::kPC40, 100, 0.390, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.material) << " at " << c.temperatureC);
    const std::optional<SaturationFlux> flux = SaturationFluxAt(c.material, c.temperatureC);
    ASSERT_TRUE(flux);
    EXPECT_NEAR(flux->fluxT, c.fluxT, 1e-12);
    EXPECT_EQ(flux->extrapolated, c.extrapolated);
  }
  EXPECT_DOUBLE_EQ(SaturationFluxAt(Material::kN87, 100)->fluxT, 0.390);  // the maker's figure exactly
  EXPECT_TRUE(SaturationDataOf(Material::kN87).confirmed);
  EXPECT_TRUE(SaturationDataOf(Material::kN27).confirmed);
  EXPECT_FALSE(SaturationDataOf(Material::kPC40).confirmed);
  EXPECT_FALSE(SaturationFluxAt(Material::kRussian, 25));
  EXPECT_FALSE(SaturationFluxAt(Material::kUnknown, 25));
  EXPECT_FALSE(SaturationFluxAt(Material::kN87, kNaN));
}

WorstCaseInput WorstCaseOf(const AnalysisInput& in, double hotC = 100) {
  WorstCaseInput w;
  w.converter.topology = in.topology;
  w.converter.voutV = in.voutV;
  w.converter.ioutA = in.ioutA;
  w.converter.freqKHz = in.freqKHz;
  w.converter.vdiodeV = in.vdiodeV;
  w.converter.switchModel = in.switchModel;
  w.converter.rdsOhm = in.rdsOhm;
  w.converter.usatV = in.usatV;
  w.supplies = {{SupplyCorner::kVinMin, {in.vinMinV, in.atVinMin.dutyCycle, in.atVinMin.inputCurrentA, in.atVinMin.switchDropV}},
                {SupplyCorner::kVinMax, {in.vinMaxV, in.atVinMax.dutyCycle, in.atVinMax.inputCurrentA, in.atVinMax.switchDropV}}};
  w.inductanceUH = in.inductanceUH;
  w.alNH = in.alNH;
  w.tolerancePercent = 10;
  w.turns = in.turns;
  w.aeMm2 = in.aeMm2;
  w.fluxLimitT = in.fluxLimitT;
  w.material = in.material;
  w.hotTemperatureC = hotC;
  return w;
}

const WorstCaseCell* Find(const WorstCase& w, SupplyCorner supply, InductanceCorner inductance, bool hot) {
  for (const WorstCaseCell& cell : w.cells)
    if (cell.supply == supply && cell.inductanceCorner == inductance && cell.hot == hot) return &cell;
  return nullptr;
}

TEST(AnalysisWorstCase, CornersOfTheDefaultDesign) {
  // models.md section 5, AL +-10 %: L 2.02 / 2.25 / 2.47 uH; at 10.8 V ripple 192.7 / 173.4 / 157.6 %,
  // Ipk 24.33 / 23.14 / 22.16 A, valley 0.45 / 1.65 / 2.62 A, Bpk 0.191 / 0.2015 / 0.212 T; at 14.4 V and
  // AL -10 % the ripple would be 203.5 %: DCM, Ipk 18.70 A, Bpk 0.147 T.
  const WorstCase w = AnalyzeWorstCase(WorstCaseOf(testing::DefaultDesign()));
  ASSERT_EQ(w.cells.size(), 12u);
  const struct {
    SupplyCorner supply;
    InductanceCorner inductance;
    ConductionMode mode;
    double inductanceUH, ripple, peak, valley, flux;
  } kCases[] = {
      {SupplyCorner::kVinMin, InductanceCorner::kLow, ConductionMode::kContinuous, 2.0223, 192.7, 24.33, 0.45, 0.191},
      {SupplyCorner::kVinMin, InductanceCorner::kNominal, ConductionMode::kContinuous, 2.247, 173.4, 23.14, 1.65, 0.2015},
      {SupplyCorner::kVinMin, InductanceCorner::kHigh, ConductionMode::kContinuous, 2.4717, 157.7, 22.16, 2.62, 0.212},
      {SupplyCorner::kVinMax, InductanceCorner::kLow, ConductionMode::kDiscontinuous, 2.0223, kNaN, 18.70, 0.0, 0.147},
  };
  for (const auto& c : kCases) {
    for (bool hot : {false, true}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.supply) << "/" << static_cast<int>(c.inductance) << (hot ? " hot" : ""));
      const WorstCaseCell* cell = Find(w, c.supply, c.inductance, hot);
      ASSERT_TRUE(cell && cell->point && cell->peakFluxT);
      EXPECT_EQ(cell->point->mode, c.mode);
      EXPECT_NEAR(cell->inductanceUH.value_or(0), c.inductanceUH, 1e-4);
      if (!std::isnan(c.ripple)) {
      EXPECT_NEAR(cell->point->ripplePercent, c.ripple, 0.1);
    }
      EXPECT_NEAR(cell->point->peakA, c.peak, 0.01);
      EXPECT_NEAR(cell->point->valleyA, c.valley, 0.01);
      EXPECT_NEAR(*cell->peakFluxT, c.flux, 0.0006);
      EXPECT_EQ(cell->temperatureC.value_or(0), hot ? 100 : 25);
    }
  }
  // Bsat of PC40: 0.51 T at 25 degC, 0.39 T hot; the AL +10 % corner uses 0.212 / (0.39 / 1.2) = 65 %.
  const WorstCaseCell* high = Find(w, SupplyCorner::kVinMin, InductanceCorner::kHigh, true);
  EXPECT_NEAR(*high->fluxToSaturationRatio, 0.2123 / 0.325, 0.001);
  EXPECT_FALSE(high->overSaturation);
  EXPECT_TRUE(high->overFluxLimit);  // 0.212 T against the 0.200 T loss limit
  // The highest peak current: the smallest AL at the lowest supply.
  ASSERT_TRUE(w.highestCurrentCell);
  EXPECT_EQ(w.cells[*w.highestCurrentCell].supply, SupplyCorner::kVinMin);
  EXPECT_EQ(w.cells[*w.highestCurrentCell].inductanceCorner, InductanceCorner::kLow);
}

TEST(AnalysisWorstCase, BindingCorner) {
  // Bpk = AL N Idc / Ae + Vt / (2 N Ae): the DC part grows with AL, so AL + tol binds. A boost's peak falls
  // as Vin rises (its Iin falls faster than its ripple grows): Vin min. A buck's Idc is Iout at both ends
  // and Vt = Vout (1 - Vout / Vin) T grows with Vin: Vin max (24 V: 0.2075 T, 36 V: 0.2142 T at AL +10 %).
  // The loss limit is the same at 25 degC and hot, Bsat is lower hot: the hot cell binds.
  // With N87 at 300 degC Bsat is extrapolated to 0.49 - 0.1 x 275 / 75 = 0.1233 T, 0.1028 T after the
  // margin: saturation binds the boost at 0.212 / 0.1028 = 2.07 times its limit.
  analysis::AnalysisInput saturating = testing::DefaultDesign();
  saturating.material = Material::kN87;
  analysis::AnalysisInput russian = testing::DefaultDesign();
  russian.material = Material::kRussian;
  const struct {
    const char* name;
    WorstCaseInput input;
    SupplyCorner supply;
    FluxCheck check;
    double flux, ratio;
  } kCases[] = {
      {"boost", WorstCaseOf(testing::DefaultDesign()), SupplyCorner::kVinMin, FluxCheck::kLossLimit, 0.2123, 0.2123 / 0.2},
      {"buck", WorstCaseOf(testing::BuckDesign()), SupplyCorner::kVinMax, FluxCheck::kLossLimit, 0.2142, 0.2142 / 0.2},
      {"boost, N87 at 300 degC", WorstCaseOf(saturating, 300), SupplyCorner::kVinMin, FluxCheck::kSaturation, 0.2123,
       0.2123 / (0.49 - 0.1 * 275 / 75) * 1.2},
      {"boost, Russian ferrite", WorstCaseOf(russian), SupplyCorner::kVinMin, FluxCheck::kLossLimit, 0.2123, 0.2123 / 0.2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const WorstCase w = AnalyzeWorstCase(c.input);
    ASSERT_TRUE(w.bindingCell);
    const WorstCaseCell& cell = w.cells[*w.bindingCell];
    EXPECT_EQ(cell.supply, c.supply);
    EXPECT_EQ(cell.inductanceCorner, InductanceCorner::kHigh);
    EXPECT_TRUE(cell.hot);
    EXPECT_EQ(w.bindingCheck, c.check);
    EXPECT_NEAR(*cell.peakFluxT, c.flux, 0.0002);
    const double ratio = c.check == FluxCheck::kSaturation ? *cell.fluxToSaturationRatio : *cell.fluxToLimitRatio;
    EXPECT_NEAR(ratio, c.ratio, 0.002);
  }
}

TEST(AnalysisWorstCase, LossLimitAllowsHalfAMillitesla) {
  // The main window warns only above the limit + 0.5 mT; the nominal corner at 10.8 V has 0.20151 T.
  for (const auto& [limit, over] : {std::pair{0.2011, false}, std::pair{0.2009, true}}) {
    SCOPED_TRACE(limit);
    WorstCaseInput input = WorstCaseOf(testing::DefaultDesign());
    input.tolerancePercent = 0;
    input.fluxLimitT = limit;
    const WorstCase w = AnalyzeWorstCase(input);
    EXPECT_EQ(Find(w, SupplyCorner::kVinMin, InductanceCorner::kNominal, false)->overFluxLimit, over);
  }
}

TEST(AnalysisWorstCase, NoBindingCornerWithoutAnyLimit) {
  analysis::AnalysisInput in = testing::DefaultDesign();
  in.material = Material::kUnknown;
  in.fluxLimitT = kNaN;
  const WorstCase w = AnalyzeWorstCase(WorstCaseOf(in));
  EXPECT_FALSE(w.bindingCell);
  EXPECT_EQ(w.bindingCheck, FluxCheck::kNone);
  for (const WorstCaseCell& cell : w.cells) {
    EXPECT_TRUE(cell.peakFluxT);
    EXPECT_FALSE(cell.saturationFluxT);
    EXPECT_FALSE(cell.fluxToLimitRatio);
  }
}

}  // namespace
}  // namespace quandel::analysis
