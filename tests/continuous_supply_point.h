// The main calculation's duty-cycle step at any supply voltage, for tests that need the continuous-
// conduction state of a converter without running the whole design (the analysis's own step between the
// supply ends, analysis/supply_scan.h). The program itself takes the ends' figures from the calculation's
// own operating point (analysis/from_design.h).
#pragma once

#include "analysis/supply_scan.h"

namespace quandel::analysis {

inline SupplyPoint ContinuousSupplyPoint(const Converter& c, double vinV) { return ContinuousSupplyPointAt(c, vinV); }

}  // namespace quandel::analysis
