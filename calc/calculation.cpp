#include "calc/calculation.h"

#include <cmath>

#include "calc/loss_model.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "platform/cp1251.h"

namespace quandel {

namespace {

// Permeability of free space in nH/mm (0.4 pi).
constexpr double kMu0NanoHenryPerMm = 1.2566370614359172;
// Skin depth of copper: delta = 2.0871 / sqrt(f), delta in mm, f in kHz.
constexpr double kSkinDepthCoefficient = 2.0871;
constexpr double kPi = 3.141592653589793;
constexpr int kDesignPasses = 10;
constexpr int kDutyCycleIterations = 20;
// The flux check tolerates 0.5 mT above the limit.
constexpr double kFluxTolerance = 0.0005;
// A fraction of up to a tenth of the strand count is dropped; a larger one adds a strand.
constexpr double kStrandRatio = 1.1;
// Largest window fill that can still be wound by hand.
constexpr double kFillLimit = 0.4;
// Duty-cycle limits: the shortest on-time (us) the switch can make, and the largest duty cycle.
constexpr double kMinOnTimeUs = 0.1;
constexpr double kMaxDutyCycle = 0.9;

double Larger(double a, double b) { return a > b ? a : b; }

// Inputs read from the sheet for one run.
struct DesignInputs {
  double vinMin = 0, vinMax = 0, vout = 0, iout = 0, ripplePercent = 0, freqKHz = 0;
  double rds = 0, usat = 0, vdiode = 0, currentDensity = 0, wireD = 0, gap = 0;
};

// Converter quantities of one run; Lo belongs to the minimum supply voltage, Hi to the maximum.
struct OperatingPoint {
  double vswLo = 0, vswHi = 0, iinLo = 0, iinHi = 0, dLo = 0, dHi = 0;
  double vtLo = 0, vtHi = 0, dI = 0, lmin = 0, ipkLoD = 0, ipkHiD = 0;
  double ipkDesign = 0, vtDesign = 0, idcDesign = 0;  // the peak side
  double dILo = 0, dIHi = 0, ipkLo = 0, ipkHi = 0, ivLo = 0, ivHi = 0;
  double irmsLo = 0, irmsHi = 0, irms = 0, ipk = 0, dImax = 0, icap = 0;
};

struct GapResult {
  double fringing = 1, equivalentLength = 0, effectivePermeability = 0, inductanceFactorUH = 0;
};

class Calculation {
 public:
  Calculation(DesignSheet& sheet, CalculationEvents& events) : s_(sheet), events_(events) {}

  CalculationEnd Run() {
    ReadDesignInputs();
    op_ = OperatingPoint();
    op_.vswLo = op_.vswHi = in_.usat;
    const double skinDepth = kSkinDepthCoefficient / std::sqrt(in_.freqKHz);
    if (!ApplyMaterial()) return CalculationEnd::kFrequencyCapped;
    LimitRipple();
    const double bmax = FluxLimit();

    double gap = in_.gap;
    double turns = 0, inductance = 0;
    for (int pass = 0; pass < kDesignPasses; ++pass) {
      const GapResult model = GapModel(gap);
      if (pass == 0) {
        s_.m_strMuEff = FormatFixed(model.effectivePermeability, 1);
        s_.m_strAL = FormatFixed(1000 * model.inductanceFactorUH, 1);
        events_.SetPermeabilityTip(PermeabilityTipPrefix() + s_.m_strMuEff);
      }
      if (!SolveDutyCycles()) {
        WritePassTexts();
        return CalculationEnd::kVoltageError;
      }
      DesignInductance();
      if (pass == 0) {
        turns = WholeNotBelow(std::sqrt(op_.lmin / model.inductanceFactorUH));
        inductance = turns * (model.inductanceFactorUH * turns);
      }
      const double gapRequired = RequiredGap(model.fringing, bmax);
      pass_.gapRequired = gapRequired;
      CurrentsAtInductance(inductance);
      pass_.written = true;
      gap = gapRequired;
    }
    WritePassTexts();

    WriteInductance(op_.lmin, s_.m_strLmin, s_.m_strLminUnit);
    WriteInductance(inductance, s_.m_strL, s_.m_strLUnit);
    if (s_.m_nSwitchModel == kByChannelResistance)
      s_.m_strUsat = FormatFixed(Larger(op_.vswLo, op_.vswHi), 3);

    // Core loss at the alternating amplitude, half the peak-to-peak swing.
    s_.m_dB = (((inductance * op_.dImax) / turns) / s_.m_dAe) * 0.5;
    s_.m_nLossMode = 1;
    CalcFerriteLoss(s_);

    const double bpk = ((inductance * op_.ipk) / turns) / s_.m_dAe;
    if (bmax + kFluxTolerance < bpk) events_.ShowMessage(MessageFluxTooHigh(), CaptionWarning());

    s_.m_strTurns = FormatFixed(turns, 0);
    s_.m_strBpk = FormatFixed(bpk, 3);
    s_.m_strIinLo = FormatFixed(op_.iinLo, 3);
    s_.m_strIinHi = FormatFixed(op_.iinHi, 3);
    s_.m_strIpkLo = FormatFixed(op_.ipkLo, 3);
    s_.m_strIpkHi = FormatFixed(op_.ipkHi, 3);
    s_.m_strDutyLo = FormatFixed(op_.dLo, 4);
    s_.m_strDutyHi = FormatFixed(op_.dHi, 4);
    s_.m_strIcapRms = FormatFixed(op_.icap, 3);

    DesignWinding(skinDepth, turns);
    events_.Refresh();
    return CalculationEnd::kCompleted;
  }

