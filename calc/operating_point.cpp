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
    const double startLo = op.iinLo, startHi = op.iinHi;
    if (byRds) {
      op.vswLo = op.iinLo * in.rdsOhm;
      op.vswHi = in.rdsOhm * op.iinHi;
    }
    if (IsStepDown(in)) {
      op.dLo = (in.vout + in.vdiodeV) / (in.vinMin + in.vdiodeV - op.vswLo);
      op.dHi = (in.vout + in.vdiodeV) / (in.vinMax + in.vdiodeV - op.vswHi);
    } else {
      op.dLo = (in.vdiodeV + in.vout - in.vinMin) / (in.vdiodeV + in.vout - op.vswLo);
      op.dHi = (in.vdiodeV + in.vout - in.vinMax) / (in.vdiodeV + in.vout - op.vswHi);
    }
    if (1000 * op.dHi / in.freqKHz < kMinOnTimeUs) return DutyCycleCheck::kOutputTooLow;
    if (op.dLo > kMaxDutyCycle) return DutyCycleCheck::kOutputTooHigh;
    if (IsStepDown(in)) {
      op.iinLo = op.dLo * in.iout;
      op.iinHi = op.dHi * in.iout;
    } else {
      op.iinLo = in.iout / (1 - op.dLo);
      op.iinHi = in.iout / (1 - op.dHi);
    }
    // A round is a pure function of the currents it starts from (the drops follow from them), so a round
    // that returns to them is a fixed point every further round repeats bit for bit.
    if (SameBits(op.iinLo, startLo) && SameBits(op.iinHi, startHi)) {
      converged = true;
      break;
    }
  }
  return DutyCycleCheck::kOk;
}

void DesignInductance(const DesignInputs& in, double r, OperatingPoint& op) {
  const double f = in.freqKHz;
  if (IsStepDown(in)) {
    op.vtLo = op.dLo * (in.vinMin - op.vswLo - in.vout) * 1000 / f;
    op.vtHi = op.dHi * (in.vinMax - op.vswHi - in.vout) * 1000 / f;
    op.dI = r * in.iout / 100;
    op.vtDesign = op.vtLo > op.vtHi ? op.vtLo : op.vtHi;
    op.lmin = op.vtDesign / op.dI;
    op.ipkDesign = op.dI * 0.5 + in.iout;
    op.idcDesign = in.iout;
    return;
  }
  op.vtLo = op.dLo * (in.vinMin - op.vswLo) * 1000 / f;
  op.vtHi = op.dHi * (in.vinMax - op.vswHi) * 1000 / f;
  // The ripple is a share of the input current, which differs at the two ends: one end governs.
  if (op.vtLo * op.iinHi / op.vtHi > op.iinLo) {
    op.dI = op.iinLo * r / 100;
    op.lmin = op.vtLo / op.dI;
    op.ipkLoD = 0.5 * op.dI + op.iinLo;
    op.ipkHiD = (op.vtHi / op.lmin) * 0.5 + op.iinHi;
  } else {
    op.dI = op.iinHi * r / 100;
    op.lmin = op.vtHi / op.dI;
    op.ipkHiD = 0.5 * op.dI + op.iinHi;
    op.ipkLoD = (op.vtLo / op.lmin) * 0.5 + op.iinLo;
  }
  if (op.ipkLoD > op.ipkHiD) {
    op.ipkDesign = op.ipkLoD;
    op.vtDesign = op.vtLo;
    op.idcDesign = op.iinLo;
  } else {
    op.ipkDesign = op.ipkHiD;
    op.vtDesign = op.vtHi;
    op.idcDesign = op.iinHi;
  }
}

void CurrentsAtInductance(const DesignInputs& in, double inductance, OperatingPoint& op) {
  op.dILo = op.vtLo / inductance;
  op.dIHi = op.vtHi / inductance;
  if (IsStepDown(in)) {
    op.ipkLo = op.dILo * 0.5 + in.iout;
    op.ipkHi = in.iout + 0.5 * op.dIHi;
  } else {
    op.ipkLo = op.dILo * 0.5 + op.iinLo;
    op.ipkHi = 0.5 * op.dIHi + op.iinHi;
  }
  op.ivLo = op.ipkLo - op.dILo;
  op.ivHi = op.ipkHi - op.dIHi;
  op.irmsLo = RmsOfRamp(op.ivLo, op.dILo);
  op.irmsHi = RmsOfRamp(op.ivHi, op.dIHi);
  op.irms = Larger(op.irmsLo, op.irmsHi);
  op.ipk = Larger(op.ipkLo, op.ipkHi);
  op.dImax = Larger(op.dILo, op.dIHi);
  if (IsStepDown(in)) {
    op.icap = (op.dImax * 0.5) / std::sqrt(3.0);
    op.rippleLo = op.dILo / in.iout * 100;
    op.rippleHi = op.dIHi / in.iout * 100;
  } else {
    op.icap = Larger(BoostCapacitorRms(in.iout, op.dLo, op.ipkLo, op.dILo, op.ivLo),
                     BoostCapacitorRms(in.iout, op.dHi, op.ipkHi, op.dIHi, op.ivHi));
    op.rippleLo = op.dILo / op.iinLo * 100;
    op.rippleHi = op.dIHi / op.iinHi * 100;
  }
}

}  // namespace quandel
