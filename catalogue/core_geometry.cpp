#include "catalogue/core_geometry.h"

#include "catalogue/core_shapes.h"

#include <limits>

namespace quandel {
namespace {

// pi to the eleven decimals the results are defined with (not full double
// precision: the last printed digit of Ae and Ve depends on it).
constexpr double kPi = 3.14159265359;
// Share of the geometric winding window that copper can fill.
constexpr double kWindowFill = 0.8;
// mm^3 per cm^3.
constexpr double kMm3PerCm3 = 1000.0;

}  // namespace

// Each expression below is written with every parenthesis of its defining
// formula; -ffp-contract=off keeps the compiler from fusing products and sums.
CoreGeometry CoreGeometryFromDimensions(int shape, const CoreDimensions& dims) {
  const double A = dims.a;
  const double B = dims.b;
  const double C = dims.c;
  const double D = dims.d;
  const double H = dims.bigH;
  const double h = dims.lowH;
  const double I = dims.i;
  CoreGeometry g{};
  const CoreShapeRow* row = CoreShape(shape);
  switch (row == nullptr ? GeometryRule::kNone : row->geometry) {
    case GeometryRule::kEPair:
      g.aeMm2 = D * C;
      g.anMm2 = ((B - D) * h) * kWindowFill;
      g.leMm = ((((B - D) + (A - B) * 0.5) + 0.5 * D) + h * 4) + (H - h);
      g.veCm3 = ((H - h) * (C * (2 * A)) + ((((A - B) * C) * h) * 2 + (h * (D * C)) * 2)) /
                kMm3PerCm3;
      break;
    case GeometryRule::kEOnPlate:
      // One E half on a plate: half the window height, the plate thickness
      // in the path, the leg volumes not doubled.
      g.aeMm2 = C * D;
      g.anMm2 = (((B - D) * h) * 0.5) * kWindowFill;
      g.leMm = 0.5 * ((H - h) + I) + (h * 2 + (((B - D) + (A - B) * 0.5) + D * 0.5));
      g.veCm3 = ((H - h) * (C * (2 * A)) + ((((A - B) * h) * C) + h * (C * D))) / kMm3PerCm3;
      break;
    case GeometryRule::kRoundCentreLeg:
      // Round centre leg of diameter D.
      g.aeMm2 = ((D * D) * 0.25) * kPi;
      g.anMm2 = ((B - D) * h) * kWindowFill;
      g.leMm = ((D * 0.5 + ((B - D) + (A - B) * 0.5)) + 4 * h) + (H - h);
      g.veCm3 = (((((A - B) * C) * h) * 2 + (h * g.aeMm2) * 2) + (H - h) * (C * (2 * A))) /
                kMm3PerCm3;
      break;
    default: {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      g = CoreGeometry{nan, nan, nan, nan};
      break;
    }
  }
  return g;
}

bool ShapeNeedsDimension(int shape, char letter) {
  const CoreShapeRow* row = CoreShape(shape);
  return row != nullptr && row->dimensions.find(letter) != std::string_view::npos;
}

}  // namespace quandel
