// The inductor current of a boost or buck stage at one supply voltage and one inductance: continuous
// (CCM) or discontinuous (DCM) conduction, from volt-second and charge balance
// (R. W. Erickson, D. Maksimovic, "Fundamentals of Power Electronics", 3rd ed., Springer 2020, ch. 2 and 5).
//
// Units: V, A, kHz, us, uH; slopes in A/us (= V/uH). T = 1000 / f is the period.
//
// CCM uses the main calculation's own duty cycle D, input current and switch drop Vsw (the ideal stage
// with the switch and diode drops, Vsw = Rds Iin iterated):
//   boost: Vt = D (Vin - Vsw) T, mean current Iin;  buck: Vt = D (Vin - Vsw - Vout) T, mean current Iout;
//   swing dI = Vt / L, peak = dI / 2 + mean, valley = peak - dI, Irms = sqrt(Iv^2 + Iv dI + dI^2 / 3).
// When that valley would be negative (the ripple passes 200 %) the current stops for part of the period:
//   boost, V1 = Vin - Vsw, V2 = Vout + Vd - Vin:  D1 = sqrt(2 L Iout f V2) / V1,  Iin = Ipk (D1 + D2) / 2;
//   buck,  V1 = Vin - Vsw - Vout, V2 = Vout + Vd: D1 = sqrt(2 L Iout f V2 / (V1 (V1 + V2))), Iin = Ipk D1 / 2;
//   Ipk = V1 D1 T / L, D2 = D1 V1 / V2, Irms = Ipk sqrt((D1 + D2) / 3), with Vsw = Rds Iin iterated (a buck:
//   Vsw = Rds Ipk / 2, the mean of the current its switch carries while on).
//
// The analysis's own supply point differs from the main calculation's for a buck with Rds(on): the main
// calculation takes Vsw = Rds Iin for both stages, but a buck's switch carries the inductor current while it
// conducts, whose mean over the on-time is Iout in CCM, so the analysis takes Vsw = Rds Iout,
//   D = (Vout + Vd) / (Vin + Vd - Vsw),  Iin = D Iout
// (the switch's conduction as in Erickson & Maksimovic 2020, ch. 3). A boost's switch carries Iin while on,
// as the main calculation has it; a fixed saturation voltage is the same in both.
#pragma once

#include <optional>

#include "calc/converter.h"

namespace quandel::analysis {

enum class ConductionMode { kContinuous, kBoundary, kDiscontinuous };

// The converter, apart from its supply voltage.
struct Converter {
  Topology topology = Topology::kStepUp;
  double voutV = 0;
  double ioutA = 0;
  double freqKHz = 0;
  double vdiodeV = 0;
  SwitchModel switchModel = SwitchModel::kChannelResistance;
  double rdsOhm = 0;  // with kChannelResistance
  double usatV = 0;   // with kSaturationVoltage
};

// The continuous-conduction state at one supply voltage, as the main calculation finds it.
struct SupplyPoint {
  double vinV = 0;
  double dutyCycle = 0;
  double inputCurrentA = 0;
  double switchDropV = 0;
};

// The program shows ripple to 0.1 %: a ripple that shows as 200.0 % is the boundary of the two modes
// (in either solution: the ripple of a DCM current is 200 % / (D1 + D2)).
inline constexpr double kBoundaryRippleTolerancePercent = 0.05;

struct OperatingPoint {
  ConductionMode mode = ConductionMode::kContinuous;
  double vinV = 0;
  double inductanceUH = 0;
  double periodUs = 0;
  double riseTimeUs = 0;   // the switch conducts, the current rises
  double fallTimeUs = 0;   // the diode conducts, the current falls
  double restTimeUs = 0;   // DCM: no current for the rest of the period; 0 in CCM
  double riseSlopeAPerUs = 0;
  double fallSlopeAPerUs = 0;  // magnitude
  double peakA = 0;
  double valleyA = 0;  // 0 in DCM
  double swingA = 0;   // peak - valley
  double meanA = 0;    // mean inductor current: Iin (boost) or Iout (buck)
  double rmsA = 0;
  double acRmsA = 0;   // RMS of the current less its mean
  double ripplePercent = 0;  // swing / mean
  double inputCurrentA = 0;
  double switchDropV = 0;
};

// The supply point the analysis works from, given the main calculation's `mainPoint` at the same supply:
// `mainPoint` itself, except for a buck with Rds(on) (above).
SupplyPoint AnalysisSupplyPoint(const Converter& converter, const SupplyPoint& mainPoint);

// The operating point at `inductanceUH` from the continuous-conduction state `supply`; nullopt when a
// figure is not a finite number (a voltage that cannot drive the stage, no inductance, bad inputs).
std::optional<OperatingPoint> SolveOperatingPoint(const Converter& converter, const SupplyPoint& supply,
                                                  double inductanceUH);

}  // namespace quandel::analysis
