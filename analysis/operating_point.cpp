#include "analysis/operating_point.h"

#include <cmath>

namespace quandel::analysis {

namespace {

// The main calculation's number of duty-cycle passes; the DCM solution uses at most as many, and stops
// once the switch drop moves by less than this (V) from one pass to the next.
constexpr int kSwitchDropPasses = 20;
constexpr double kSwitchDropSettledV = 1e-12;
// One period in us is this over the frequency in kHz.
constexpr double kMicrosecondsPerKHzPeriod = 1000.0;

bool AllFinite(const OperatingPoint& p) {
  for (double x : {p.vinV, p.inductanceUH, p.periodUs, p.riseTimeUs, p.fallTimeUs, p.restTimeUs, p.riseSlopeAPerUs,
                   p.fallSlopeAPerUs, p.peakA, p.valleyA, p.swingA, p.meanA, p.rmsA, p.acRmsA, p.ripplePercent,
                   p.inputCurrentA, p.switchDropV})
    if (!std::isfinite(x)) return false;
  return true;
}

double Slope(double swing, double timeUs) { return timeUs > 0 ? swing / timeUs : 0.0; }

ConductionMode ModeOfRipple(double ripplePercent) {
  return std::fabs(ripplePercent - 200.0) < kBoundaryRippleTolerancePercent ? ConductionMode::kBoundary
                                                                            : ConductionMode::kContinuous;
}

OperatingPoint Continuous(const Converter& c, const SupplyPoint& s, double inductanceUH) {
  OperatingPoint p;
  const bool stepDown = c.topology == Topology::kStepDown;
  p.vinV = s.vinV;
  p.inductanceUH = inductanceUH;
  p.periodUs = kMicrosecondsPerKHzPeriod / c.freqKHz;
  p.inputCurrentA = s.inputCurrentA;
  p.switchDropV = s.switchDropV;
  // The calculation's order of operations, so that the figures agree with the main window's digits.
  const double voltSeconds = stepDown ? s.dutyCycle * (s.vinV - s.switchDropV - c.voutV) * 1000 / c.freqKHz
                                      : s.dutyCycle * (s.vinV - s.switchDropV) * 1000 / c.freqKHz;
  p.meanA = stepDown ? c.ioutA : s.inputCurrentA;
  p.swingA = voltSeconds / inductanceUH;
  p.peakA = p.swingA * 0.5 + p.meanA;
  p.valleyA = p.peakA - p.swingA;
  p.rmsA = std::sqrt(p.valleyA * p.valleyA + p.valleyA * p.swingA + p.swingA * p.swingA / 3);
  p.acRmsA = std::fabs(p.swingA) / std::sqrt(12.0);
  p.ripplePercent = p.swingA / p.meanA * 100;
  p.riseTimeUs = s.dutyCycle * p.periodUs;
  p.fallTimeUs = p.periodUs - p.riseTimeUs;
  p.riseSlopeAPerUs = Slope(p.swingA, p.riseTimeUs);
  p.fallSlopeAPerUs = Slope(p.swingA, p.fallTimeUs);
  p.mode = ModeOfRipple(p.ripplePercent);
  return p;
}

// DCM: D1 and D2 from volt-second and charge balance, Vsw = Rds Iin iterated from the CCM drop.
std::optional<OperatingPoint> Discontinuous(const Converter& c, const SupplyPoint& s, double inductanceUH) {
  OperatingPoint p;
  const bool stepDown = c.topology == Topology::kStepDown;
  const double L = inductanceUH;
  const double periodUs = kMicrosecondsPerKHzPeriod / c.freqKHz;
  double switchDrop = s.switchDropV;
  double d1 = 0, d2 = 0, peak = 0, input = 0;
  for (int pass = 0; pass < kSwitchDropPasses; ++pass) {
    double v1, v2;
    if (stepDown) {
      v1 = s.vinV - switchDrop - c.voutV;
      v2 = c.voutV + c.vdiodeV;
      d1 = std::sqrt(2 * L * c.ioutA * (c.freqKHz / 1000) * v2 / (v1 * (v1 + v2)));
    } else {
      v1 = s.vinV - switchDrop;
      v2 = c.voutV + c.vdiodeV - s.vinV;
      d1 = std::sqrt(2 * L * c.ioutA * (c.freqKHz / 1000) * v2) / v1;
    }
    if (!(v1 > 0) || !(v2 > 0)) return std::nullopt;  // the supply cannot drive the stage
    peak = v1 * d1 * periodUs / L;
    d2 = d1 * v1 / v2;
    input = stepDown ? peak * d1 / 2 : peak * (d1 + d2) / 2;
    const double previous = switchDrop;
    // The current through the switch while it conducts: a buck's rises from 0 to Ipk (mean Ipk / 2).
    const double switchCurrent = stepDown ? peak / 2 : input;
    switchDrop = c.switchModel == SwitchModel::kChannelResistance ? c.rdsOhm * switchCurrent : c.usatV;
    if (std::fabs(switchDrop - previous) <= kSwitchDropSettledV) break;
  }
  const double conducting = d1 + d2;
  p.mode = ConductionMode::kDiscontinuous;
  p.vinV = s.vinV;
  p.inductanceUH = L;
  p.periodUs = periodUs;
  p.inputCurrentA = input;
  p.switchDropV = switchDrop;
  p.riseTimeUs = d1 * periodUs;
  p.fallTimeUs = d2 * periodUs;
  p.peakA = peak;
  p.valleyA = 0;
  p.swingA = peak;
  p.meanA = stepDown ? peak * conducting / 2 : input;
  p.rmsA = peak * std::sqrt(conducting / 3);
  // Ipk^2 s / 3 - (Ipk s / 2)^2 with s = D1 + D2, written without the difference of two squares.
  p.acRmsA = peak * std::sqrt(conducting * (1.0 / 3.0 - conducting / 4));
  p.ripplePercent = p.swingA / p.meanA * 100;
  p.riseSlopeAPerUs = Slope(peak, p.riseTimeUs);
  p.fallSlopeAPerUs = Slope(peak, p.fallTimeUs);
  if (conducting >= 1) {
    p.mode = ConductionMode::kBoundary;  // handled by the caller
  } else {
    p.restTimeUs = periodUs - p.riseTimeUs - p.fallTimeUs;
    if (ModeOfRipple(p.ripplePercent) == ConductionMode::kBoundary) p.mode = ConductionMode::kBoundary;
  }
  return p;
}

}  // namespace

SupplyPoint AnalysisSupplyPoint(const Converter& c, const SupplyPoint& mainPoint) {
  if (c.topology != Topology::kStepDown || c.switchModel != SwitchModel::kChannelResistance) return mainPoint;
  SupplyPoint s = mainPoint;
  s.switchDropV = c.rdsOhm * c.ioutA;
  s.dutyCycle = (c.voutV + c.vdiodeV) / (s.vinV + c.vdiodeV - s.switchDropV);
  s.inputCurrentA = s.dutyCycle * c.ioutA;
  return s;
}

std::optional<OperatingPoint> SolveOperatingPoint(const Converter& c, const SupplyPoint& s, double inductanceUH) {
  if (!(inductanceUH > 0) || !(c.freqKHz > 0) || !(s.dutyCycle > 0) || !(s.dutyCycle < 1)) return std::nullopt;
  OperatingPoint p = Continuous(c, s, inductanceUH);
  // A negative valley means the current would reverse: the diode stops it, and the stage runs in DCM.
  if (p.valleyA < 0) {
    const std::optional<OperatingPoint> discontinuous = Discontinuous(c, s, inductanceUH);
    if (!discontinuous) return std::nullopt;
    // With the same switch drop both balances put the boundary at the same inductance, so the DCM
    // solution needs the whole period only within a rounding of the boundary: CCM holds there.
    if (discontinuous->restTimeUs > 0) {
      p = *discontinuous;
    } else {
      p.mode = ConductionMode::kBoundary;
      p.valleyA = 0;
      p.swingA = p.peakA;
    }
  }
  if (!AllFinite(p) || !(p.periodUs > 0) || !(p.meanA >= 0) || !(p.swingA >= 0)) return std::nullopt;
  return p;
}

}  // namespace quandel::analysis
