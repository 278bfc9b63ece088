// Temperature rise of the choke by natural convection, Maniktala's fit to the makers' thermal resistance
// of E-type ferrite sets (S. Maniktala, "Switching Power Supplies A-Z", 2nd ed., Newnes 2012, p. 155):
//   Rth = 53 Ve^-0.54 K/W  (Ve in cm3, the core's effective volume),  dT = Rth (P_core + P_copper).
// The copper's loss grows with its resistance, so the winding temperature T solves
//   T = T_ambient + Rth (P_core + P_cu(T)),
// found by secant steps from the ambient (a plain fixed-point step where the secant does not fall).
// Where no solution exists below 1000 degC the copper's loss outruns the cooling: thermal runaway.
#pragma once

#include <cmath>
#include <optional>

namespace quandel::analysis {

// The thermal model's name, shown wherever a temperature is.
inline constexpr const char* kThermalModelName = "Maniktala, 2012";

// Rth (K/W) of a core of `veCm3` cm3.
double ManiktalaThermalResistanceKPerW(double veCm3);

// Above this the winding would be ash: no equilibrium, thermal runaway.
inline constexpr double kRunawayTemperatureC = 1000.0;
// The temperature is found to this (K); it is shown to a degree.
inline constexpr double kTemperatureToleranceK = 1e-3;
inline constexpr int kMaxThermalSteps = 60;

enum class ThermalOutcome { kSettled, kRunaway, kUnknown };

struct ThermalEquilibrium {
  ThermalOutcome outcome = ThermalOutcome::kUnknown;
  double temperatureC = 0;  // with kSettled
  int lossEvaluations = 0;
};

// The equilibrium temperature for `copperLossW(T)` (W at T degC, never negative), with the core's fixed loss.
template <class CopperLossAtTemperature>
ThermalEquilibrium SolveThermalEquilibrium(double ambientC, double thermalResistanceKPerW, double coreLossW,
                                           CopperLossAtTemperature&& copperLossW) {
  ThermalEquilibrium result;
  if (!std::isfinite(ambientC) || !(thermalResistanceKPerW > 0) || !std::isfinite(thermalResistanceKPerW) ||
      !(coreLossW >= 0) || !std::isfinite(coreLossW))
    return result;
  // g(T) = T_ambient + Rth (P_core + P_cu(T)) - T: the remaining rise; its root is the equilibrium.
  auto excess = [&](double t) {
    ++result.lossEvaluations;
    return ambientC + thermalResistanceKPerW * (coreLossW + copperLossW(t)) - t;
  };
  double t0 = ambientC, g0 = excess(t0);
  if (!std::isfinite(g0)) return result;
  double t1 = t0 + g0, g1 = excess(t1);
  for (int step = 0; step < kMaxThermalSteps; ++step) {
    if (!std::isfinite(g1)) return result;
    // Past the limit and still (or just) in balance: the equilibrium, if any, lies above the limit.
    if (t1 > kRunawayTemperatureC && g1 > -kTemperatureToleranceK) {
      result.outcome = ThermalOutcome::kRunaway;
      return result;
    }
    if (std::fabs(g1) <= kTemperatureToleranceK) {
      result.outcome = ThermalOutcome::kSettled;
      result.temperatureC = t1;
      return result;
    }
    const double slope = (g1 - g0) / (t1 - t0);
    // A secant that does not fall means the copper's loss rises faster than the cooling takes it away
    // (DC loss grows with rho; the proximity part may even shrink as the skin depth grows): step by the
    // excess and see whether it settles below the runaway limit.
    double next = slope < 0 && std::isfinite(slope) ? t1 - g1 / slope : t1 + g1;
    if (next < ambientC) next = ambientC;  // the losses are never negative
    if (next == t1) next = t1 + g1;
    t0 = t1;
    g0 = g1;
    t1 = next;
    g1 = excess(t1);
  }
  result.outcome = g1 > 0 ? ThermalOutcome::kRunaway : ThermalOutcome::kUnknown;
  return result;
}

}  // namespace quandel::analysis