 private:
  bool StepDown() const { return s_.m_nTopology == kStepDown; }

  // Every design pass rewrites the required gap and the two ripple texts; only the last pass's texts
  // can ever be seen, so they are formatted once, when the passes end or stop.
  void WritePassTexts() {
    if (!pass_.written) return;
    s_.m_strGapRequired = FormatFixed(pass_.gapRequired, 3);
    s_.m_strRippleLo = FormatFixed(pass_.rippleLo, 1);
    s_.m_strRippleHi = FormatFixed(pass_.rippleHi, 1);
  }

  void ReadDesignInputs() {
    s_.m_dAe = ParseField(s_.m_strAe);
    s_.m_dAn = ParseField(s_.m_strAn);
    s_.m_dLe = ParseField(s_.m_strLe);
    s_.m_dVe = ParseField(s_.m_strVe);
    s_.m_dMu = ParseFieldInt(s_.m_strMu);
    in_.vinMin = ParseField(s_.m_strVinMin);
    in_.vinMax = ParseField(s_.m_strVinMax);
    in_.vout = ParseField(s_.m_strVout);
    in_.iout = ParseField(s_.m_strIout);
    in_.ripplePercent = ParseField(s_.m_strRipple);
    in_.freqKHz = ParseField(s_.m_strFreq);
    in_.rds = ParseField(s_.m_strRds);
    in_.usat = ParseField(s_.m_strUsat);
    in_.vdiode = ParseField(s_.m_strVdiode);
    in_.currentDensity = ParseField(s_.m_strJ);
    in_.wireD = ParseField(s_.m_strWireD);
    in_.gap = ParseField(s_.m_strGap);
  }

  // The ferrite's initial permeability replaces the catalogue permeability; the difference becomes the
  // residual gap of the catalogue core. Returns false when the frequency had to be capped.
  bool ApplyMaterial() {
    residualGap_ = 0;  // no known material: no residual gap
    peakFluxCap_ = -1;
    for (int row = 0; row < kMaterialCount; ++row) {
      if (!MentionsMaterial(s_.m_strMaterial, row)) continue;
      const MaterialLimits& limits = MaterialRow(row);
      residualGap_ = s_.m_dLe / s_.m_dMu - s_.m_dLe / limits.initialPermeability;
      s_.m_dMu = limits.initialPermeability;
      peakFluxCap_ = limits.peakFluxCapT;
      if (in_.freqKHz > limits.frequencyCapKHz) {
        s_.m_strFreq = limits.frequencyCapText;
        events_.ShowMessage(Cp1251(limits.capMessage), CaptionWarning());
        events_.Refresh();
        return false;
      }
    }
    return true;
  }

  void LimitRipple() {
    double limited = in_.ripplePercent;
    if (limited < 1)
      limited = 1;
    else if (limited > 200)
      limited = 200;
    else
      return;
    in_.ripplePercent = limited;
    s_.m_strRipple = FormatFixed(limited, 0);
  }

