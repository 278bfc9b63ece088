#include "shapes/outline.h"

#include "shapes/dimension_reader.h"

namespace quandel::shapes {

Outline OutlineOf(Family family, const DimensionTable& dimensions) {
  DimensionReader d(dimensions);
  const double width = d.Mm("A");
  const double height = 2.0 * d.Mm("B");
  switch (family) {
    case Family::kRm:
      return {width, height, d.Mm("J")};
    case Family::kP:
    case Family::kPm:
      return {width, height, width};
    case Family::kE:
    case Family::kEtd:
    case Family::kEr:
    case Family::kEq:
    case Family::kEc:
    case Family::kEfd:
    case Family::kEp:
    case Family::kPq:
    case Family::kU:
    case Family::kUr:
      break;
  }
  return {width, height, d.Mm("C")};
}

}  // namespace quandel::shapes
