#include "analysis/copper_loss.h"

#include <cmath>

#include "analysis/copper.h"
#include "analysis/dowell.h"
#include "analysis/harmonics.h"

namespace quandel::analysis {

CurrentSpectrum SpectrumOf(const OperatingPoint& p) {
  CurrentSpectrum s;
  s.meanA = p.meanA;
  s.acSquaredA2 = p.acRmsA * p.acRmsA;
  // Slope changes: up by a1 + a2 at the start of the rise, down at its end (CCM); in DCM the current
  // also leaves zero at the start, reaches zero at the end of the fall and stays there.
  SlopeStep steps[3];
  std::size_t stepCount;
  const double a1 = p.riseSlopeAPerUs, a2 = p.fallSlopeAPerUs;
  if (p.restTimeUs > 0) {
    steps[0] = {0.0, a1};
    steps[1] = {p.riseTimeUs, -(a1 + a2)};
    steps[2] = {p.riseTimeUs + p.fallTimeUs, a2};
    stepCount = 3;
  } else {
    steps[0] = {0.0, a1 + a2};
    steps[1] = {p.riseTimeUs, -(a1 + a2)};
    stepCount = 2;
  }
  HarmonicSeries series(steps, stepCount, p.periodUs);
  double taken = 0;
  const double enough = s.acSquaredA2 * (1 - kHarmonicResidualShare);
  while (s.count < kMaxHarmonics) {
    const double rms = series.Next();
    s.rmsA[s.count++] = rms;
    taken += rms * rms;
    if (!(taken < enough)) break;  // also stops on a NaN
  }
  s.residualSquaredA2 = s.acSquaredA2 > taken ? s.acSquaredA2 - taken : 0.0;
  return s;
}

CopperLoss CopperLossAt(const WindingLayout& w, const CurrentSpectrum& s, double freqKHz, double temperatureC) {
  CopperLoss loss;
  loss.temperatureC = temperatureC;
  loss.resistanceOhm = DcResistanceOhm(w, temperatureC);
  loss.skinDepthMm = SkinDepthMm(temperatureC, freqKHz);
  loss.phi = DowellPhi(w.wire.conductorMm, loss.skinDepthMm, w.pitchMm);
  loss.fundamentalFactor = DowellFactor(loss.phi, w.layers);
  double weighted = 0;  // sum of I_j^2 F_R(sqrt(j) phi)
  for (std::size_t j = 0; j < s.count; ++j) {
    const double factor = j == 0 ? loss.fundamentalFactor : DowellFactor(std::sqrt(j + 1.0) * loss.phi, w.layers);
    weighted += s.rmsA[j] * s.rmsA[j] * factor;
  }
  if (s.residualSquaredA2 > 0)
    weighted += s.residualSquaredA2 * DowellFactor(std::sqrt(s.count + 1.0) * loss.phi, w.layers);
  loss.dcW = s.meanA * s.meanA * loss.resistanceOhm;
  loss.acW = weighted * loss.resistanceOhm;
  loss.totalW = loss.dcW + loss.acW;
  loss.effectiveAcFactor = s.acSquaredA2 > 0 ? weighted / s.acSquaredA2 : loss.fundamentalFactor;
  return loss;
}

}  // namespace quandel::analysis
