// The inductor current at one supply voltage and inductance: the main calculation's duty-cycle step, CCM
// figures of the default design, DCM duty cycles from volt-second and charge balance, the boundary, and
// the waveform's breakpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/operating_point.h"
#include "analysis/waveform.h"
#include "calc/calculation.h"
#include "calc/number_text.h"
#include "tests/continuous_supply_point.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Converter Boost(double ioutA = 6.8, SwitchModel model = SwitchModel::kChannelResistance) {
  Converter c;
  c.topology = Topology::kStepUp;
  c.voutV = 19;
  c.ioutA = ioutA;
  c.freqKHz = 100;
  c.vdiodeV = 0.6;
  c.switchModel = model;
  c.rdsOhm = 0.008;
  c.usatV = 0.5;
  return c;
}

Converter Buck(double ioutA = 5, SwitchModel model = SwitchModel::kSaturationVoltage) {
  Converter c;
  c.topology = Topology::kStepDown;
  c.voutV = 12;
  c.ioutA = ioutA;
  c.freqKHz = 100;
  c.vdiodeV = 0.6;
  c.switchModel = model;
  c.rdsOhm = 0.05;
  c.usatV = 1;
  return c;
}

TEST(AnalysisOperatingPoint, BuckSwitchDropFromTheSwitchCurrent) {
  // The analysis's own supply point: a buck's switch carries the inductor current while on (Iout on average),
  // so Vsw = Rds Iout and D = (Vout + Vd) / (Vin + Vd - Vsw), Iin = D Iout. The main calculation's Vsw = Rds Iin
  // stays as it is for the main window.
  // 5 V -> 3.3 V, 10 A, Rds 0.05 Ohm, Vd 0.5 V: Vsw = 0.50 V, D = 3.8 / 5.0 = 0.7600, Iin = 7.600 A. The main
  // calculation's fixed point: D (5.5 - 0.5 D) = 3.8, D = 5.5 - sqrt(22.65) = 0.7408, Vsw = 0.370 V.
  Converter small = Buck(10, SwitchModel::kChannelResistance);
  small.voutV = 3.3;
  small.vdiodeV = 0.5;
  // The default boost (Iin 12.392 A at 10.8 V) and a buck on Usat keep the main calculation's point.
  const struct {
    const char* name;
    Converter converter;
    double vin;
    double mainDrop, drop, duty, input;
  } kCases[] = {
      {"buck 5 V -> 3.3 V 10 A, Rds 0.05", small, 5.0, 0.3704, 0.50, 0.7600, 7.600},
      {"buck 36 V -> 12 V 5 A, Rds 0.05: 0.25 V, D = 12.6 / 36.35", Buck(5, SwitchModel::kChannelResistance), 36.0,
       0.0863, 0.25, 0.346630, 1.733150},
      {"boost: the switch carries Iin", Boost(), 10.8, 0.0991, 0.0991, 0.4513, 12.392},
      {"buck on Usat 1 V", Buck(5), 36.0, 1.0, 1.0, 12.6 / 35.6, 5 * 12.6 / 35.6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const SupplyPoint main = ContinuousSupplyPoint(c.converter, c.vin);
    EXPECT_NEAR(main.switchDropV, c.mainDrop, 5e-4);
    const SupplyPoint own = AnalysisSupplyPoint(c.converter, main);
    EXPECT_EQ(own.vinV, c.vin);
    EXPECT_NEAR(own.switchDropV, c.drop, 5e-4);
    EXPECT_NEAR(own.dutyCycle, c.duty, 5e-5);
    EXPECT_NEAR(own.inputCurrentA, c.input, 5e-4);
  }
  // Its volt-seconds give the CCM current: dI = D (Vin - Vsw - Vout) T / L = 0.76 x 1.2 x 10 / 5 = 1.824 A.
  const std::optional<OperatingPoint> p =
      SolveOperatingPoint(small, AnalysisSupplyPoint(small, ContinuousSupplyPoint(small, 5.0)), 5.0);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->swingA, 1.824, 1e-9);
  EXPECT_NEAR(p->switchDropV, 0.5, 1e-12);
}

