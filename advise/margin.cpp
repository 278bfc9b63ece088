#include "advise/margin.h"

namespace quandel::advise {

namespace {

bool Within(const std::optional<double>& use, const std::optional<double>& margin) {
  if (!use || !margin) return true;
  return *use <= 1 - *margin;  // false for NaN: a use that is no number keeps no margin
}

}  // namespace

bool PassesWithMargin(const LimitUse& use, const Margins& margins) {
  return Within(use.fluxLimit, margins.fluxLimit) && Within(use.saturation, margins.saturation) &&
         Within(use.temperature, margins.temperature) && Within(use.fill, margins.fill) &&
         Within(use.currentLimit, margins.currentLimit);
}

Margins AdviserMargins() {
  Margins margins;
  margins.fluxLimit.reset();
  return margins;
}

}  // namespace quandel::advise
