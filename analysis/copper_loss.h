// Copper loss of the choke's winding: the DC part Idc^2 Rdc(T) and the AC part by Dowell's method applied
// to each harmonic of the inductor current (P. L. Dowell, Proc. IEE 1966; the harmonic sum as in
// R. W. Erickson, D. Maksimovic, "Fundamentals of Power Electronics", 3rd ed., Springer 2020, 10.4.7):
//   Pcu = Rdc(T) [Idc^2 + sum_j I_j^2 F_R(sqrt(j) phi_1(T), M)].
// The harmonics come in closed form from the current's breakpoints (harmonics.h); the sum stops once the
// harmonics taken hold all but 1e-4 of the AC power (I_ac^2 is known exactly), at most 200 of them, and
// what is left is weighted with F_R of the next harmonic.
#pragma once

#include <array>
#include <cstddef>

#include "analysis/operating_point.h"
#include "analysis/winding.h"

namespace quandel::analysis {

inline constexpr std::size_t kMaxHarmonics = 200;
// Share of the AC power (I_ac^2) that may be left outside the harmonics summed one by one.
inline constexpr double kHarmonicResidualShare = 1e-4;

struct CurrentSpectrum {
  std::array<double, kMaxHarmonics> rmsA{};  // harmonics 1 ... count
  std::size_t count = 0;
  double meanA = 0;
  double acSquaredA2 = 0;        // I_ac^2, exact
  double residualSquaredA2 = 0;  // I_ac^2 less the harmonics taken (not below 0)
};

// The spectrum of the operating point's current.
CurrentSpectrum SpectrumOf(const OperatingPoint& point);

struct CopperLoss {
  double temperatureC = 0;
  double resistanceOhm = 0;      // Rdc at the temperature
  double skinDepthMm = 0;
  double phi = 0;                // Dowell's phi of the fundamental
  double fundamentalFactor = 0;  // Rac / Rdc of the fundamental
  double effectiveAcFactor = 0;  // P_ac / (Rdc I_ac^2); the fundamental's factor when there is no ripple
  double dcW = 0;
  double acW = 0;
  double totalW = 0;
};

CopperLoss CopperLossAt(const WindingLayout& winding, const CurrentSpectrum& spectrum, double freqKHz,
                        double temperatureC);

}  // namespace quandel::analysis