  double FluxLimit() {
    s_.m_nLossMode = 0;
    CalcFerriteLoss(s_);
    const double bac = s_.m_dB;
    // The peak flux is (1 + 200 / r) times the alternating amplitude when the peak-to-peak ripple is r
    // per cent of the mean current.
    double bmax = (200 / in_.ripplePercent + 1) * bac;
    if (peakFluxCap_ >= 0 && peakFluxCap_ < bmax) bmax = peakFluxCap_;
    static const std::string kBefore = Cp1251("(не более ");
    s_.m_strBLimit = kBefore + FormatFixed(bmax, 3) + " T)";
    return bmax;
  }

  GapResult GapModel(double gap) const {
    GapResult r;
    r.fringing = gap > 0 ? 1 + (gap / std::sqrt(s_.m_dAe)) * std::log(2 * std::sqrt(3 * s_.m_dAn) / gap) : 1;
    const double effectiveGap = gap / r.fringing;
    r.equivalentLength = (s_.m_dLe - effectiveGap) / s_.m_dMu + effectiveGap + residualGap_;
    r.effectivePermeability = s_.m_dLe / r.equivalentLength;
    r.inductanceFactorUH = kMu0NanoHenryPerMm * s_.m_dAe / r.equivalentLength / 1000;
    return r;
  }

  bool SolveDutyCycles() {
    for (int i = 0; i < kDutyCycleIterations; ++i) {
      if (s_.m_nSwitchModel == kByChannelResistance) {
        op_.vswLo = op_.iinLo * in_.rds;
        op_.vswHi = in_.rds * op_.iinHi;
      }
      if (StepDown()) {
        op_.dLo = (in_.vout + in_.vdiode) / (in_.vinMin + in_.vdiode - op_.vswLo);
        op_.dHi = (in_.vout + in_.vdiode) / (in_.vinMax + in_.vdiode - op_.vswHi);
      } else {
        op_.dLo = (in_.vdiode + in_.vout - in_.vinMin) / (in_.vdiode + in_.vout - op_.vswLo);
        op_.dHi = (in_.vdiode + in_.vout - in_.vinMax) / (in_.vdiode + in_.vout - op_.vswHi);
      }
      if (1000 * op_.dHi / in_.freqKHz < kMinOnTimeUs) {
        events_.ShowMessage(MessageVoutTooLow(), CaptionError());
        return false;
      }
      if (op_.dLo > kMaxDutyCycle) {
        events_.ShowMessage(MessageVoutTooHigh(), CaptionError());
        return false;
      }
      if (StepDown()) {
        op_.iinLo = op_.dLo * in_.iout;
        op_.iinHi = op_.dHi * in_.iout;
      } else {
        op_.iinLo = in_.iout / (1 - op_.dLo);
        op_.iinHi = in_.iout / (1 - op_.dHi);
      }
    }
    return true;
  }

  void DesignInductance() {
    const double f = in_.freqKHz, r = in_.ripplePercent;
    if (StepDown()) {
      op_.vtLo = op_.dLo * (in_.vinMin - op_.vswLo - in_.vout) * 1000 / f;
      op_.vtHi = op_.dHi * (in_.vinMax - op_.vswHi - in_.vout) * 1000 / f;
      op_.dI = r * in_.iout / 100;
      op_.vtDesign = op_.vtLo > op_.vtHi ? op_.vtLo : op_.vtHi;
      op_.lmin = op_.vtDesign / op_.dI;
      op_.ipkDesign = op_.dI * 0.5 + in_.iout;
      op_.idcDesign = in_.iout;
      return;
    }
    op_.vtLo = op_.dLo * (in_.vinMin - op_.vswLo) * 1000 / f;
    op_.vtHi = op_.dHi * (in_.vinMax - op_.vswHi) * 1000 / f;
    // The ripple is a share of the input current, which differs at the two ends: one end governs.
    if (op_.vtLo * op_.iinHi / op_.vtHi > op_.iinLo) {
      op_.dI = op_.iinLo * r / 100;
      op_.lmin = op_.vtLo / op_.dI;
      op_.ipkLoD = 0.5 * op_.dI + op_.iinLo;
      op_.ipkHiD = (op_.vtHi / op_.lmin) * 0.5 + op_.iinHi;
    } else {
      op_.dI = op_.iinHi * r / 100;
      op_.lmin = op_.vtHi / op_.dI;
      op_.ipkHiD = 0.5 * op_.dI + op_.iinHi;
      op_.ipkLoD = (op_.vtLo / op_.lmin) * 0.5 + op_.iinLo;
    }
    if (op_.ipkLoD > op_.ipkHiD) {
      op_.ipkDesign = op_.ipkLoD;
      op_.vtDesign = op_.vtLo;
      op_.idcDesign = op_.iinLo;
    } else {
      op_.ipkDesign = op_.ipkHiD;
      op_.vtDesign = op_.vtHi;
      op_.idcDesign = op_.iinHi;
    }
  }

