#include "analysis/thermal.h"

#include <cmath>

namespace quandel::analysis {

namespace {
// Maniktala's fit: Rth = 53 K/W x (Ve / 1 cm3)^-0.54.
constexpr double kManiktalaCoefficientKPerW = 53.0;
constexpr double kManiktalaExponent = -0.54;
}  // namespace

double ManiktalaThermalResistanceKPerW(double veCm3) {
  return kManiktalaCoefficientKPerW * std::pow(veCm3, kManiktalaExponent);
}

}  // namespace quandel::analysis
