#include "analysis/worst_case.h"

#include <cmath>

#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

double Utilisation(const WorstCaseCell& cell, FluxCheck* check) {
  double worst = -1;
  *check = FluxCheck::kNone;
  if (cell.fluxToLimitRatio && *cell.fluxToLimitRatio > worst) {
    worst = *cell.fluxToLimitRatio;
    *check = FluxCheck::kLossLimit;
  }
  if (cell.fluxToSaturationRatio && *cell.fluxToSaturationRatio > worst) {
    worst = *cell.fluxToSaturationRatio;
    *check = FluxCheck::kSaturation;
  }
  return worst;
}

}  // namespace

WorstCase AnalyzeWorstCase(const WorstCaseInput& in) {
  WorstCase result;
  const double share = in.tolerancePercent / 100;
  const struct {
    InductanceCorner corner;
    double factor;
  } kInductances[] = {{InductanceCorner::kLow, 1 - share}, {InductanceCorner::kNominal, 1.0},
                      {InductanceCorner::kHigh, 1 + share}};
  const std::optional<SaturationFlux> coolSaturation = SaturationFluxAt(in.material, kCoolTemperatureC);
  const std::optional<SaturationFlux> hotSaturation = SaturationFluxAt(in.material, in.hotTemperatureC);
  const double fluxAreaMm2 = in.fluxAreaMm2 > 0 ? in.fluxAreaMm2 : in.aeMm2;
  result.cells.reserve(in.supplies.size() * 6);
  for (const SupplyCase& supply : in.supplies) {
    for (const auto& inductance : kInductances) {
      WorstCaseCell base;
      base.supply = supply.corner;
      base.vinV = Known(supply.point.vinV);
      base.inductanceCorner = inductance.corner;
      const double inductanceUH = in.inductanceUH * inductance.factor;
      base.inductanceUH = Known(inductanceUH);
      base.alNH = Known(in.alNH * inductance.factor);
      base.point = SolveOperatingPoint(in.converter, supply.point, inductanceUH);
      if (base.point && in.turns >= 1 && in.aeMm2 > 0) {
        base.peakFluxT = Known(inductanceUH * base.point->peakA / in.turns / in.aeMm2);
        base.peakFluxSaturationAreaT = Known(inductanceUH * base.point->peakA / in.turns / fluxAreaMm2);
      }
      if (base.peakFluxT && in.fluxLimitT > 0) {
        base.fluxToLimitRatio = Known(*base.peakFluxT / in.fluxLimitT);
        base.overFluxLimit = *base.peakFluxT > in.fluxLimitT + kFluxLimitToleranceT;
      }
      for (bool hot : {false, true}) {
        WorstCaseCell cell = base;
        cell.hot = hot;
        cell.temperatureC = Known(hot ? in.hotTemperatureC : kCoolTemperatureC);
        const std::optional<SaturationFlux>& saturation = hot ? hotSaturation : coolSaturation;
        if (saturation) {
          cell.saturationFluxT = saturation->fluxT;
          cell.saturationExtrapolated = saturation->extrapolated;
          if (cell.peakFluxSaturationAreaT) {
            const double allowed = saturation->fluxT / kSaturationMargin;
            cell.fluxToSaturationRatio = Known(*cell.peakFluxSaturationAreaT / allowed);
            cell.overSaturation = *cell.peakFluxSaturationAreaT > allowed;
          }
        }
        result.cells.push_back(cell);
      }
    }
  }
  // Ties go to the later cell: the hot one of a pair, whose saturation limit is the lower.
  double worst = -1, highestPeak = -1;
  for (std::size_t i = 0; i < result.cells.size(); ++i) {
    FluxCheck check;
    const double utilisation = Utilisation(result.cells[i], &check);
    if (check != FluxCheck::kNone && utilisation >= worst) {
      worst = utilisation;
      result.bindingCell = i;
      result.bindingCheck = check;
    }
    if (result.cells[i].point && result.cells[i].point->peakA >= highestPeak) {
      highestPeak = result.cells[i].point->peakA;
      result.highestCurrentCell = i;
    }
  }
  return result;
}

}  // namespace quandel::analysis