  static double RmsOfRamp(double valley, double swing) {
    // A current rising linearly from `valley` by `swing`.
    return std::sqrt(valley * valley + valley * swing + swing * swing / 3);
  }

  // Output-capacitor RMS current of a boost stage at one end of the supply range.
  double BoostCapacitorRms(double duty, double peak, double swing, double valley) const {
    const double iout = in_.iout;
    if (valley <= iout) {
      // The diode current falls below the load current during the off-time.
      const double above = peak - iout, below = swing + iout - peak;
      return std::sqrt(duty * (iout * iout) +
                       (1 - duty) * (above * above * above + below * below * below) / (3 * swing));
    }
    const double offset = valley - iout;
    return std::sqrt((1 - duty) * (offset * offset + offset * swing + swing * swing / 3) + duty * (iout * iout));
  }

  void CurrentsAtInductance(double inductance) {
    op_.dILo = op_.vtLo / inductance;
    op_.dIHi = op_.vtHi / inductance;
    if (StepDown()) {
      op_.ipkLo = op_.dILo * 0.5 + in_.iout;
      op_.ipkHi = in_.iout + 0.5 * op_.dIHi;
    } else {
      op_.ipkLo = op_.dILo * 0.5 + op_.iinLo;
      op_.ipkHi = 0.5 * op_.dIHi + op_.iinHi;
    }
    op_.ivLo = op_.ipkLo - op_.dILo;
    op_.ivHi = op_.ipkHi - op_.dIHi;
    op_.irmsLo = RmsOfRamp(op_.ivLo, op_.dILo);
    op_.irmsHi = RmsOfRamp(op_.ivHi, op_.dIHi);
    op_.irms = Larger(op_.irmsLo, op_.irmsHi);
    op_.ipk = Larger(op_.ipkLo, op_.ipkHi);
    op_.dImax = Larger(op_.dILo, op_.dIHi);
    if (StepDown()) {
      op_.icap = (op_.dImax * 0.5) / std::sqrt(3.0);
      pass_.rippleLo = op_.dILo / in_.iout * 100;
      pass_.rippleHi = op_.dIHi / in_.iout * 100;
    } else {
      op_.icap = Larger(BoostCapacitorRms(op_.dLo, op_.ipkLo, op_.dILo, op_.ivLo),
                        BoostCapacitorRms(op_.dHi, op_.ipkHi, op_.dIHi, op_.ivHi));
      pass_.rippleLo = op_.dILo / op_.iinLo * 100;
      pass_.rippleHi = op_.dIHi / op_.iinHi * 100;
    }
  }

  // The gap that carries the design peak current at the flux limit, with this pass's fringing factor.
  double RequiredGap(double fringing, double bmax) const {
    const double ae = s_.m_dAe, mu = s_.m_dMu;
    const double turnsAtLimit = WholeNotBelow(op_.lmin * op_.ipkDesign / bmax / ae);
    // Peak flux linkage (uV s) less half the swing leaves the linkage of the mean current.
    const double factorRequired =
        ((bmax * turnsAtLimit * ae - 0.5 * op_.vtDesign) / op_.idcDesign) / turnsAtLimit / turnsAtLimit;
    const double lengthRequired = kMu0NanoHenryPerMm * ae / factorRequired / 1000;
    double gap = (lengthRequired - s_.m_dLe / mu - residualGap_) * fringing / (1 - 1 / mu);
    if (gap < 0) gap = 0;
    return gap;
  }

