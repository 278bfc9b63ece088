#include "analysis/calibration.h"

#include <cmath>

#include "calc/inductor_design.h"
#include "calc/number_checks.h"

namespace quandel::analysis {

namespace {

constexpr double kNanohenriesPerMicrohenry = 1000.0;
constexpr double kPercent = 100.0;
// Bisection halves the interval; a double interval stops shrinking long before this many steps.
constexpr int kBisectionSteps = 2000;

double AlOfGapNH(const GappedCore& core, double gapMm) {
  const CoreMagnetics magnetics{core.aeMm2, core.anMm2, core.leMm, core.permeability, core.residualGapMm};
  return GapModel(magnetics, gapMm).inductanceFactorUH * kNanohenriesPerMicrohenry;
}

bool UsableCore(const GappedCore& core) {
  return Positive(core.aeMm2) && Positive(core.anMm2) && Positive(core.leMm) &&
         core.permeability > 1 && std::isfinite(core.permeability) && std::isfinite(core.residualGapMm) &&
         Positive(core.leMm / core.permeability + core.residualGapMm);
}

// Turns, inductance and the peak flux of the higher supply end for `turns` on a set of `alNH`.
CalibratedWinding WindingAt(const CalibrationInput& in, double alNH, double turns) {
  CalibratedWinding w;
  w.alNH = alNH;
  if (!(turns >= 1) || !std::isfinite(turns)) return w;
  w.turns = turns;
  const double inductanceUH = alNH * turns * turns / kNanohenriesPerMicrohenry;
  if (!Positive(inductanceUH)) return w;
  w.inductanceUH = inductanceUH;
  const double ae = in.core.aeMm2;
  if (!Positive(ae)) return w;
  for (const SupplyCase& supply : in.supplies) {
    const std::optional<OperatingPoint> point = SolveOperatingPoint(in.converter, supply.point, inductanceUH);
    if (!point) continue;
    const double flux = inductanceUH * point->peakA / (turns * ae);
    if (!std::isfinite(flux)) continue;
    if (!w.peakFluxT || flux > *w.peakFluxT) {
      w.peakFluxT = flux;
      w.peakFluxEnd = supply.corner;
    }
  }
  if (w.peakFluxT && Positive(in.fluxLimitT))
    w.overFluxLimit = *w.peakFluxT > in.fluxLimitT + kFluxLimitToleranceT;
  if (in.saturationHotT && std::isfinite(*in.saturationHotT)) {
    const double area = Positive(in.fluxAreaMm2) ? in.fluxAreaMm2 : ae;
    w.saturationCurrentHotA = Known(*in.saturationHotT * turns * area / inductanceUH);
    if (w.peakFluxT) {
      const double areaFluxT = area == ae ? *w.peakFluxT : *w.peakFluxT * (ae / area);
      w.overSaturation = areaFluxT > *in.saturationHotT / kSaturationMargin;
    }
  }
  return w;
}

// The turns reaching `minimumInductanceUH` on a set of `alNH`, as the calculation takes them.
std::optional<double> TurnsForInductance(double minimumInductanceUH, double alNH) {
  if (!Positive(minimumInductanceUH) || !Positive(alNH)) return std::nullopt;
  const double turns = WholeNotBelow(std::sqrt(minimumInductanceUH / (alNH / kNanohenriesPerMicrohenry)));
  if (!(turns >= 1) || !std::isfinite(turns)) return std::nullopt;
  return turns;
}

}  // namespace

double LongestModelGapMm(double anMm2) { return 2 * std::sqrt(3 * anMm2); }

std::optional<double> GapForInductanceFactor(const GappedCore& core, double alNH, GapSolution& solution) {
  solution = GapSolution::kNotSolved;
  if (!UsableCore(core) || !Positive(alNH)) return std::nullopt;
  double low = 0;  // AL(low) >= alNH
  double high = LongestModelGapMm(core.anMm2);
  const double ungapped = AlOfGapNH(core, low);
  if (!std::isfinite(ungapped) || !std::isfinite(AlOfGapNH(core, high))) return std::nullopt;
  if (alNH > ungapped) {
    solution = GapSolution::kAboveUngapped;
    return std::nullopt;
  }
  if (alNH == ungapped) {  // the ungapped set itself (shorter gaps change no bit of AL)
    solution = GapSolution::kSolved;
    return 0.0;
  }
  if (alNH < AlOfGapNH(core, high)) {
    solution = GapSolution::kBeyondModel;
    return std::nullopt;
  }
  for (int step = 0; step < kBisectionSteps; ++step) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    if (AlOfGapNH(core, middle) >= alNH)
      low = middle;
    else
      high = middle;
  }
  // Of the two ends, the one whose AL is nearer.
  const double gap =
      std::fabs(AlOfGapNH(core, low) - alNH) <= std::fabs(AlOfGapNH(core, high) - alNH) ? low : high;
  solution = GapSolution::kSolved;
  return gap;
}

