#include "shapes/core_match.h"

#include <cmath>

#include "shapes/candidates.h"

namespace quandel::shapes {

const StandardShape* StandardShapeOfCore(const ShapeLibrary& library, std::string_view coreName, double aeMm2) {
  if (!(aeMm2 > 0) || !std::isfinite(aeMm2)) return nullptr;
  const std::size_t lastSpace = coreName.find_last_of(' ');
  if (lastSpace == std::string_view::npos || lastSpace == 0) return nullptr;
  const std::string_view shapeName = coreName.substr(0, lastSpace);
  for (const StandardShape& shape : library.shapes) {
    if (CatalogueShapeName(shape) != shapeName) continue;
    if (std::fabs(aeMm2 / shape.effective.aeMm2 - 1) <= kCoreMatchAeTolerance) return &shape;
  }
  return nullptr;
}

}  // namespace quandel::shapes
