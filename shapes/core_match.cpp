#include "shapes/core_match.h"

#include <cmath>

#include "shapes/candidates.h"

namespace quandel::shapes {

namespace {

bool AeAgrees(double aeMm2, const StandardShape& shape) {
  return std::fabs(aeMm2 / shape.effective.aeMm2 - 1) <= kCoreMatchAeTolerance;
}

}  // namespace

const StandardShape* StandardVariantOfCore(const ShapeLibrary& library, std::string_view shapeName, double aeMm2) {
  if (!(aeMm2 > 0) || !std::isfinite(aeMm2) || shapeName.empty()) return nullptr;
  for (const StandardShape& shape : library.shapes) {
    const std::string name = CatalogueShapeName(shape);
    if (name.size() > shapeName.size() && name.compare(0, shapeName.size(), shapeName) == 0 &&
        name[shapeName.size()] == '/' && AeAgrees(aeMm2, shape))
      return &shape;
  }
  return nullptr;
}

const StandardShape* StandardShapeOfCore(const ShapeLibrary& library, std::string_view coreName, double aeMm2) {
  if (!(aeMm2 > 0) || !std::isfinite(aeMm2)) return nullptr;
  const std::size_t lastSpace = coreName.find_last_of(' ');
  if (lastSpace == std::string_view::npos || lastSpace == 0) return nullptr;
  const std::string_view shapeName = coreName.substr(0, lastSpace);
  for (const StandardShape& shape : library.shapes) {
    if (CatalogueShapeName(shape) != shapeName) continue;
    if (AeAgrees(aeMm2, shape)) return &shape;
  }
  return StandardVariantOfCore(library, shapeName, aeMm2);
}

}  // namespace quandel::shapes