TEST(AnalysisOperatingPoint, DutyCycleStepIsTheCalculations) {
  // The main calculation's printed duty cycles and input currents at both ends, for the default boost
  // (Rds 0.008 Ohm) and the worked buck (Usat 1 V).
  const struct {
    const char* name;
    Converter converter;
    int topology, model;  // the sheet's radio groups
    const char *vinMin, *vinMax, *vout, *iout;
  } kCases[] = {
      {"boost", Boost(), quandel::kStepUp, quandel::kByChannelResistance, "10.8", "14.4", "19", "6.8"},
      {"buck", Buck(), quandel::kStepDown, quandel::kBySaturationVoltage, "24", "36", "12", "5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DesignSheet sheet;
    sheet.m_nTopology = c.topology;
    sheet.m_nSwitchModel = c.model;
    sheet.m_strVinMin = c.vinMin;
    sheet.m_strVinMax = c.vinMax;
    sheet.m_strVout = c.vout;
    sheet.m_strIout = c.iout;
    sheet.m_strUsat = "1";
    sheet.m_strRds = "0,008";
    sheet.m_strVdiode = "0,6";
    sheet.m_strFreq = "100";
    sheet.m_strAe = "80";
    sheet.m_strAn = "50";
    sheet.m_strLe = "50";
    sheet.m_strVe = "4";
    sheet.m_strMu = "1800";
    sheet.m_strMaterial = "PC40";
    sheet.m_strGap = "0,6";
    ASSERT_EQ(RunCalculation(sheet).end, CalculationEnd::kCompleted);
    const SupplyPoint lo = ContinuousSupplyPoint(c.converter, ParseField(sheet.m_strVinMin));
    const SupplyPoint hi = ContinuousSupplyPoint(c.converter, ParseField(sheet.m_strVinMax));
    EXPECT_EQ(FormatFixed(lo.dutyCycle, 4), sheet.m_strDutyLo);
    EXPECT_EQ(FormatFixed(hi.dutyCycle, 4), sheet.m_strDutyHi);
    EXPECT_EQ(FormatFixed(lo.inputCurrentA, 3), sheet.m_strIinLo);
    EXPECT_EQ(FormatFixed(hi.inputCurrentA, 3), sheet.m_strIinHi);
  }
}

TEST(AnalysisOperatingPoint, ContinuousCurrentOfTheDefaultDesign) {
  // models.md baseline: Vt 48.29 / 38.15 V us, swing 21.49 / 16.98 A, valley 1.65 / 0.78 A,
  // Irms 13.86 / 10.48 A, AC RMS 6.20 / 4.90 A; slopes 4.762 / 3.916 A/us at Vin min (rise / fall).
  const Converter c = Boost();
  const struct {
    double vin, swing, valley, peak, rms, acRms, ripple, rise, riseSlope, fallSlope;
  } kCases[] = {
      {10.8, 21.49, 1.65, 23.14, 13.86, 6.20, 173.4, 4.513, 4.762, 3.916},
      {14.4, 16.98, 0.78, 17.76, 10.48, 4.90, 183.2, 2.663, 6.376, 2.314},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.vin);
    const std::optional<OperatingPoint> p = SolveOperatingPoint(c, ContinuousSupplyPoint(c, k.vin), 2.247);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mode, ConductionMode::kContinuous);
    EXPECT_NEAR(p->swingA, k.swing, 0.005);
    EXPECT_NEAR(p->valleyA, k.valley, 0.005);
    EXPECT_NEAR(p->peakA, k.peak, 0.005);
    EXPECT_NEAR(p->rmsA, k.rms, 0.005);
    EXPECT_NEAR(p->acRmsA, k.acRms, 0.005);
    EXPECT_NEAR(p->ripplePercent, k.ripple, 0.05);
    EXPECT_NEAR(p->riseTimeUs, k.rise, 0.0005);
    EXPECT_NEAR(p->riseSlopeAPerUs, k.riseSlope, 0.0005);
    EXPECT_NEAR(p->fallSlopeAPerUs, k.fallSlope, 0.0005);
    EXPECT_DOUBLE_EQ(p->periodUs, 10);
  }
}

