#include "analysis/dowell.h"

#include <cmath>

namespace quandel::analysis {

namespace {
// (pi/4)^(3/4): the square of equal area and its porosity for round wire.
const double kRoundWireFactor = std::pow(3.141592653589793 / 4, 0.75);
}  // namespace

double DowellPhi(double wireDiameterMm, double skinDepthMm, double pitchMm) {
  return kRoundWireFactor * (wireDiameterMm / skinDepthMm) * std::sqrt(wireDiameterMm / pitchMm);
}

double DowellFactor(double phi, double layers) {
  if (!(phi > 0)) return 1.0;
  const double s = std::sin(phi), c = std::cos(phi);
  double g1, g2;
  if (phi < 1) {
    const double sh = std::sinh(phi), ch = std::cosh(phi);
    const double denominator = 2 * (sh * sh + s * s);  // cosh 2phi - cos 2phi
    g1 = (2 * sh * ch + 2 * s * c) / denominator;
    g2 = (sh * c + ch * s) / denominator;
  } else {
    // Numerator and denominator times 2 exp(-2 phi).
    const double e1 = std::exp(-phi), e2 = e1 * e1, e4 = e2 * e2;
    const double sin2 = 2 * s * c, cos2 = c * c - s * s;
    const double denominator = 1 + e4 - 2 * e2 * cos2;
    g1 = (1 - e4 + 2 * e2 * sin2) / denominator;
    g2 = (e1 * (c + s) + e1 * e2 * (s - c)) / denominator;
  }
  return phi * (g1 + (2.0 / 3.0) * (layers * layers - 1) * (g1 - 2 * g2));
}

}  // namespace quandel::analysis
