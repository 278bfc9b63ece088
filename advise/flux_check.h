// The worst-case flux check alone, for the gap search: the analysis's worst case (analysis/worst_case.h:
// both supply ends x AL - tol, AL, AL + tol x 25 degC and hot) set up from the design as the analysis sets
// it up, but with the hot corners at the user's maximum temperature and without the winding, the copper
// loss and the thermal solution, which cost seven times as much. For a design whose temperature does not
// pass the maximum (every design the adviser can rank) the analysis's hot temperature is that maximum, so
// the check agrees with the whole analysis; a hotter design is rejected for its temperature in any case.
#pragma once

#include <optional>

#include "analysis/analysis.h"
#include "calc/design_results.h"

namespace quandel::advise {

struct FluxCheck {
  std::optional<double> worstPeakFluxT;  // the highest peak flux of all corners; empty: none known
  bool overFluxLimit = false;            // some corner above the loss limit by more than 0.5 mT
  bool overSaturation = false;           // some corner above its Bsat / 1.2

  bool Passes() const { return worstPeakFluxT && !overFluxLimit && !overSaturation; }
};

// The check of a completed calculation of `inputs` (an incomplete one is not known); `aminMm2` is the
// narrowest section of the core's standard shape, where saturation is checked (empty: none, Ae).
FluxCheck CheckWorstCaseFlux(const DesignInputs& inputs, const CalculationOutcome& outcome,
                             const analysis::AnalysisOptions& options, std::optional<double> aminMm2 = std::nullopt);

}  // namespace quandel::advise
