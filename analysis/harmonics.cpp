#include "analysis/harmonics.h"

#include <cmath>

namespace quandel::analysis {

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

HarmonicSeries::HarmonicSeries(const SlopeStep* steps, std::size_t stepCount, double periodUs)
    : stepCount_(stepCount < kMaxSteps ? stepCount : kMaxSteps),
      scale_(std::sqrt(2.0) * periodUs / (4 * kPi * kPi)) {  // sqrt(2) / (T omega^2)
  const double omega = 2 * kPi / periodUs;
  for (std::size_t k = 0; k < stepCount_; ++k) {
    const double angle = -omega * steps[k].timeUs;
    slope_[k] = steps[k].slopeChangeAPerUs;
    baseRe_[k] = powerRe_[k] = std::cos(angle);
    baseIm_[k] = powerIm_[k] = std::sin(angle);
  }
}

double HarmonicSeries::Next() {
  harmonic_ += 1;
  double sumRe = 0, sumIm = 0;
  for (std::size_t k = 0; k < stepCount_; ++k) {
    sumRe += slope_[k] * powerRe_[k];
    sumIm += slope_[k] * powerIm_[k];
    const double re = powerRe_[k] * baseRe_[k] - powerIm_[k] * baseIm_[k];
    powerIm_[k] = powerRe_[k] * baseIm_[k] + powerIm_[k] * baseRe_[k];
    powerRe_[k] = re;
  }
  return scale_ / (harmonic_ * harmonic_) * std::hypot(sumRe, sumIm);
}

void HarmonicRms(const SlopeStep* steps, std::size_t stepCount, double periodUs, std::size_t count,
                 double* rmsA) {
  HarmonicSeries series(steps, stepCount, periodUs);
  for (std::size_t j = 0; j < count; ++j) rmsA[j] = series.Next();
}

double TriangleHarmonicRms(double swingA, double dutyCycle, double harmonic) {
  return swingA * std::fabs(std::sin(harmonic * kPi * dutyCycle)) /
         (std::sqrt(2.0) * kPi * kPi * harmonic * harmonic * dutyCycle * (1 - dutyCycle));
}

}  // namespace quandel::analysis
