// Saturation flux density of the program's ferrites at 25 and 100 degC (H = 1200 A/m, 10 kHz):
//   N87   490 / 390 mT  TDK/EPCOS, "SIFERRIT material N87", data sheet, Sept 2017
//   N27   500 / 410 mT  TDK/EPCOS data as given in the PSMA / OpenMagnetics MAS materials data, 2026
//   PC40  510 / 390 mT  TDK PC40 figures as commonly quoted (H = 1194 A/m); not checked against TDK's
//                       PC40 material sheet here, so marked unconfirmed wherever it is shown
//   Russian ferrite and an unknown material: no figure.
// Between the two temperatures Bsat is taken linear in T; below 25 degC it is held at the 25 degC value
// (ferrite's Bsat rises further as it cools, so this errs low), above 100 degC the line is extended (towards
// the Curie point), not below zero, and the figure is marked as extrapolated.
// The check follows the usual margin for ferrite chokes: the peak flux must stay below Bsat(T) / 1.2.
#pragma once

#include <optional>

namespace quandel::analysis {

enum class Material { kUnknown, kN27, kN87, kPC40, kRussian };

// Bsat divided by this is the highest peak flux the saturation check allows.
inline constexpr double kSaturationMargin = 1.2;
// The two temperatures of the makers' figures, degC.
inline constexpr double kSaturationLowTemperatureC = 25.0;
inline constexpr double kSaturationHighTemperatureC = 100.0;

struct SaturationData {
  bool known = false;
  double at25T = 0;
  double at100T = 0;
  bool confirmed = false;      // checked against the maker's material sheet
  const char* source = "";     // the maker and the document, as cited
  const char* via = "";        // the data set the figures were taken from, when not the maker's own
};

SaturationData SaturationDataOf(Material material);

struct SaturationFlux {
  double fluxT = 0;
  bool extrapolated = false;  // above 100 degC
};

// Bsat of `material` at `temperatureC`; nullopt without a figure or for a temperature that is not a number.
std::optional<SaturationFlux> SaturationFluxAt(Material material, double temperatureC);

}  // namespace quandel::analysis
