// Ferrite core loss fitted to measured points: the improved generalised Steinmetz equation (iGSE) of
// K. Venkatachalam, C. R. Sullivan, T. Abdallah and H. Tacca, "Accurate prediction of ferrite core loss
// with nonsinusoidal waveforms using only Steinmetz parameters", IEEE COMPEL 2002 (first given by J. Li,
// T. Abdallah, C. R. Sullivan, IAS 2001), from Steinmetz parameters fitted per material to the MagNet
// measurements (Princeton PERL / Dartmouth, CC BY 4.0, sampled by OpenMagnetics MKF, MIT) by
// tools/fit_core_loss.py, which writes calc/fitted_loss_data.cpp.
//
// Units are SI throughout: frequency in Hz, flux density in T, DC bias field in A/m, temperature in
// degC, loss density in W/m3 (1 mW/cm3 = 1 kW/m3 = 1000 W/m3, kWattsPerCubicMetrePerMilliwattPerCm3).
//
//   sine, amplitude B:          Pv = k(T, H) * f^alpha * B^beta * sineFactor
//   piecewise-linear flux:      Pv = ki(T, H) * dB^(beta - alpha) * f^alpha * sum_m |dB_m|^alpha * d_m^(1 - alphaD)
//   ki = k / ((2 pi)^(alpha - 1) * integral_0^2pi |cos t|^alpha dt * 2^(beta - alpha))
//   k(T, H) = k * exp(c1 * (T - Tref) + c2 * (T - Tref)^2) * exp(h * |H|)
//
// dB is the peak-to-peak swing, dB_m the change of segment m and d_m its share of the period; a flat
// segment (DCM) adds nothing. alphaD is alpha unless the fit chose a duty exponent of its own. The
// temperature factor is the log-space form of the makers' quadratic (ct0 - ct1 T + ct2 T^2): always
// positive, with its minimum at Tref - c1 / (2 c2). Above a range's starting frequency its own k and
// alpha apply (the fit keeps the sine form continuous there).
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace quandel {

inline constexpr double kWattsPerCubicMetrePerMilliwattPerCm3 = 1000.0;

// Steinmetz parameters from `fromFreqHz` up to the next range: Pv = k f^alpha B^beta (W/m3, Hz, T).
struct SteinmetzRange {
  double fromFreqHz;
  double k;
  double alpha;
  double beta;
};

struct SteinmetzRanges {
  const SteinmetzRange* first;
  std::size_t count;
};

// Where the model may be used: the measured points' span with a margin.
struct FittedLossValidity {
  double minFreqHz, maxFreqHz;
  double minFluxAmplitudeT, maxFluxAmplitudeT;
  double minTemperatureC, maxTemperatureC;
  double maxDcBiasAPerM;
};

// |predicted / measured - 1| on the fitted points and the cross-validated estimate for unseen points.
struct FittedLossQuality {
  double meanError, p90Error, worstError;
  double crossValidatedMeanError, crossValidatedP90Error;
};

// One material's fitted model. A material row refers to its model by pointer (nullptr: none).
struct FittedLossModel {
  const char* material;  // the maker's name, e.g. "N87"
  SteinmetzRanges ranges;
  double referenceTemperatureC;
  double temperatureLinearPerK;      // c1
  double temperatureQuadraticPerK2;  // c2
  double dcBiasPerAPerM;             // h
  double dutyExponent;               // alphaD; 0: the range's alpha
  double sineFactor;
  FittedLossValidity validity;
  FittedLossQuality quality;
};

extern const FittedLossModel kFittedLossModels[];
extern const std::size_t kFittedLossModelCount;

// The model of `material` (letter case ignored), or nullptr.
const FittedLossModel* FindFittedLossModel(std::string_view material);

// Shortest share of the period a sloped flux segment may have (the measured duties span 0.1 to 0.9).
inline constexpr double kMinSegmentFraction = 0.05;

// One straight piece of the flux waveform: its change (T, signed) and its share of the period.
struct FluxSegment {
  double fluxChangeT;
  double periodFraction;
};

// Loss density (W/m3) of a periodic piecewise-linear flux by the iGSE. The segments must close the loop
// (changes summing to zero), their shares sum to at most 1 (any rest is flat), and each sloped segment
// lasts at least kMinSegmentFraction. Empty outside the model's range or for an input it cannot take
// (non-finite, negative, no swing).
std::optional<double> FittedLossDensity(const FittedLossModel& model, double freqHz, const FluxSegment* segments,
                                        std::size_t segmentCount, double dcBiasAPerM, double temperatureC);

// A triangle (CCM: rising + falling = 1) or a triangle with a flat rest (DCM: rising + falling < 1) of
// amplitude `fluxAmplitudeT` (half the peak-to-peak swing).
std::optional<double> FittedLossDensityTriangle(const FittedLossModel& model, double freqHz,
                                                double fluxAmplitudeT, double risingFraction,
                                                double fallingFraction, double dcBiasAPerM,
                                                double temperatureC);

// A sinusoidal flux of amplitude `fluxAmplitudeT`: the Steinmetz equation.
std::optional<double> FittedLossDensitySine(const FittedLossModel& model, double freqHz, double fluxAmplitudeT,
                                            double dcBiasAPerM, double temperatureC);

// The iGSE coefficient ki of Steinmetz parameters k, alpha, beta (closed form of the cosine integral).
double IgseCoefficient(double k, double alpha, double beta);

}  // namespace quandel
