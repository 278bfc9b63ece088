// Fourier harmonics of a periodic, continuous, piecewise-linear current, in closed form.
//
// The second derivative of such a current is a train of steps in its slope: a change ds_k (A/us) at each
// breakpoint t_k (us). Integrating the Fourier integral twice by parts gives, for harmonic j of a period T
// (omega = 2 pi / T),
//   I_j,rms = sqrt(2) / (T (j omega)^2) * | sum_k ds_k exp(-i j omega t_k) |
// (derived from the Fourier series; cf. R. W. Erickson, D. Maksimovic, "Fundamentals of Power Electronics",
// 3rd ed., Springer 2020, section 10.4.7, PWM waveform harmonics). CCM has two breakpoints, DCM three.
// For a CCM triangle of peak-to-peak swing dI rising for D T this is
//   I_j,rms = dI |sin(j pi D)| / (sqrt(2) pi^2 j^2 D (1 - D)),  and  sum_j I_j^2 = dI^2 / 12.
#pragma once

#include <cstddef>

namespace quandel::analysis {

struct SlopeStep {
  double timeUs;
  double slopeChangeAPerUs;
};

// The harmonics of one waveform, one after the other from the fundamental. The phase factors of harmonic j
// are the j-th powers of those of the fundamental, built up by complex multiplication (no trigonometric
// call per harmonic; the rounding grows as j times the machine epsilon).
class HarmonicSeries {
 public:
  static constexpr std::size_t kMaxSteps = 4;
  // At most kMaxSteps steps are used.
  HarmonicSeries(const SlopeStep* steps, std::size_t stepCount, double periodUs);
  // RMS value (A) of the next harmonic: the fundamental first.
  double Next();

 private:
  std::size_t stepCount_ = 0;
  double harmonic_ = 0;
  double scale_ = 0;
  double slope_[kMaxSteps] = {}, baseRe_[kMaxSteps] = {}, baseIm_[kMaxSteps] = {};
  double powerRe_[kMaxSteps] = {}, powerIm_[kMaxSteps] = {};
};

// RMS values of harmonics 1 ... `count` into rmsA[0 ... count-1].
void HarmonicRms(const SlopeStep* steps, std::size_t stepCount, double periodUs, std::size_t count,
                 double* rmsA);

// Harmonic j of the CCM triangle above, from its closed form (for checks).
double TriangleHarmonicRms(double swingA, double dutyCycle, double harmonic);

}  // namespace quandel::analysis
