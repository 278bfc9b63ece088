#include "analysis/supply_scan.h"

#include <cmath>

#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

constexpr int kDutyCyclePasses = 20;
// The bisection never takes more steps than this, whatever the range.
constexpr int kMaxBisectionSteps = 30;

bool Discontinuous(const std::optional<OperatingPoint>& p) {
  return p && p->mode == ConductionMode::kDiscontinuous;
}

ScanPoint PointAt(const Converter& c, const SupplyPoint& supply, bool end, double inductanceUH, double turns,
                  double aeMm2) {
  ScanPoint p;
  p.vinV = supply.vinV;
  p.supplyEnd = end;
  p.operatingPoint = SolveOperatingPoint(c, supply, inductanceUH);
  if (p.operatingPoint && turns >= 1 && aeMm2 > 0)
    p.peakFluxT = Known(inductanceUH * p.operatingPoint->peakA / turns / aeMm2);
  return p;
}

}  // namespace

SupplyPoint ContinuousSupplyPointAt(const Converter& c, double vinV) {
  SupplyPoint s;
  s.vinV = vinV;
  s.switchDropV = c.usatV;
  const bool stepDown = c.topology == Topology::kStepDown;
  for (int pass = 0; pass < kDutyCyclePasses; ++pass) {
    if (c.switchModel == SwitchModel::kChannelResistance) s.switchDropV = s.inputCurrentA * c.rdsOhm;
    s.dutyCycle = stepDown ? (c.voutV + c.vdiodeV) / (vinV + c.vdiodeV - s.switchDropV)
                           : (c.vdiodeV + c.voutV - vinV) / (c.vdiodeV + c.voutV - s.switchDropV);
    s.inputCurrentA = stepDown ? s.dutyCycle * c.ioutA : c.ioutA / (1 - s.dutyCycle);
  }
  return s;
}

SupplyScan ScanSupplyRange(const Converter& c, const SupplyPoint& lo, const SupplyPoint& hi, double inductanceUH,
                           double turns, double aeMm2) {
  SupplyScan scan;
  if (!std::isfinite(lo.vinV) || !std::isfinite(hi.vinV) || !(hi.vinV >= lo.vinV)) return scan;
  // Between the ends as at them: the main calculation's duty-cycle step, then the analysis's own switch drop
  // (a buck's switch carries the choke current).
  auto interior = [&](double vinV) {
    return PointAt(c, AnalysisSupplyPoint(c, ContinuousSupplyPointAt(c, vinV)), false, inductanceUH, turns, aeMm2);
  };
  scan.points.reserve(kScanPoints + 4);
  scan.points.push_back(PointAt(c, lo, true, inductanceUH, turns, aeMm2));
  if (hi.vinV == lo.vinV) {
    SummarizeScan(scan);
    return scan;
  }
  const double step = (hi.vinV - lo.vinV) / (kScanPoints - 1);
  for (int i = 1; i < kScanPoints; ++i) {
    ScanPoint next = i == kScanPoints - 1 ? PointAt(c, hi, true, inductanceUH, turns, aeMm2)
                                          : interior(lo.vinV + step * i);
    const ScanPoint& previous = scan.points.back();
    // Where the mode changes between two points, the point at which it changes.
    if (Discontinuous(previous.operatingPoint) != Discontinuous(next.operatingPoint) && previous.operatingPoint &&
        next.operatingPoint) {
      double a = previous.vinV, b = next.vinV;
      const bool aDiscontinuous = Discontinuous(previous.operatingPoint);
      std::optional<ScanPoint> edge;
      for (int s = 0; s < kMaxBisectionSteps && b - a > kModeEdgeStepV; ++s) {
        const double middle = (a + b) / 2;
        ScanPoint m = interior(middle);
        if (!m.operatingPoint) break;
        if (Discontinuous(m.operatingPoint) == aDiscontinuous) {
          a = middle;
        } else {
          b = middle;
        }
        // Keep the discontinuous side's last point: it shows the mode's edge.
        if (Discontinuous(m.operatingPoint)) edge = m;
      }
      if (edge && edge->vinV != previous.vinV && edge->vinV != next.vinV) scan.points.push_back(*edge);
    }
    scan.points.push_back(next);
  }
  SummarizeScan(scan);
  return scan;
}

void SummarizeScan(SupplyScan& scan) {
  auto highest = [&](auto figure) {
    std::optional<std::size_t> found;
    double best = -1;
    for (std::size_t i = 0; i < scan.points.size(); ++i) {
      const std::optional<double> value = figure(scan.points[i]);
      if (value && *value > best) {
        best = *value;
        found = i;
      }
    }
    return found;
  };
  scan.highestRipple = highest([](const ScanPoint& p) {
    return p.operatingPoint ? std::optional<double>(p.operatingPoint->ripplePercent) : std::nullopt;
  });
  scan.highestPeakFlux = highest([](const ScanPoint& p) { return p.peakFluxT; });
  scan.highestCoreLoss = highest([](const ScanPoint& p) {
    return p.coreLoss ? std::optional<double>(p.coreLoss->lossW) : std::nullopt;
  });
  scan.hottest = highest([](const ScanPoint& p) { return p.temperatureC; });
  scan.discontinuousFromV.reset();
  scan.discontinuousToV.reset();
  for (const ScanPoint& p : scan.points) {
    if (!Discontinuous(p.operatingPoint)) continue;
    if (!scan.discontinuousFromV) scan.discontinuousFromV = p.vinV;
    scan.discontinuousToV = p.vinV;
  }
}

}  // namespace quandel::analysis
