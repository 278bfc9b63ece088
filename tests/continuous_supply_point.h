// The main calculation's duty-cycle step at any supply voltage, for tests that need the continuous-
// conduction state of a converter without running the whole design: 20 passes of D from the drops, then
// the input current from D, with Vsw = Rds Iin of the previous pass (or Usat). The program itself takes
// these figures from the calculation's own operating point (analysis/from_design.h).
#pragma once

#include "analysis/operating_point.h"

namespace quandel::analysis {

inline SupplyPoint ContinuousSupplyPoint(const Converter& c, double vinV) {
  constexpr int kPasses = 20;
  SupplyPoint s;
  s.vinV = vinV;
  s.switchDropV = c.usatV;
  const bool stepDown = c.topology == Topology::kStepDown;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (c.switchModel == SwitchModel::kChannelResistance) s.switchDropV = s.inputCurrentA * c.rdsOhm;
    s.dutyCycle = stepDown ? (c.voutV + c.vdiodeV) / (vinV + c.vdiodeV - s.switchDropV)
                           : (c.vdiodeV + c.voutV - vinV) / (c.vdiodeV + c.voutV - s.switchDropV);
    s.inputCurrentA = stepDown ? s.dutyCycle * c.ioutA : c.ioutA / (1 - s.dutyCycle);
  }
  return s;
}

}  // namespace quandel::analysis
