// Calibration from a measurement ("what did I wind?"). The user winds Nt test turns on the gapped set and
// measures Lt, or reads its AL off an AL tester:
//   AL = 1000 Lt / Nt^2                                  (uH -> nH)
// The effective gap is the gap at which the calculation's own gap model (calc/inductor_design.h, McLyman's
// fringing factor; W. T. McLyman, "Transformer and Inductor Design Handbook", 3rd ed., 2004, ch. 8) gives
// that AL:
//   AL(g) = mu0 Ae / le_eq(g),  le_eq(g) = (le - g / F(g)) / mu + g / F(g) + residual gap,
//   F(g)  = 1 + (g / sqrt(Ae)) ln(2 h / g),  h = sqrt(3 An),
// solved backwards by bisection. g / F(g) rises strictly with g wherever F > 0, its slope being
// (1 + g / sqrt(Ae)) / F^2, so with mu > 1 AL falls strictly and the root is unique on [0, 2h]; at g = 2h
// the logarithm reaches zero (F = 1) and turns negative beyond, where the model no longer describes a gap.
// A measured AL above the ungapped set's AL(0) has no gap in the model: the ferrite's permeability, or the
// halves' own gap, differ from the catalogue's.
//
// With the measured AL the choke is wound again for the design's minimum inductance, as the calculation
// takes its turns:
//   N = ceil(sqrt(Lmin / AL)),  L = AL N^2,  Bpk = L Ipk / (N Ae)  (uH, A, mm2 -> T)
// with Ipk the peak current at that L at both supply ends (operating_point.h), the higher flux checked
// against the loss-based limit (0.5 mT tolerance, as the main window) and against Bsat(hot) / 1.2
// (saturation.h). Across the AL tolerance each corner gets the turns it needs; the turns of the lowest AL
// reach Lmin at every AL in the band, and their highest flux is at the highest AL.
// Units: uH, nH, mm, mm2, T, A.
#pragma once

#include <optional>
#include <vector>

#include "analysis/operating_point.h"
#include "analysis/worst_case.h"

namespace quandel::analysis {

// The core as the calculation's gap model takes it (calc/inductor_design.h's CoreMagnetics, kept apart so
// that this header does not bring the calculation's own operating point into the analysis's users).
struct GappedCore {
  double aeMm2 = 0, anMm2 = 0, leMm = 0;
  double permeability = 0;   // of the ferrite
  double residualGapMm = 0;  // the ungapped set's own gap
};

enum class MeasurementKind { kInductanceAndTurns, kInductanceFactor };

enum class GapSolution {
  kNotSolved,       // the core's figures do not make a gap model (no Ae, An, le, or mu not above 1)
  kSolved,
  kAboveUngapped,   // the AL is above the ungapped set's: no gap gives it
  kBeyondModel,     // the AL needs a gap longer than twice the window height, where the model ends
};

// The gap at which the calculation's GapModel gives `alNH`; nullopt (and the reason in `solution`) when there is
// none. The result reproduces the AL to the last bits the bisection can reach.
std::optional<double> GapForInductanceFactor(const GappedCore& core, double alNH, GapSolution& solution);

// The largest gap the model describes: twice its window height sqrt(3 An).
double LongestModelGapMm(double anMm2);

struct Measurement {
  MeasurementKind kind = MeasurementKind::kInductanceFactor;
  double inductanceUH = 0;  // with kInductanceAndTurns
  double testTurns = 0;
  double alNH = 0;          // with kInductanceFactor
};

struct CalibrationInput {
  Measurement measurement;
  GappedCore core;                 // as the calculation worked with it (its permeability and residual gap)
  double designAlNH = 0;           // the calculation's AL at the typed gap
  double designGapMm = 0;          // the typed gap
  double minimumInductanceUH = 0;  // Lmin of the design
  double tolerancePercent = 10;    // of AL
  Converter converter;
  std::vector<SupplyCase> supplies;
  double fluxLimitT = 0;                 // the loss-based limit
  std::optional<double> saturationHotT;  // Bsat(hot)
  double fluxAreaMm2 = 0;                // the section the saturation check uses (Amin); not above 0: Ae
};

// Turns, inductance and peak flux of one winding on the measured set.
struct CalibratedWinding {
  double alNH = 0;
  std::optional<double> turns;
  std::optional<double> inductanceUH;
  std::optional<double> peakFluxT;              // the higher of the two supply ends
  std::optional<SupplyCorner> peakFluxEnd;
  std::optional<double> saturationCurrentHotA;  // Bsat(hot) N A / L, A the saturation check's section
  bool overFluxLimit = false;
  bool overSaturation = false;                  // the peak flux in that section above Bsat(hot) / 1.2
};

struct CalibrationCorner {
  InductanceCorner corner = InductanceCorner::kNominal;
  double alNH = 0;
  std::optional<double> turns;         // reaching Lmin at this AL
  std::optional<double> inductanceUH;  // with those turns
};

struct CalibrationResult {
  MeasurementKind kind = MeasurementKind::kInductanceFactor;
  std::optional<double> measuredInductanceUH;
  std::optional<double> testTurns;
  std::optional<double> measuredAlNH;       // nullopt: the measurement is not usable
  std::optional<double> designAlNH;
  std::optional<double> alDeviationPercent;  // measured against the calculation's AL
  GapSolution gapSolution = GapSolution::kNotSolved;
  std::optional<double> effectiveGapMm;
  std::optional<double> designGapMm;
  std::optional<double> ungappedAlNH;        // AL(0): the highest AL the model reaches
  std::optional<double> minimumInductanceUH;
  std::optional<CalibratedWinding> winding;  // at the measured AL
  std::vector<CalibrationCorner> corners;    // AL - tol, AL, AL + tol
  std::optional<double> tolerancePercent;
  std::optional<CalibratedWinding> toleranceWinding;  // the lowest AL's turns, at the highest AL
  std::optional<double> toleranceLowInductanceUH;     // those turns at the lowest AL
};

CalibrationResult Calibrate(const CalibrationInput& input);

}  // namespace quandel::analysis
