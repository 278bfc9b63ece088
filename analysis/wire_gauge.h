// The American Wire Gauge beside the IEC 60317 metric size: ASTM B258 defines gauge n by its diameter,
// d(n) = 0.127 mm x 92^((36 - n) / 39), from 0000 (n = -3, 11.684 mm) to 40 (0.0799 mm).
#pragma once

#include <optional>

namespace quandel::analysis {

struct AwgSize {
  int gauge = 0;  // -3 = 0000, -2 = 000, -1 = 00, 0 = 0, then 1 ... 40
  double diameterMm = 0;
};

// Diameter of gauge `gauge` (ASTM B258), mm.
double AwgDiameterMm(int gauge);

// The gauge nearest in copper area to a wire of `diameterMm`; nullopt when the diameter is not a positive
// finite number or lies more than half a gauge beyond 0000 or 40.
std::optional<AwgSize> NearestAwg(double diameterMm);

}  // namespace quandel::analysis
