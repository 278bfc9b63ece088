// The standard shape a catalogue core is: its name less the last word (the material) is the shape's
// catalogue name ("ETD 29/16/10 N87" is ETD 29/16/10), and its Ae agrees with the shape's IEC 60205 Ae
// within 5 % (a name kept while the data were changed by hand does not count). The first such shape in the
// library's order, as the candidates take them. Where no shape of that very name agrees, a variant of it
// may: a shape named with a suffix after a slash ("RM 8/I", the RM 8 without a centre hole, whose Ae is the
// 64 mm2 the makers list for a plain "RM 8"), the first that agrees in the library's order.
#pragma once

#include <string_view>

#include "shapes/shape_library.h"

namespace quandel::shapes {

// Ae of the core against the shape's: at most this share apart.
inline constexpr double kCoreMatchAeTolerance = 0.05;

// The shape `coreName` (ASCII or code page 1251 bytes) with `aeMm2` is; nullptr when none.
const StandardShape* StandardShapeOfCore(const ShapeLibrary& library, std::string_view coreName, double aeMm2);

// The shape of the variants of `shapeName` ("RM 8/..." for "RM 8") whose Ae agrees with `aeMm2`, the first in
// the library's order; nullptr when none.
const StandardShape* StandardVariantOfCore(const ShapeLibrary& library, std::string_view shapeName, double aeMm2);

}  // namespace quandel::shapes
