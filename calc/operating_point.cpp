#include "calc/operating_point.h"

#include <cmath>
#include <cstring>

namespace quandel {

namespace {

constexpr int kDutyCycleIterations = 20;
// Duty-cycle limits: the shortest on-time (us) the switch can make, and the largest duty cycle.
constexpr double kMinOnTimeUs = 0.1;
constexpr double kMaxDutyCycle = 0.9;

double Larger(double a, double b) { return a > b ? a : b; }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double RmsOfRamp(double valley, double swing) {
  // A current rising linearly from `valley` by `swing`.
  return std::sqrt(valley * valley + valley * swing + swing * swing / 3);
}

// Output-capacitor RMS current of a boost stage at one end of the supply range.
double BoostCapacitorRms(double iout, double duty, double peak, double swing, double valley) {
  if (valley <= iout) {
    // The diode current falls below the load current during the off-time.
    const double above = peak - iout, below = swing + iout - peak;
    return std::sqrt(duty * (iout * iout) +
                     (1 - duty) * (above * above * above + below * below * below) / (3 * swing));
  }
  const double offset = valley - iout;
  return std::sqrt((1 - duty) * (offset * offset + offset * swing + swing * swing / 3) + duty * (iout * iout));
}

}  // namespace

bool IsStepDown(const DesignInputs& in) { return in.topology == Topology::kStepDown; }

DutyCycleCheck SolveDutyCycles(const DesignInputs& in, OperatingPoint& op, bool& converged) {
  converged = false;
  const bool byRds = in.switchModel == SwitchModel::kChannelResistance;
  for (int i = 0; i < kDutyCycleIterations; ++i) {
    const double startLo = op.inputCurrentLoA, startHi = op.inputCurrentHiA;
    if (byRds) {
      op.switchDropLoV = op.inputCurrentLoA * in.rdsOhm;
      op.switchDropHiV = in.rdsOhm * op.inputCurrentHiA;
    }
    if (IsStepDown(in)) {
      op.dutyLo = (in.vout + in.vdiodeV) / (in.vinMin + in.vdiodeV - op.switchDropLoV);
      op.dutyHi = (in.vout + in.vdiodeV) / (in.vinMax + in.vdiodeV - op.switchDropHiV);
    } else {
      op.dutyLo = (in.vdiodeV + in.vout - in.vinMin) / (in.vdiodeV + in.vout - op.switchDropLoV);
      op.dutyHi = (in.vdiodeV + in.vout - in.vinMax) / (in.vdiodeV + in.vout - op.switchDropHiV);
    }
    if (1000 * op.dutyHi / in.freqKHz < kMinOnTimeUs) return DutyCycleCheck::kOutputTooLow;
    if (op.dutyLo > kMaxDutyCycle) return DutyCycleCheck::kOutputTooHigh;
    if (IsStepDown(in)) {
      op.inputCurrentLoA = op.dutyLo * in.iout;
      op.inputCurrentHiA = op.dutyHi * in.iout;
    } else {
      op.inputCurrentLoA = in.iout / (1 - op.dutyLo);
      op.inputCurrentHiA = in.iout / (1 - op.dutyHi);
    }
    // A round is a pure function of the currents it starts from (the drops follow from them), so a round
    // that returns to them is a fixed point every further round repeats bit for bit.
    if (SameBits(op.inputCurrentLoA, startLo) && SameBits(op.inputCurrentHiA, startHi)) {
      converged = true;
      break;
    }
  }
  return DutyCycleCheck::kOk;
}

void DesignInductance(const DesignInputs& in, double r, OperatingPoint& op) {
  const double f = in.freqKHz;
  if (IsStepDown(in)) {
    op.voltSecondsLoVus = op.dutyLo * (in.vinMin - op.switchDropLoV - in.vout) * 1000 / f;
    op.voltSecondsHiVus = op.dutyHi * (in.vinMax - op.switchDropHiV - in.vout) * 1000 / f;
    op.designRippleA = r * in.iout / 100;
    op.designVoltSecondsVus = op.voltSecondsLoVus > op.voltSecondsHiVus ? op.voltSecondsLoVus : op.voltSecondsHiVus;
    op.minInductanceUH = op.designVoltSecondsVus / op.designRippleA;
    op.designPeakA = op.designRippleA * 0.5 + in.iout;
    op.designMeanA = in.iout;
    return;
  }
  op.voltSecondsLoVus = op.dutyLo * (in.vinMin - op.switchDropLoV) * 1000 / f;
  op.voltSecondsHiVus = op.dutyHi * (in.vinMax - op.switchDropHiV) * 1000 / f;
  // The ripple is a share of the input current, which differs at the two ends: one end governs.
  if (op.voltSecondsLoVus * op.inputCurrentHiA / op.voltSecondsHiVus > op.inputCurrentLoA) {
    op.designRippleA = op.inputCurrentLoA * r / 100;
    op.minInductanceUH = op.voltSecondsLoVus / op.designRippleA;
    op.designPeakLoA = 0.5 * op.designRippleA + op.inputCurrentLoA;
    op.designPeakHiA = (op.voltSecondsHiVus / op.minInductanceUH) * 0.5 + op.inputCurrentHiA;
  } else {
    op.designRippleA = op.inputCurrentHiA * r / 100;
    op.minInductanceUH = op.voltSecondsHiVus / op.designRippleA;
    op.designPeakHiA = 0.5 * op.designRippleA + op.inputCurrentHiA;
    op.designPeakLoA = (op.voltSecondsLoVus / op.minInductanceUH) * 0.5 + op.inputCurrentLoA;
  }
  if (op.designPeakLoA > op.designPeakHiA) {
    op.designPeakA = op.designPeakLoA;
    op.designVoltSecondsVus = op.voltSecondsLoVus;
    op.designMeanA = op.inputCurrentLoA;
  } else {
    op.designPeakA = op.designPeakHiA;
    op.designVoltSecondsVus = op.voltSecondsHiVus;
    op.designMeanA = op.inputCurrentHiA;
  }
}

void CurrentsAtInductance(const DesignInputs& in, double inductance, OperatingPoint& op) {
  op.rippleCurrentLoA = op.voltSecondsLoVus / inductance;
  op.rippleCurrentHiA = op.voltSecondsHiVus / inductance;
  if (IsStepDown(in)) {
    op.peakLoA = op.rippleCurrentLoA * 0.5 + in.iout;
    op.peakHiA = in.iout + 0.5 * op.rippleCurrentHiA;
  } else {
    op.peakLoA = op.rippleCurrentLoA * 0.5 + op.inputCurrentLoA;
    op.peakHiA = 0.5 * op.rippleCurrentHiA + op.inputCurrentHiA;
  }
  op.valleyLoA = op.peakLoA - op.rippleCurrentLoA;
  op.valleyHiA = op.peakHiA - op.rippleCurrentHiA;
  op.rmsLoA = RmsOfRamp(op.valleyLoA, op.rippleCurrentLoA);
  op.rmsHiA = RmsOfRamp(op.valleyHiA, op.rippleCurrentHiA);
  op.rmsMaxA = Larger(op.rmsLoA, op.rmsHiA);
  op.peakMaxA = Larger(op.peakLoA, op.peakHiA);
  op.rippleCurrentMaxA = Larger(op.rippleCurrentLoA, op.rippleCurrentHiA);
  if (IsStepDown(in)) {
    op.capacitorRmsA = (op.rippleCurrentMaxA * 0.5) / std::sqrt(3.0);
    op.rippleLoPercent = op.rippleCurrentLoA / in.iout * 100;
    op.rippleHiPercent = op.rippleCurrentHiA / in.iout * 100;
  } else {
    op.capacitorRmsA = Larger(BoostCapacitorRms(in.iout, op.dutyLo, op.peakLoA, op.rippleCurrentLoA, op.valleyLoA),
                     BoostCapacitorRms(in.iout, op.dutyHi, op.peakHiA, op.rippleCurrentHiA, op.valleyHiA));
    op.rippleLoPercent = op.rippleCurrentLoA / op.inputCurrentLoA * 100;
    op.rippleHiPercent = op.rippleCurrentHiA / op.inputCurrentHiA * 100;
  }
}

}  // namespace quandel