  void DesignWinding(double skinDepth, double turns) {
    const double d = in_.wireD, j = in_.currentDensity;
    const double iac = std::sqrt(1.0 / 3.0) * (op_.dImax * 0.5);
    const double strandArea = d * d * 0.25 * kPi;
    // Only a ring one skin depth deep carries the alternating current of a thick strand.
    const double acArea = 2 * skinDepth < d ? kPi * (d * skinDepth - skinDepth * skinDepth) : strandArea;
    const double forRms = (op_.irms / j) / strandArea;
    const double forAc = (iac / j) / acArea;
    const double needed = forRms > forAc ? forRms : forAc;
    double strands = std::trunc(needed);
    // Up to a tenth over a whole number is dropped; 0 < needed < 1 gives an infinite ratio and 1 strand.
    if (needed / strands > kStrandRatio) strands = strands + 1;
    s_.m_strStrands = FormatFixed(strands, 0);
    const double copperArea = strands * strandArea;
    s_.m_strJmax = FormatFixed(op_.irms / copperArea, 3);
    const double fill = copperArea * turns / s_.m_dAn;
    static const std::string kCalculated = Cp1251(" (расчет)");
    s_.m_strFill = FormatFixed(fill, 3) + kCalculated;
    if (fill > kFillLimit) events_.ShowMessage(MessageFillTooHigh(), CaptionWarning());
  }

  DesignSheet& s_;
  CalculationEvents& events_;
  DesignInputs in_;
  OperatingPoint op_;
  struct PassTexts {
    bool written = false;
    double gapRequired = 0, rippleLo = 0, rippleHi = 0;
  } pass_;
  double residualGap_ = 0;
  double peakFluxCap_ = -1;  // negative: no material row applies, no cap
};

}  // namespace

double WholeNotBelow(double t) {
  double whole = std::trunc(t);
  if (whole < t) whole = whole + 1;
  return whole;
}

void WriteInductance(double inductanceUH, std::string& value, std::string& unit) {
  static const std::string kMicro = Cp1251("мкГн"), kMilli = Cp1251("мГн");
  if (inductanceUH < 1000) {
    value = FormatFixed(inductanceUH, 3);
    unit = kMicro;
  } else {
    value = FormatFixed(inductanceUH / 1000, 3);
    unit = kMilli;
  }
}

void CalcFerriteLoss(DesignSheet& s) {
  s.m_dPv = kTargetLossDensity;
  double f = ParseField(s.m_strFreq);
  if (f < kLowestTableFreqKHz) f = kLowestTableFreqKHz;
  for (int row = 0; row < kMaterialCount; ++row) {
    if (!MentionsMaterial(s.m_strMaterial, row)) continue;
    const Ferrite ferrite = MaterialRow(row).ferrite;
    if (s.m_nLossMode == 0) {
      s.m_dB = LimitFluxAmplitude(ferrite, f, s.m_dPv);
    } else {
      s.m_dPv = LossDensity(ferrite, f, s.m_dB);
      s.m_dLoss = s.m_dPv / 1000 * s.m_dVe;  // mW/cm3 x cm3 = mW; / 1000 gives W
      s.m_strCoreLoss = FormatFixed(s.m_dLoss, 3);
    }
  }
}

CalculationEnd RunCalculation(DesignSheet& sheet, CalculationEvents& events) {
  return Calculation(sheet, events).Run();
}

const std::string& CaptionWarning() {
  static const std::string k = Cp1251("Внимание!");
  return k;
}
const std::string& CaptionError() {
  static const std::string k = Cp1251("Внимание! Ошибка!");
  return k;
}
const std::string& MessageVoutTooLow() {
  static const std::string k = Cp1251(
      "Выходное напряжение слишком мало по сравнению с максимальным входным напряжением.\n"
      "Исправьте исходные данные.");
  return k;
}
const std::string& MessageVoutTooHigh() {
  static const std::string k = Cp1251(
      "Выходное напряжение слишком велико по сравнению с минимальным входным напряжением.\n"
      "Исправьте исходные данные.");
  return k;
}
const std::string& MessageFluxTooHigh() {
  static const std::string k = Cp1251(
      "Амплитуда индукции получилась больше допустимой.\n"
      "Выберите другое значение зазора или выберите сердечник большего размера.");
  return k;
}
const std::string& MessageFillTooHigh() {
  static const std::string k = Cp1251(
      "Коэффициент заполнения окна больше 0,4.\n"
      "Просчитайте размещаемость обмотки или выберите сердечник большего размера.");
  return k;
}
const std::string& PermeabilityTipPrefix() {
  static const std::string k = Cp1251("Эффективная магнитная проницаемость ");
  return k;
}

}  // namespace quandel
