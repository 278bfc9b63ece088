// The worst case of the choke over supply, inductance tolerance and temperature: every corner of
// {Vin min, Vin max} x {AL - tol, AL, AL + tol} x {25 degC, hot}, each with its inductance, ripple, mode,
// peak and RMS current and peak flux, checked against the loss-based flux limit and against Bsat(T) / 1.2.
//
// The peak flux splits into a part carried by the mean current and a part of the ripple,
//   Bpk = L Ipk / (N Ae) = AL N Idc / Ae + Vt / (2 N Ae)   (uH, A, mm2 -> T),
// so the highest flux is at the largest AL and the highest currents at the smallest. The two supply ends
// suffice: a buck's peak current grows with Vin (Idc = Iout, Vt rises); a boost's falls as Vin rises in both
// modes, although its ripple peaks at Vin = (Vout + Vd) / 2 (with x = Vin / (Vout + Vd), CCM:
// dIpk/dx = -Iout / x^2 + (1 - 2x) (Vout + Vd) T / (2L), and the ripple limit of CCM, dI <= 2 Iin, keeps the
// second term below the first; DCM: Ipk = sqrt(2 Iout (Vout + Vd - Vin) T / L)).
// The temperature changes only Bsat here (the inductance is taken as independent of temperature).
// Saturation sets in first where the core is narrowest, so the flux checked against Bsat is the flux in the
// narrowest section Amin, B = L Ipk / (N Amin), where the shape gives Amin (IEC 60205 lists Amin beside Ae
// for this reason); the loss-based limit stays on Ae, as the main calculation takes the core loss there.
// The corner with the highest ratio of peak flux to its limit binds the design.
// (After S. Maniktala, "Switching Power Supplies A-Z", 2nd ed., Newnes 2012, on worst-case design; the
// corners derived from the operating-point model, operating_point.h.)
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/operating_point.h"
#include "analysis/saturation.h"

namespace quandel::analysis {

enum class SupplyCorner { kVinMin, kVinMax };
enum class InductanceCorner { kLow, kNominal, kHigh };
enum class FluxCheck { kNone, kLossLimit, kSaturation };

// The main calculation's flux check lets the peak flux pass its limit by 0.5 mT.
inline constexpr double kFluxLimitToleranceT = 0.0005;
// The lower temperature of the worst case, degC.
inline constexpr double kCoolTemperatureC = 25.0;

struct SupplyCase {
  SupplyCorner corner = SupplyCorner::kVinMin;
  SupplyPoint point;
};

struct WorstCaseInput {
  Converter converter;
  std::vector<SupplyCase> supplies;  // Vin min and Vin max, as the main calculation found them
  double inductanceUH = 0;       // nominal
  double alNH = 0;               // nominal inductance factor (NaN when unknown: only shown)
  double tolerancePercent = 10;  // of AL
  double turns = 0;
  double aeMm2 = 0;
  double fluxAreaMm2 = 0;        // the section the saturation check uses (Amin); not above 0: Ae
  double fluxLimitT = 0;         // the loss-based limit of the main calculation
  Material material = Material::kUnknown;
  double hotTemperatureC = 100;
};

struct WorstCaseCell {
  SupplyCorner supply = SupplyCorner::kVinMin;
  std::optional<double> vinV;
  InductanceCorner inductanceCorner = InductanceCorner::kNominal;
  std::optional<double> inductanceUH;
  std::optional<double> alNH;
  bool hot = false;
  std::optional<double> temperatureC;
  std::optional<OperatingPoint> point;
  std::optional<double> peakFluxT;              // on Ae: against the loss-based limit
  std::optional<double> peakFluxSaturationAreaT;  // in the flux area (Amin or Ae): against Bsat / 1.2
  std::optional<double> saturationFluxT;
  bool saturationExtrapolated = false;
  std::optional<double> fluxToLimitRatio;       // Bpk / flux limit
  std::optional<double> fluxToSaturationRatio;  // Bpk in the flux area / (Bsat / 1.2)
  bool overFluxLimit = false;                   // by more than the 0.5 mT the main window allows
  bool overSaturation = false;
};

struct WorstCase {
  std::vector<WorstCaseCell> cells;  // supply, then AL low/nominal/high, then 25 degC / hot
  std::optional<std::size_t> bindingCell;
  FluxCheck bindingCheck = FluxCheck::kNone;
  std::optional<std::size_t> highestCurrentCell;  // highest peak current
};

WorstCase AnalyzeWorstCase(const WorstCaseInput& input);

}  // namespace quandel::analysis
