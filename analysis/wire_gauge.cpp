#include "analysis/wire_gauge.h"

#include <cmath>

namespace quandel::analysis {

namespace {
constexpr int kThickestGauge = -3;  // 0000
constexpr int kThinnestGauge = 40;
}  // namespace

double AwgDiameterMm(int gauge) { return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0); }

std::optional<AwgSize> NearestAwg(double diameterMm) {
  if (!(diameterMm > 0) || !std::isfinite(diameterMm)) return std::nullopt;
  // Half a gauge beyond either end of the table is as far as "nearest" still means something.
  if (diameterMm > AwgDiameterMm(kThickestGauge) * std::pow(92.0, 0.5 / 39.0) ||
      diameterMm < AwgDiameterMm(kThinnestGauge) / std::pow(92.0, 0.5 / 39.0))
    return std::nullopt;
  const double area = diameterMm * diameterMm;
  AwgSize best{kThickestGauge, AwgDiameterMm(kThickestGauge)};
  for (int gauge = kThickestGauge + 1; gauge <= kThinnestGauge; ++gauge) {
    const double d = AwgDiameterMm(gauge);
    if (std::fabs(d * d - area) < std::fabs(best.diameterMm * best.diameterMm - area)) best = {gauge, d};
  }
  return best;
}

}  // namespace quandel::analysis
