#include "calc/fitted_loss.h"

#include <cmath>

namespace quandel {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Share sums and loop closure are checked to this slack, for fractions written with a few digits.
constexpr double kFractionSlack = 1e-6;

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

const SteinmetzRange& RangeAt(const FittedLossModel& model, double freqHz) {
  const SteinmetzRange* chosen = model.ranges.first;
  for (std::size_t i = 1; i < model.ranges.count; ++i) {
    if (freqHz >= model.ranges.first[i].fromFreqHz) chosen = &model.ranges.first[i];
  }
  return *chosen;
}

// k's temperature and DC-bias factor.
double ConditionFactor(const FittedLossModel& model, double dcBiasAPerM, double temperatureC) {
  const double t = temperatureC - model.referenceTemperatureC;
  return std::exp(model.temperatureLinearPerK * t + model.temperatureQuadraticPerK2 * t * t +
                  model.dcBiasPerAPerM * std::fabs(dcBiasAPerM));
}

bool ConditionsValid(const FittedLossModel& model, double freqHz, double fluxAmplitudeT, double dcBiasAPerM,
                     double temperatureC) {
  const FittedLossValidity& v = model.validity;
  // Written so that NaN fails every comparison.
  return freqHz >= v.minFreqHz && freqHz <= v.maxFreqHz && fluxAmplitudeT >= v.minFluxAmplitudeT &&
         fluxAmplitudeT <= v.maxFluxAmplitudeT && temperatureC >= v.minTemperatureC &&
         temperatureC <= v.maxTemperatureC && std::fabs(dcBiasAPerM) <= v.maxDcBiasAPerM;
}

std::optional<double> FiniteOrEmpty(double value) {
  if (!std::isfinite(value) || value < 0.0) return std::nullopt;
  return value;
}

}  // namespace

const FittedLossModel* FindFittedLossModel(std::string_view material) {
  for (std::size_t i = 0; i < kFittedLossModelCount; ++i) {
    if (SameName(material, kFittedLossModels[i].material)) return &kFittedLossModels[i];
  }
  return nullptr;
}

double IgseCoefficient(double k, double alpha, double beta) {
  // integral_0^2pi |cos t|^alpha dt = 2 sqrt(pi) Gamma((alpha + 1) / 2) / Gamma(alpha / 2 + 1)
  const double cosineIntegral = 2.0 * std::sqrt(kPi) * std::tgamma((alpha + 1.0) / 2.0) / std::tgamma(alpha / 2.0 + 1.0);
  return k / (std::pow(2.0 * kPi, alpha - 1.0) * cosineIntegral * std::pow(2.0, beta - alpha));
}

std::optional<double> FittedLossDensity(const FittedLossModel& model, double freqHz, const FluxSegment* segments,
                                        std::size_t segmentCount, double dcBiasAPerM, double temperatureC) {
  if (segments == nullptr || segmentCount == 0) return std::nullopt;
  // Peak-to-peak swing from the running flux; shares and closure checked on the way.
  double flux = 0.0, lowest = 0.0, highest = 0.0, shares = 0.0, largestChange = 0.0;
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const FluxSegment& s = segments[i];
    if (!std::isfinite(s.fluxChangeT) || !(s.periodFraction >= 0.0) || !(s.periodFraction <= 1.0)) return std::nullopt;
    if (s.fluxChangeT != 0.0 && s.periodFraction < kMinSegmentFraction) return std::nullopt;
    flux += s.fluxChangeT;
    lowest = std::fmin(lowest, flux);
    highest = std::fmax(highest, flux);
    shares += s.periodFraction;
    largestChange = std::fmax(largestChange, std::fabs(s.fluxChangeT));
  }
  const double swing = highest - lowest;
  if (shares > 1.0 + kFractionSlack || std::fabs(flux) > kFractionSlack * swing) return std::nullopt;
  if (!ConditionsValid(model, freqHz, swing / 2.0, dcBiasAPerM, temperatureC)) return std::nullopt;

  const SteinmetzRange& range = RangeAt(model, freqHz);
  const double dutyExponent = model.dutyExponent > 0.0 ? model.dutyExponent : range.alpha;
  double segmentSum = 0.0;
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const FluxSegment& s = segments[i];
    if (s.fluxChangeT == 0.0) continue;
    segmentSum += std::pow(std::fabs(s.fluxChangeT), range.alpha) * std::pow(s.periodFraction, 1.0 - dutyExponent);
  }
  const double ki = IgseCoefficient(range.k, range.alpha, range.beta);
  return FiniteOrEmpty(ki * ConditionFactor(model, dcBiasAPerM, temperatureC) *
                       std::pow(swing, range.beta - range.alpha) * std::pow(freqHz, range.alpha) * segmentSum);
}

std::optional<double> FittedLossDensityTriangle(const FittedLossModel& model, double freqHz,
                                                double fluxAmplitudeT, double risingFraction,
                                                double fallingFraction, double dcBiasAPerM,
                                                double temperatureC) {
  if (!(fluxAmplitudeT > 0.0)) return std::nullopt;
  const FluxSegment segments[] = {{2.0 * fluxAmplitudeT, risingFraction}, {-2.0 * fluxAmplitudeT, fallingFraction}};
  return FittedLossDensity(model, freqHz, segments, 2, dcBiasAPerM, temperatureC);
}

std::optional<double> FittedLossDensitySine(const FittedLossModel& model, double freqHz, double fluxAmplitudeT,
                                            double dcBiasAPerM, double temperatureC) {
  if (!ConditionsValid(model, freqHz, fluxAmplitudeT, dcBiasAPerM, temperatureC)) return std::nullopt;
  const SteinmetzRange& range = RangeAt(model, freqHz);
  return FiniteOrEmpty(range.k * ConditionFactor(model, dcBiasAPerM, temperatureC) *
                       std::pow(freqHz, range.alpha) * std::pow(fluxAmplitudeT, range.beta) * model.sineFactor);
}

}  // namespace quandel
