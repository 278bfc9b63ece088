#include "analysis/core_loss.h"

#include <algorithm>
#include <cmath>

#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

constexpr double kMu0HPerM = 4e-7 * 3.141592653589793;
constexpr double kHzPerKHz = 1000.0;
constexpr double kWattsPerMilliwatt = 0.001;
constexpr double kCubicMetresPerCm3 = 1e-6;

// The main calculation reads its tables from 25 kHz up.
double TableFreqKHz(double freqKHz) { return freqKHz < kLowestTableFreqKHz ? kLowestTableFreqKHz : freqKHz; }

std::optional<double> TableLossW(const CoreLossCore& core, double fluxSwingT) {
  if (!IsKnownMaterial(core.material) || MaterialRow(core.material).lossTable.table == nullptr) return std::nullopt;
  const double density = LossDensity(core.material, TableFreqKHz(core.freqKHz), fluxSwingT / 2);  // mW/cm3
  return Known(density * core.veCm3 * kWattsPerMilliwatt);
}

std::optional<double> FittedLossW(const CoreLossCore& core, const OperatingPoint& p, double fluxSwingT,
                                  double dcBiasAPerM, double temperatureC) {
  if (!(p.periodUs > 0)) return std::nullopt;
  const FluxSegment segments[] = {{fluxSwingT, p.riseTimeUs / p.periodUs}, {-fluxSwingT, p.fallTimeUs / p.periodUs}};
  const std::optional<double> density = FittedLossDensity(*core.fitted, core.freqKHz * kHzPerKHz, segments, 2,
                                                          dcBiasAPerM, temperatureC);  // W/m3
  if (!density) return std::nullopt;
  return Known(*density * core.veCm3 * kCubicMetresPerCm3);
}

}  // namespace

CoreLossCore CoreLossCoreOf(Material material, double freqKHz, double turns, double aeMm2, double veCm3,
                            double permeability) {
  CoreLossCore core;
  core.material = material;
  if (IsKnownMaterial(material)) {
    core.fitted = FindFittedLossModel(MaterialRow(material).token);
    if (!Positive(permeability)) permeability = MaterialRow(material).initialPermeability;
  }
  core.freqKHz = freqKHz;
  core.turns = turns;
  core.aeMm2 = aeMm2;
  core.veCm3 = veCm3;
  core.permeability = permeability;
  return core;
}

bool CoreLossFigure::ModelsDiffer() const {
  if (model != CoreLossModel::kFitted || !tableLossW || !(lossW > 0)) return false;
  return std::fabs(*tableLossW / lossW - 1) > kCoreLossModelsDifferShare;
}

std::optional<CoreLossFigure> CoreLossAt(const CoreLossCore& core, const OperatingPoint& p, double temperatureC) {
  if (!(core.turns >= 1) || !Positive(core.turns) || !Positive(core.aeMm2) || !Positive(core.veCm3) ||
      !Positive(core.freqKHz))
    return std::nullopt;
  CoreLossFigure f;
  // uH x A / mm2 = T per turn.
  const std::optional<double> swing = Known(p.inductanceUH * p.swingA / core.turns / core.aeMm2);
  if (!swing) return std::nullopt;
  f.fluxSwingT = swing;
  f.tableLossW = TableLossW(core, *swing);
  if (core.fitted && Positive(core.permeability) && std::isfinite(temperatureC)) {
    const double meanFluxT = p.inductanceUH * p.meanA / core.turns / core.aeMm2;
    f.dcBiasAPerM = Known(std::fabs(meanFluxT) / (kMu0HPerM * core.permeability));
    const FittedLossValidity& v = core.fitted->validity;
    const double modelC = std::clamp(temperatureC, v.minTemperatureC, v.maxTemperatureC);
    std::optional<double> fitted;
    if (*swing == 0) {
      fitted = 0.0;
    } else if (f.dcBiasAPerM) {
      fitted = FittedLossW(core, p, *swing, *f.dcBiasAPerM, modelC);
    }
    if (fitted) {
      f.model = CoreLossModel::kFitted;
      f.lossW = *fitted;
      f.modelTemperatureC = modelC;
      f.temperatureClamped = modelC != temperatureC;
      return f;
    }
    f.fittedOutOfRange = true;
  }
  if (!f.tableLossW) return std::nullopt;
  f.model = CoreLossModel::kTable;
  f.lossW = *f.tableLossW;
  return f;
}

}  // namespace quandel::analysis
