// Ferrite core loss model: a material's loss density table, read by power-law interpolation
// (straight lines on log-log axes) between neighbouring frequencies and between neighbouring
// flux densities. The tables themselves are the materials' data (calc/materials.cpp).
//
// Units: frequency in kHz, flux-density amplitude in T, loss density in mW/cm3 (= kW/m3).
#pragma once

namespace quandel {

// Loss densities (mW/cm3) read from a maker's curves: [flux row][frequency column], the rows at
// 0.05, 0.1, 0.2 and 0.4 T, the columns at 25, 50, 100, 200 and 400 kHz.
using LossTable = double[4][5];

// How a material reads its table.
struct TableLossModel {
  const LossTable* table;  // null: the material has no table
  // Limit mode uses flux rows 2 and 3 below the first edge, rows 1 and 2 below the second,
  // rows 0 and 1 above it (kHz).
  double firstRowEdgeKHz;
  double secondRowEdgeKHz;
  double fluxCapT;  // highest flux-density amplitude limit mode gives
};

// Loss density (mW/cm3) for which limit mode finds the flux amplitude.
inline constexpr double kTargetLossDensity = 300.0;

// Lowest frequency of the tables, kHz; anything below reads as this.
inline constexpr double kLowestTableFreqKHz = 25.0;

// Limit mode: the flux-density amplitude (T) at which the loss density reaches
// `targetPv` (mW/cm3) at `freqKHz`, found from the material's reference pair of flux rows
// for that frequency, and capped at the model's flux cap.
// A frequency below 25 kHz is taken as 25 kHz. At 400 kHz or more the top pair of frequency
// columns is extended by its own power law. NaN frequency gives NaN.
double LimitFluxAmplitude(const TableLossModel& model, double freqKHz,
                          double targetPv = kTargetLossDensity);

// Loss mode: loss density (mW/cm3) at flux-density amplitude `bT` (T) and `freqKHz`.
// The pair of flux rows is chosen by `bT`; below 0.05 T the lowest pair is extended, and at
// 0.4 T or more the top pair is extended by its power law (likewise the top pair of columns at
// 400 kHz or more). A negative amplitude is taken by its magnitude; zero gives 0.
// NaN inputs give NaN.
double LossDensity(const TableLossModel& model, double freqKHz, double bT);

}  // namespace quandel
