// The converter's vocabulary shared by the design calculation and the analysis: which stage it is, how
// the switch's conduction drop is given, and the operating point the calculation finds.
#pragma once

namespace quandel {

enum class Topology { kStepUp, kStepDown };
// kSaturationVoltage: a fixed drop (Usat); kChannelResistance: Rds(on) times the input current.
enum class SwitchModel { kSaturationVoltage, kChannelResistance };

// The operating point the design calculation finds at both ends of the supply range. Lo belongs to the
// minimum supply voltage, Hi to the maximum; each name ends in its unit (V, A, Vus = V us, uH, Percent).
struct OperatingPoint {
  // The duty-cycle step: switch drop, input current (the mean inductor current of a step-up), duty cycle.
  double switchDropLoV = 0, switchDropHiV = 0;
  double inputCurrentLoA = 0, inputCurrentHiA = 0;
  double dutyLo = 0, dutyHi = 0;
  // Volt-seconds across the inductor while the switch conducts.
  double voltSecondsLoVus = 0, voltSecondsHiVus = 0;
  // The inductance for the permitted ripple: the ripple current of the governing end, the minimum
  // inductance, the peak currents at that inductance.
  double designRippleA = 0, minInductanceUH = 0;
  double designPeakLoA = 0, designPeakHiA = 0;
  // The end whose peak current is the larger: its peak, volt-seconds and mean current.
  double designPeakA = 0, designVoltSecondsVus = 0, designMeanA = 0;
  // The currents at the inductance obtained: peak-to-peak ripple, peak, valley and RMS.
  double rippleCurrentLoA = 0, rippleCurrentHiA = 0;
  double peakLoA = 0, peakHiA = 0, valleyLoA = 0, valleyHiA = 0;
  double rmsLoA = 0, rmsHiA = 0;
  double rmsMaxA = 0, peakMaxA = 0, rippleCurrentMaxA = 0;  // the larger of the two ends
  double capacitorRmsA = 0;                                 // the output capacitor's RMS current
  double rippleLoPercent = 0, rippleHiPercent = 0;          // % of the mean current
};

}  // namespace quandel
