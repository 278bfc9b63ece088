// The whole supply range, not only its ends: the operating point, flux and core loss at evenly spaced
// supply voltages (kScanPoints, both ends included), with a point added where the conduction mode changes
// between two of them (found by bisection to kModeEdgeStepV). A boost's ripple fraction peaks near
// Vin = 2/3 (Vout + Vd) and its volt-seconds near Vin = (Vout + Vd) / 2, and its current can turn
// discontinuous inside the range while both ends run continuous (operating_point.h).
// The ends are the main calculation's own states; between them the continuous-conduction state is found
// by the main calculation's duty-cycle step (ContinuousSupplyPointAt).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/core_loss.h"
#include "analysis/operating_point.h"

namespace quandel::analysis {

inline constexpr int kScanPoints = 9;
// The supply voltage at which the mode changes is found to this (V).
inline constexpr double kModeEdgeStepV = 0.01;

// The main calculation's duty-cycle step at `vinV`: 20 passes of D from the drops, then the input current
// from D, with Vsw = Rds Iin of the previous pass (or Usat).
SupplyPoint ContinuousSupplyPointAt(const Converter& converter, double vinV);

struct ScanPoint {
  double vinV = 0;
  bool supplyEnd = false;  // Vin min or Vin max, the main calculation's state
  std::optional<OperatingPoint> operatingPoint;  // at the nominal inductance
  std::optional<double> peakFluxT;
  std::optional<CoreLossFigure> coreLoss;  // at temperatureC when known, else at the maximum temperature
  std::optional<double> temperatureC;
};

struct SupplyScan {
  std::vector<ScanPoint> points;  // in rising Vin
  // The points with the highest figure of each kind.
  std::optional<std::size_t> highestRipple;
  std::optional<std::size_t> highestPeakFlux;
  std::optional<std::size_t> highestCoreLoss;
  std::optional<std::size_t> hottest;
  // Where the current is discontinuous: the lowest and highest Vin of the points that are.
  std::optional<double> discontinuousFromV;
  std::optional<double> discontinuousToV;
};

// The operating points of the scan (no losses yet): the ends from `atVinMin` and `atVinMax`.
SupplyScan ScanSupplyRange(const Converter& converter, const SupplyPoint& atVinMin, const SupplyPoint& atVinMax,
                           double inductanceUH, double turns, double aeMm2);

// Fills the summary indices and the discontinuous span from the points.
void SummarizeScan(SupplyScan& scan);

}  // namespace quandel::analysis