TEST(AnalysisOperatingPoint, DiscontinuousDutyCyclesBalanceVoltSecondsAndCharge) {
  const struct {
    const char* name;
    Converter converter;
    double vin, inductanceUH;
  } kCases[] = {
      {"boost 2 A, Rds", Boost(2), 10.8, 2.247},         {"boost 2 A, Usat", Boost(2, SwitchModel::kSaturationVoltage), 10.8, 2.247},
      {"boost 0.5 A at 14.4 V", Boost(0.5), 14.4, 2.247}, {"boost 6.8 A, L -10 %", Boost(), 14.4, 2.0223},
      {"buck 0.5 A, Usat", Buck(0.5), 36, 58.025},        {"buck 0.2 A, Rds", Buck(0.2, SwitchModel::kChannelResistance), 24, 20},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    const Converter& c = k.converter;
    const std::optional<OperatingPoint> p = SolveOperatingPoint(c, ContinuousSupplyPoint(c, k.vin), k.inductanceUH);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->mode, ConductionMode::kDiscontinuous);
    const bool boost = c.topology == Topology::kStepUp;
    const double d1 = p->riseTimeUs / p->periodUs, d2 = p->fallTimeUs / p->periodUs;
    EXPECT_LT(d1 + d2, 1);
    // Volt-seconds: the on-voltage for D1 T balances the off-voltage for D2 T.
    const double v1 = boost ? k.vin - p->switchDropV : k.vin - p->switchDropV - c.voutV;
    const double v2 = boost ? c.voutV + c.vdiodeV - k.vin : c.voutV + c.vdiodeV;
    EXPECT_NEAR(v1 * d1, v2 * d2, 1e-9 * v1);
    EXPECT_NEAR(p->peakA, v1 * p->riseTimeUs / k.inductanceUH, 1e-9 * p->peakA);
    // Charge: the load's current is the diode's mean current (boost) or the inductor's (buck).
    const double delivered = boost ? p->peakA * d2 / 2 : p->peakA * (d1 + d2) / 2;
    EXPECT_NEAR(delivered, c.ioutA, 1e-9 * c.ioutA);
    // The input current is the switch's mean current over the period. The drop is Rds times the current the
    // switch carries while on: a buck's rises from 0 to Ipk (the boost's, as the main calculation has it, Iin).
    const double input = boost ? p->peakA * (d1 + d2) / 2 : p->peakA * d1 / 2;
    EXPECT_NEAR(p->inputCurrentA, input, 1e-9 * input);
    const double switchCurrent = boost ? input : p->peakA / 2;
    const double drop = c.switchModel == SwitchModel::kChannelResistance ? c.rdsOhm * switchCurrent : c.usatV;
    EXPECT_NEAR(p->switchDropV, drop, 1e-9);
    EXPECT_NEAR(p->rmsA, p->peakA * std::sqrt((d1 + d2) / 3), 1e-9 * p->peakA);
  }
}

TEST(AnalysisOperatingPoint, DiscontinuousExampleOfModels) {
  // models.md section 6: the default design at Iout 2 A, Vin min: D1 0.261, D2 0.320, Ipk 12.52 A,
  // Iin 3.63 A, Irms 5.51 A.
  const Converter c = Boost(2);
  const std::optional<OperatingPoint> p = SolveOperatingPoint(c, ContinuousSupplyPoint(c, 10.8), 2.247);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->mode, ConductionMode::kDiscontinuous);
  EXPECT_NEAR(p->riseTimeUs / p->periodUs, 0.261, 0.0005);
  EXPECT_NEAR(p->fallTimeUs / p->periodUs, 0.320, 0.0005);
  EXPECT_NEAR(p->peakA, 12.52, 0.005);
  EXPECT_NEAR(p->inputCurrentA, 3.63, 0.005);
  EXPECT_NEAR(p->meanA, 3.63, 0.005);
  EXPECT_NEAR(p->rmsA, 5.51, 0.005);
  EXPECT_EQ(p->valleyA, 0);
}

TEST(AnalysisOperatingPoint, BoundaryBetweenTheModes) {
  // Boost, Usat 0.5 V at 10.8 V: D = 8.8 / 19.1 = 0.460733, Iin = 6.8 / (1 - D) = 12.609709 A,
  // Vt = D 10.3 x 10 = 47.455497 V us; the critical inductance Vt / (2 Iin) = 1.881694 uH gives 200 %.
  const Converter c = Boost(6.8, SwitchModel::kSaturationVoltage);
  const SupplyPoint s = ContinuousSupplyPoint(c, 10.8);
  const double critical = 47.455497 / (2 * 12.609709);
  const std::optional<OperatingPoint> at = SolveOperatingPoint(c, s, critical);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->mode, ConductionMode::kBoundary);
  EXPECT_NEAR(at->ripplePercent, 200, 1e-3);
  EXPECT_NEAR(at->valleyA, 0, 1e-5);
  // Just above: CCM; just below: DCM, whose peak joins the CCM peak (2 Iin) continuously.
  const std::optional<OperatingPoint> above = SolveOperatingPoint(c, s, critical * 1.01);
  const std::optional<OperatingPoint> below = SolveOperatingPoint(c, s, critical * 0.99);
  ASSERT_TRUE(above && below);
  EXPECT_EQ(above->mode, ConductionMode::kContinuous);
  EXPECT_EQ(below->mode, ConductionMode::kDiscontinuous);
  EXPECT_NEAR(below->peakA, 2 * 12.609709, 0.01 * 2 * 12.609709);
  EXPECT_NEAR(below->riseTimeUs + below->fallTimeUs, 10, 0.1);
}

