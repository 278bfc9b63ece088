#include "shapes/core_constants.h"

#include <cmath>

#include "calc/number_checks.h"

namespace quandel::shapes {

namespace {

}  // namespace

void CoreConstants::Add(double lengthMm, double areaMm2) {
  ++sections_;
  if (!Positive(lengthMm) || !Positive(areaMm2)) {
    valid_ = false;
    return;
  }
  c1_ += lengthMm / areaMm2;
  c2_ += lengthMm / (areaMm2 * areaMm2);
}

void CoreConstants::AddUniform(double lengthMm, double areaMm2) {
  Add(lengthMm, areaMm2);
  ConsiderForMinimum(areaMm2);
}

void CoreConstants::AddCorner(double lengthMm, double areaMm2) { Add(lengthMm, areaMm2); }

void CoreConstants::AddIntegrals(double c1PerMm, double c2PerMm3) {
  ++sections_;
  if (!Positive(c1PerMm) || !Positive(c2PerMm3)) {
    valid_ = false;
    return;
  }
  c1_ += c1PerMm;
  c2_ += c2PerMm3;
}

void CoreConstants::ConsiderForMinimum(double areaMm2) {
  if (!Positive(areaMm2)) {
    valid_ = false;
    return;
  }
  if (!hasMinimum_ || areaMm2 < amin_) amin_ = areaMm2;
  hasMinimum_ = true;
}

std::optional<EffectiveParameters> CoreConstants::Effective() const {
  if (!valid_ || sections_ == 0 || !hasMinimum_) return std::nullopt;
  EffectiveParameters p{};
  p.c1PerMm = c1_;
  p.c2PerMm3 = c2_;
  p.aeMm2 = c1_ / c2_;
  p.leMm = c1_ * c1_ / c2_;
  p.veMm3 = p.leMm * p.aeMm2;
  p.aminMm2 = amin_;
  if (!Positive(p.aeMm2) || !Positive(p.leMm) || !Positive(p.veMm3)) return std::nullopt;
  return p;
}

}  // namespace quandel::shapes
