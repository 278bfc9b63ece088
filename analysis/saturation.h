// Saturation flux density of the program's ferrites at 25 and 100 degC: the makers' figures of the
// materials table (calc/materials.cpp names their sources); none for the Russian ferrite or an unknown
// material.
// Between the two temperatures Bsat is taken linear in T; below 25 degC it is held at the 25 degC value
// (ferrite's Bsat rises further as it cools, so this errs low), above 100 degC the line is extended (towards
// the Curie point), not below zero, and the figure is marked as extrapolated.
// The check follows the usual margin for ferrite chokes: the peak flux must stay below Bsat(T) / 1.2.
// The flux checked is the flux in the core's narrowest section, where it saturates first: Amin of a standard
// shape (IEC 60205 gives it beside Ae for this check), unless Ae is the smaller (the corners of some shapes
// are narrower than their uniform sections); Ae for a core of no known shape.
#pragma once

#include <optional>

#include "calc/materials.h"

namespace quandel::analysis {

// The materials table's own identity (calc/materials.h), also under the analysis's name.
using quandel::Material;
using quandel::SaturationData;

// Bsat divided by this is the highest peak flux the saturation check allows.
inline constexpr double kSaturationMargin = 1.2;
// The two temperatures of the makers' figures, degC.
inline constexpr double kSaturationLowTemperatureC = 25.0;
inline constexpr double kSaturationHighTemperatureC = 100.0;

SaturationData SaturationDataOf(Material material);

// The cross-section the saturation check takes the flux in.
enum class FluxAreaBasis { kAmin, kAe };

struct FluxArea {
  double areaMm2 = 0;
  FluxAreaBasis basis = FluxAreaBasis::kAe;
  bool known = false;  // Ae is a positive number
};

FluxArea FluxAreaOf(double aeMm2, std::optional<double> aminMm2);

struct SaturationFlux {
  double fluxT = 0;
  bool extrapolated = false;  // above 100 degC
};

// Bsat of `material` at `temperatureC`; nullopt without a figure or for a temperature that is not a number.
std::optional<SaturationFlux> SaturationFluxAt(Material material, double temperatureC);

}  // namespace quandel::analysis
