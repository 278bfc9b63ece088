// The calculation on numbers: material, flux limit, ten design passes, loss and winding.
#include <cmath>
#include <cstring>

#include "calc/design_results.h"
#include "calc/inductor_design.h"
#include "calc/loss_model.h"
#include "calc/materials.h"
#include "calc/operating_point.h"
#include "calc/winding.h"

namespace quandel {

namespace {

constexpr int kDesignPasses = 10;
// The flux check tolerates 0.5 mT above the limit.
constexpr double kFluxTolerance = 0.0005;

double Larger(double a, double b) { return a > b ? a : b; }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Names(const DesignInputs& in, Material material) { return (in.materialRows & MaterialBit(material)) != 0; }

// The loss model's amplitude limit depends on the material and the frequency alone, and a window
// recalculating as the user types asks for the same one again and again: the last answer is kept (per
// thread, for calculations run side by side).
double AmplitudeLimit(Material material, double freqKHz) {
  struct Last {
    bool valid = false;
    Material material = Material::kUnknown;
    double freqKHz = 0;
    double amplitude = 0;
  };
  thread_local Last last;
  if (last.valid && last.material == material && SameBits(last.freqKHz, freqKHz)) return last.amplitude;
  last = Last{true, material, freqKHz, LimitFluxAmplitude(material, freqKHz, kTargetLossDensity)};
  return last.amplitude;
}

}  // namespace

CalculationOutcome CalculateDesign(const DesignInputs& in) {
  CalculationOutcome out;
  DesignResults& r = out.results;
  const double skinDepth = SkinDepthMm(in.freqKHz);

  // The ferrite's initial permeability replaces the catalogue permeability; the difference becomes the
  // residual gap of the catalogue core. Every material named applies, in the table's order.
  CoreMagnetics core{in.aeMm2, in.anMm2, in.leMm, in.mu, 0};
  double peakFluxCap = -1;  // negative: no material applies, no cap
  for (const Material material : Materials()) {
    if (!Names(in, material)) continue;
    const FerriteRow& limits = MaterialRow(material);
    core.residualGapMm = core.leMm / core.permeability - core.leMm / limits.initialPermeability;
    core.permeability = limits.initialPermeability;
    peakFluxCap = limits.peakFluxCapT;
    if (in.freqKHz > limits.frequencyCapKHz) {
      r.permeability = core.permeability;
      out.end = CalculationEnd::kFrequencyCapped;
      out.notices.Add(NoticeKind::kFrequencyCapped, material);
      return out;
    }
  }
  r.permeability = core.permeability;
  r.residualGapMm = core.residualGapMm;

  double ripple = in.ripplePercent;
  if (ripple < 1) {
    ripple = 1;
    r.rippleLimited = true;
  } else if (ripple > 200) {
    ripple = 200;
    r.rippleLimited = true;
  }
  r.ripplePercent = ripple;

  // The flux limit: the loss model's amplitude at the target loss density, raised to the peak it allows,
  // (1 + 200 / r) times the amplitude for a peak-to-peak ripple of r per cent of the mean current.
  const double tableFreq = in.freqKHz < kLowestTableFreqKHz ? kLowestTableFreqKHz : in.freqKHz;
  double amplitudeLimit = in.previousFluxAmplitudeT;
  for (const Material material : Materials())
    if (Names(in, material)) amplitudeLimit = AmplitudeLimit(material, tableFreq);
  r.fluxAmplitudeLimitT = amplitudeLimit;
  double bmax = (200 / ripple + 1) * amplitudeLimit;
  if (peakFluxCap >= 0 && peakFluxCap < bmax) bmax = peakFluxCap;
  r.fluxLimitT = bmax;

  // Ten design passes refine the required gap, whose fringing factor depends on the gap it corrects; turns
  // and inductance come from the typed gap in the first pass. A pass that repeats its predecessor bit for
  // bit (the duty cycles settled and the gap returned to itself) ends them: every later pass would too.
  OperatingPoint op;
  op.switchDropLoV = op.switchDropHiV = in.usatV;
  double gap = in.gapMm;
  double turns = 0, inductance = 0;
  bool dutyConverged = false;
  for (int pass = 0; pass < kDesignPasses; ++pass) {
    const GapResult model = GapModel(core, gap);
    if (pass == 0) {
      r.effectivePermeability = model.effectivePermeability;
      r.inductanceFactorNH = 1000 * model.inductanceFactorUH;
      r.firstPassDone = true;
    }
    const bool solve = !dutyConverged;
    if (solve) {
      const DutyCycleCheck check = SolveDutyCycles(in, op, dutyConverged);
      if (check != DutyCycleCheck::kOk) {
        out.end = CalculationEnd::kVoltageError;
        out.notices.Add(check == DutyCycleCheck::kOutputTooLow ? NoticeKind::kOutputVoltageTooLow
                                                               : NoticeKind::kOutputVoltageTooHigh);
        return out;
      }
      DesignInductance(in, ripple, op);
    }
    if (pass == 0) {
      turns = WholeNotBelow(std::sqrt(op.minInductanceUH / model.inductanceFactorUH));
      inductance = turns * (model.inductanceFactorUH * turns);
    }
    const double gapRequired = RequiredGap(core, op, model.fringing, bmax);
    if (solve) CurrentsAtInductance(in, inductance, op);
    r.gapRequiredMm = gapRequired;
    r.rippleLoPercent = op.rippleLoPercent;
    r.rippleHiPercent = op.rippleHiPercent;
    r.passTextsDone = true;
    if (dutyConverged && SameBits(gapRequired, gap)) break;
    gap = gapRequired;
  }

  r.operatingPoint = op;
  r.turns = turns;
  r.inductanceUH = inductance;
  r.switchDropV = Larger(op.switchDropLoV, op.switchDropHiV);

  // Core loss at the alternating amplitude, half the peak-to-peak swing.
  r.fluxAmplitudeT = (((inductance * op.rippleCurrentMaxA) / turns) / in.aeMm2) * 0.5;
  r.lossDensity = kTargetLossDensity;
  for (const Material material : Materials()) {
    if (!Names(in, material)) continue;
    r.lossDensity = LossDensity(material, tableFreq, r.fluxAmplitudeT);
    r.coreLossW = r.lossDensity / 1000 * in.veCm3;  // mW/cm3 x cm3 = mW; / 1000 gives W
    r.coreLossKnown = true;
  }

  r.peakFluxT = ((inductance * op.peakMaxA) / turns) / in.aeMm2;
  if (bmax + kFluxTolerance < r.peakFluxT) out.notices.Add(NoticeKind::kFluxAboveLimit);

  r.skinDepthMm = skinDepth;
  const WindingResult winding =
      DesignWinding(in.wireDiameterMm, in.currentDensity, skinDepth, op.rmsMaxA, op.rippleCurrentMaxA, turns, in.anMm2);
  r.strands = winding.strands;
  r.strandsNeeded = winding.strandsNeeded;
  r.currentDensityMax = winding.currentDensityMax;
  r.fill = winding.fill;
  if (winding.fill > kFillLimit) out.notices.Add(NoticeKind::kFillAboveLimit);
  out.end = CalculationEnd::kCompleted;
  return out;
}

}  // namespace quandel
