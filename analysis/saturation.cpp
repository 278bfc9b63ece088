#include "analysis/saturation.h"

#include <cmath>

namespace quandel::analysis {

SaturationData SaturationDataOf(Material material) {
  switch (material) {
    case Material::kN87:
      return {true, 0.490, 0.390, true, "TDK/EPCOS, SIFERRIT N87, 2017"};
    case Material::kN27:
      return {true, 0.500, 0.410, true, "TDK/EPCOS", "OpenMagnetics MAS, 2026"};
    case Material::kPC40:
      return {true, 0.510, 0.390, false, "TDK PC40"};
    case Material::kRussian:
    case Material::kUnknown:
      break;
  }
  return {};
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
