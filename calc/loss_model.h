// Ferrite core loss model: loss density tables of four materials, read by power-law
// interpolation (straight lines on log-log axes) between neighbouring frequencies and
// between neighbouring flux densities.
//
// Units: frequency in kHz, flux-density amplitude in T, loss density in mW/cm3 (= kW/m3).
#pragma once

namespace quandel {

// The materials of the material list, in the order their names are tested.
enum class Ferrite { Russia, N27, N87, PC40 };

// Loss density (mW/cm3) for which limit mode finds the flux amplitude.
inline constexpr double kTargetLossDensity = 300.0;

// Lowest frequency of the tables, kHz; anything below reads as this.
inline constexpr double kLowestTableFreqKHz = 25.0;

// Limit mode: the flux-density amplitude (T) at which the loss density reaches
// `targetPv` (mW/cm3) at `freqKHz`, found from the material's reference pair of flux rows
// for that frequency, and capped (0.2 T for Russia, 0.3 T for the others).
// A frequency below 25 kHz is taken as 25 kHz. At 400 kHz or more the top pair of frequency
// columns is extended by its own power law. NaN frequency gives NaN.
double LimitFluxAmplitude(Ferrite material, double freqKHz,
                          double targetPv = kTargetLossDensity);

// Loss mode: loss density (mW/cm3) at flux-density amplitude `bT` (T) and `freqKHz`.
// The pair of flux rows is chosen by `bT`; below 0.05 T the lowest pair is extended, and at
// 0.4 T or more the top pair is extended by its power law (likewise the top pair of columns at
// 400 kHz or more). A negative amplitude is taken by its magnitude; zero gives 0.
// NaN inputs give NaN.
double LossDensity(Ferrite material, double freqKHz, double bT);

}  // namespace quandel
