// Designs for the analysis tests, as the main calculation leaves them (its duty cycles, input currents,
// switch drops, inductance, turns, strands, flux limit and core loss).
#pragma once

#include <utility>

#include "analysis/analysis.h"
#include "calc/design_results.h"
#include "tests/continuous_supply_point.h"

namespace quandel::testing {

// Both supply ends of `in` as the main calculation leaves them: its duty-cycle step (ContinuousSupplyPoint)
// for the converter `in` describes.
inline void SetSupplyEnds(analysis::AnalysisInput& in) {
  using namespace analysis;
  const Converter converter = ConverterOf(in);
  for (auto [vin, end] : {std::pair{in.vinMinV, &in.atVinMin}, std::pair{in.vinMaxV, &in.atVinMax}}) {
    const SupplyPoint s = ContinuousSupplyPoint(converter, vin);
    *end = SupplyEndInput{s.dutyCycle, s.inputCurrentA, s.switchDropV, kNotKnown};
  }
}

// The default design on the shipped catalogue: boost 10.8 ... 14.4 V to 19 V 6.8 A at 100 kHz, Rds(on)
// 8 mOhm, diode 0.6 V, EI 28 PC40 (Ae 86, An 57.82, le 48.3, Ve 4.15), gap 0.5 mm -> AL 249.7 nH, 3 turns,
// L 2.247 uH, 9 strands of 0.63 mm, flux limit 0.200 T, core loss 0.249 W, Lmin 2.0582 uH (it prints 2.058);
// PC40's permeability 2300 is the catalogue's, so the set has no residual gap. The duty cycles, input
// currents and switch drops are the calculation's own (ContinuousSupplyPoint reproduces its step; it prints
// 0.4513 / 0.2663 and 12.392 / 9.268 A).
inline analysis::AnalysisInput DefaultDesign() {
  using namespace analysis;
  AnalysisInput in;
  in.topology = Topology::kStepUp;
  in.vinMinV = 10.8;
  in.vinMaxV = 14.4;
  in.voutV = 19;
  in.ioutA = 6.8;
  in.freqKHz = 100;
  in.switchModel = SwitchModel::kChannelResistance;
  in.rdsOhm = 0.008;
  in.usatV = 0.099;
  in.vdiodeV = 0.6;
  in.wireDiameterMm = 0.63;
  in.strands = 9;
  in.turns = 3;
  in.inductanceUH = 2.247;
  in.alNH = 249.7;
  in.aeMm2 = 86;
  in.anMm2 = 57.82;
  in.leMm = 48.3;
  in.veCm3 = 4.15;
  in.gapMm = 0.5;
  in.material = Material::kPC40;
  in.permeability = 2300;
  in.residualGapMm = 0;
  in.fluxLimitT = 0.200;
  in.coreLossW = 0.249;
  in.minimumInductanceUH = 2.0582;
  SetSupplyEnds(in);
  return in;
}

// The default design with the EI 28 shape of TDK's catalogue: centre leg 7.2 x 10.6 mm, and (assumed) a
// bobbin of tube wall 0.7 mm and winding height 10.65 mm.
inline analysis::AnalysisInput DefaultDesignWithShape() {
  analysis::AnalysisInput in = DefaultDesign();
  in.centreLegWidthMm = 7.2;
  in.centreLegDepthMm = 10.6;
  in.tubeWallMm = 0.7;
  in.windingHeightMm = 10.65;
  return in;
}

// The calculation's worked buck: 24 ... 36 V to 12 V 5 A, 100 kHz, saturation voltage 1 V, diode 0.6 V,
// ripple 30 %, gap 1.0 mm on Ae 80, An 50, le 50, Ve 4, PC40 -> AL 131.6 nH, 21 turns, L 58.025 uH,
// 3 strands of 0.63 mm, D 0.5339 / 0.3539, Iin 2.669 / 1.770 A, Bpk 0.197 T, limit 0.200 T, core loss 0.008 W.
inline analysis::AnalysisInput BuckDesign() {
  using namespace analysis;
  AnalysisInput in;
  in.topology = Topology::kStepDown;
  in.vinMinV = 24;
  in.vinMaxV = 36;
  in.voutV = 12;
  in.ioutA = 5;
  in.freqKHz = 100;
  in.switchModel = SwitchModel::kSaturationVoltage;
  in.usatV = 1;
  in.rdsOhm = 0.008;
  in.vdiodeV = 0.6;
  in.wireDiameterMm = 0.63;
  in.strands = 3;
  in.turns = 21;
  in.inductanceUH = 58.025;
  in.alNH = 131.6;
  in.aeMm2 = 80;
  in.anMm2 = 50;
  in.leMm = 50;
  in.veCm3 = 4;
  in.gapMm = 1.0;
  in.material = Material::kPC40;
  in.fluxLimitT = 0.200;
  in.coreLossW = 0.008;
  in.atVinMin = {0.5339, 2.669, 1.0};
  in.atVinMax = {0.3539, 1.770, 1.0};
  return in;
}

// The same default design as the window hands it to the calculation (PC40 is the fourth material row).
inline DesignInputs DefaultDesignInputs() {
  DesignInputs in;
  in.topology = Topology::kStepUp;
  in.switchModel = SwitchModel::kChannelResistance;
  in.vinMin = 10.8;
  in.vinMax = 14.4;
  in.vout = 19;
  in.iout = 6.8;
  in.ripplePercent = 200;
  in.freqKHz = 100;
  in.rdsOhm = 0.008;
  in.usatV = 0.099;
  in.vdiodeV = 0.6;
  in.currentDensity = 5;
  in.wireDiameterMm = 0.63;
  in.gapMm = 0.5;
  in.aeMm2 = 86;
  in.anMm2 = 57.82;
  in.leMm = 48.3;
  in.veCm3 = 4.15;
  in.mu = 2300;
  in.materialRows = 1u << 3;
  return in;
}

// A 12 ... 22 V to 24 V, 0.5 A boost at 100 kHz, 200 % ripple, on the catalogue's RM 8 N87 with a 0.038 mm
// gap, as the main calculation leaves it: Ae 64 mm2, An 39.56 mm2, le 38 mm, Ve 2.43 cm3, mu 1559,
// AL 1313.2 nH, 5 turns, L 32.829 uH, one strand of 0.63 mm, Rds 8 mOhm, diode 0.6 V; core loss 0.206 W.
inline analysis::AnalysisInput WideRangeBoost() {
  using namespace analysis;
  AnalysisInput in;
  in.topology = Topology::kStepUp;
  in.vinMinV = 12;
  in.vinMaxV = 22;
  in.voutV = 24;
  in.ioutA = 0.5;
  in.freqKHz = 100;
  in.switchModel = SwitchModel::kChannelResistance;
  in.rdsOhm = 0.008;
  in.usatV = 0.099;
  in.vdiodeV = 0.6;
  in.wireDiameterMm = 0.63;
  in.strands = 1;
  in.turns = 5;
  in.inductanceUH = 32.829;
  in.alNH = 1313.2;
  in.aeMm2 = 64;
  in.anMm2 = 39.56;
  in.leMm = 38;
  in.veCm3 = 2.43;
  in.gapMm = 0.038;
  in.material = Material::kN87;
  in.permeability = 1559;
  in.fluxLimitT = 0.2;
  in.coreLossW = 0.206;
  SetSupplyEnds(in);
  return in;
}

}  // namespace quandel::testing