TEST(AnalysisOperatingPoint, NothingForAnImpossiblePoint) {
  const Converter boost = Boost();
  const SupplyPoint good = ContinuousSupplyPoint(boost, 10.8);
  SupplyPoint fullDuty = good;
  fullDuty.dutyCycle = 1;
  SupplyPoint noDuty = good;
  noDuty.dutyCycle = 0;
  SupplyPoint nanVin = good;
  nanVin.vinV = kNaN;
  Converter noFrequency = boost;
  noFrequency.freqKHz = 0;
  Converter buck = Buck(0.1);
  SupplyPoint belowOutput = ContinuousSupplyPoint(buck, 24);
  belowOutput.vinV = 11;  // a DCM buck whose supply is under its output
  const struct {
    const char* name;
    Converter converter;
    SupplyPoint supply;
    double inductanceUH;
  } kCases[] = {
      {"no inductance", boost, good, 0},          {"negative inductance", boost, good, -2},
      {"NaN inductance", boost, good, kNaN},      {"full duty cycle", boost, fullDuty, 2.247},
      {"no duty cycle", boost, noDuty, 2.247},    {"NaN supply", boost, nanVin, 2.247},
      {"no frequency", noFrequency, good, 2.247}, {"buck supply below output", buck, belowOutput, 1},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_FALSE(SolveOperatingPoint(k.converter, k.supply, k.inductanceUH));
  }
}

TEST(AnalysisWaveform, BreakpointsAndFluxAtBothModes) {
  // CCM, default design at Vin min: 1.65 A at 0, 23.14 A at 4.513 us, 1.65 A at 10 us; B = L i / (N Ae):
  // 2.247 x 23.137 / 3 / 86 = 0.2015 T at the peak (models.md).
  const Converter c = Boost();
  const std::optional<OperatingPoint> ccm = SolveOperatingPoint(c, ContinuousSupplyPoint(c, 10.8), 2.247);
  ASSERT_TRUE(ccm);
  const Waveform w = WaveformOf(*ccm, 3, 86);
  ASSERT_EQ(w.points.size(), 3u);
  EXPECT_EQ(w.points[0].timeUs, 0);
  EXPECT_NEAR(w.points[0].currentA, 1.65, 0.005);
  EXPECT_NEAR(w.points[1].timeUs, 4.513, 0.0005);
  EXPECT_NEAR(w.points[1].currentA, 23.14, 0.005);
  EXPECT_NEAR(*w.points[1].fluxT, 0.2015, 0.00005);
  EXPECT_EQ(w.points[2].timeUs, 10);
  EXPECT_EQ(w.points[2].currentA, w.points[0].currentA);

  // DCM (Iout 2 A): zero, the peak at D1 T, zero at (D1 + D2) T, zero at T. Its mean over the period is
  // the input current, its RMS the operating point's (trapezoid sums of the straight pieces).
  const Converter light = Boost(2);
  const std::optional<OperatingPoint> dcm = SolveOperatingPoint(light, ContinuousSupplyPoint(light, 10.8), 2.247);
  ASSERT_TRUE(dcm);
  const Waveform d = WaveformOf(*dcm, 3, 86);
  ASSERT_EQ(d.points.size(), 4u);
  EXPECT_EQ(d.mode, ConductionMode::kDiscontinuous);
  double charge = 0, squares = 0;
  for (std::size_t k = 1; k < d.points.size(); ++k) {
    const double dt = d.points[k].timeUs - d.points[k - 1].timeUs;
    const double a = d.points[k - 1].currentA, b = d.points[k].currentA;
    charge += (a + b) / 2 * dt;
    squares += (a * a + a * b + b * b) / 3 * dt;
  }
  EXPECT_NEAR(charge / d.periodUs, dcm->inputCurrentA, 1e-9);
  EXPECT_NEAR(std::sqrt(squares / d.periodUs), dcm->rmsA, 1e-9);
  EXPECT_EQ(d.points[3].currentA, 0);
  EXPECT_EQ(*d.points[3].fluxT, 0);

  // No turns: the current without a flux.
  const Waveform bare = WaveformOf(*ccm, 0, 86);
  EXPECT_FALSE(bare.points[1].fluxT);
}

}  // namespace
}  // namespace quandel::analysis
