// Annealed copper of the International Annealed Copper Standard (IEC 60028, 1925): resistivity and its
// temperature coefficient, and the skin depth that follows from them.
//
//   rho(T)   = rho20 (1 + alpha20 (T - 20)),  rho20 = 1/58 = 0.017241 Ohm mm2/m, alpha20 = 0.00393 1/K
//   delta(T) = sqrt(rho / (pi f mu0)),         in mm: delta = (100 / 2 pi) sqrt(rho / f_kHz)
//
// At 20 degC and 100 kHz the skin depth is 0.2090 mm; the main calculation's constant 2.0871 mm/sqrt(kHz)
// belongs to a resistivity 0.13 % lower, which changes nothing that is shown.
#pragma once

namespace quandel::analysis {

// Resistivity of IACS copper at 20 degC, Ohm mm2/m (IEC 60028).
inline constexpr double kCopperResistivity20OhmMm2PerM = 1.0 / 58.0;
// Temperature coefficient of that resistivity at 20 degC, 1/K (IEC 60028).
inline constexpr double kCopperTemperatureCoefficientPerK = 0.00393;

// Resistivity at `temperatureC`, Ohm mm2/m.
double CopperResistivityOhmMm2PerM(double temperatureC);

// Skin depth of copper at `temperatureC` and `freqKHz`, mm.
double SkinDepthMm(double temperatureC, double freqKHz);

}  // namespace quandel::analysis
