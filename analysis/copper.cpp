#include "analysis/copper.h"

#include <cmath>

namespace quandel::analysis {

namespace {
constexpr double kPi = 3.141592653589793;
// delta = sqrt(rho / (pi f mu0)) with rho in Ohm mm2/m (1e-6 Ohm m), f in kHz (1e3 Hz) and
// mu0 = 4 pi 1e-7 H/m gives metres as sqrt(rho 1e-6 / (4 pi^2 1e-4 f)); times 1000 for mm.
constexpr double kSkinDepthFactorMm = 100.0 / (2.0 * kPi);
}  // namespace

double CopperResistivityOhmMm2PerM(double temperatureC) {
  return kCopperResistivity20OhmMm2PerM * (1.0 + kCopperTemperatureCoefficientPerK * (temperatureC - 20.0));
}

double SkinDepthMm(double temperatureC, double freqKHz) {
  return kSkinDepthFactorMm * std::sqrt(CopperResistivityOhmMm2PerM(temperatureC) / freqKHz);
}

}  // namespace quandel::analysis