CalibrationResult Calibrate(const CalibrationInput& in) {
  CalibrationResult r;
  const Measurement& m = in.measurement;
  r.kind = m.kind;
  double alNH = 0;
  if (m.kind == MeasurementKind::kInductanceAndTurns) {
    r.measuredInductanceUH = Known(m.inductanceUH);
    r.testTurns = Known(m.testTurns);
    if (Positive(m.inductanceUH) && m.testTurns >= 1 && std::isfinite(m.testTurns))
      alNH = m.inductanceUH / (m.testTurns * m.testTurns) * kNanohenriesPerMicrohenry;
  } else {
    alNH = m.alNH;
  }
  if (Positive(in.designAlNH)) r.designAlNH = in.designAlNH;
  if (in.designGapMm >= 0 && std::isfinite(in.designGapMm)) r.designGapMm = in.designGapMm;
  if (Positive(in.minimumInductanceUH)) r.minimumInductanceUH = in.minimumInductanceUH;
  if (!Positive(alNH)) return r;
  r.measuredAlNH = alNH;
  if (r.designAlNH) r.alDeviationPercent = Known((alNH / *r.designAlNH - 1) * kPercent);

  if (UsableCore(in.core)) r.ungappedAlNH = Known(AlOfGapNH(in.core, 0));
  r.effectiveGapMm = GapForInductanceFactor(in.core, alNH, r.gapSolution);

  if (!r.minimumInductanceUH) return r;
  const std::optional<double> turns = TurnsForInductance(in.minimumInductanceUH, alNH);
  if (turns) r.winding = WindingAt(in, alNH, *turns);

  const double tolerance = std::fabs(in.tolerancePercent);
  if (!(tolerance < kPercent)) return r;
  r.tolerancePercent = tolerance;
  const struct {
    InductanceCorner corner;
    double factor;
  } kCorners[] = {{InductanceCorner::kLow, 1 - tolerance / kPercent},
                  {InductanceCorner::kNominal, 1},
                  {InductanceCorner::kHigh, 1 + tolerance / kPercent}};
  for (const auto& c : kCorners) {
    CalibrationCorner corner;
    corner.corner = c.corner;
    corner.alNH = alNH * c.factor;
    corner.turns = TurnsForInductance(in.minimumInductanceUH, corner.alNH);
    if (corner.turns) corner.inductanceUH = Known(corner.alNH * *corner.turns * *corner.turns / kNanohenriesPerMicrohenry);
    r.corners.push_back(corner);
  }
  const CalibrationCorner& lowest = r.corners.front();
  const CalibrationCorner& highest = r.corners.back();
  if (lowest.turns && Positive(highest.alNH)) {
    r.toleranceWinding = WindingAt(in, highest.alNH, *lowest.turns);
    r.toleranceLowInductanceUH = lowest.inductanceUH;
  }
  return r;
}

}  // namespace quandel::analysis
