#include "analysis/saturation.h"

#include <cmath>

namespace quandel::analysis {

SaturationData SaturationDataOf(Material material) {
  return IsKnownMaterial(material) ? MaterialRow(material).saturation : SaturationData{};
}

FluxArea FluxAreaOf(double aeMm2, std::optional<double> aminMm2) {
  FluxArea area;
  if (!(aeMm2 > 0) || !std::isfinite(aeMm2)) return area;
  area.known = true;
  area.areaMm2 = aeMm2;
  if (aminMm2 && *aminMm2 > 0 && *aminMm2 < aeMm2) {
    area.areaMm2 = *aminMm2;
    area.basis = FluxAreaBasis::kAmin;
  }
  return area;
}

std::optional<SaturationFlux> SaturationFluxAt(Material material, double temperatureC) {
  const SaturationData data = SaturationDataOf(material);
  if (!data.known || !std::isfinite(temperatureC)) return std::nullopt;
  SaturationFlux flux;
  if (temperatureC <= kSaturationLowTemperatureC) {
    flux.fluxT = data.at25T;
    return flux;
  }
  // The share of the way from 25 to 100 degC; written so that both ends give the makers' figures exactly.
  const double u = (temperatureC - kSaturationLowTemperatureC) /
                   (kSaturationHighTemperatureC - kSaturationLowTemperatureC);
  flux.fluxT = data.at25T * (1 - u) + data.at100T * u;
  flux.extrapolated = temperatureC > kSaturationHighTemperatureC;
  if (flux.fluxT < 0) flux.fluxT = 0;
  return flux;
}

}  // namespace quandel::analysis
