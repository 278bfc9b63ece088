// The analysis's view of a finished calculation: the design's inputs and the calculation's results, as
// numbers (never the result texts), become an AnalysisInput.
#pragma once

#include "analysis/analysis.h"
#include "calc/design_results.h"

namespace quandel::analysis {

// The material the calculation applied: of those the material text names, the last one in the
// calculation's order (its initial permeability and loss table stood); kUnknown for none.
Material MaterialOfDesign(const DesignInputs& inputs);

// Every figure the calculation did not reach (a stopped run) stays not known.
AnalysisInput AnalysisInputFromDesign(const DesignInputs& inputs, const CalculationOutcome& outcome);

}  // namespace quandel::analysis
