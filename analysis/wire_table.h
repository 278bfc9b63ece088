// Round enamelled copper magnet wire to IEC 60317: the standard conductor diameters and the largest
// overall diameter (conductor plus enamel) of grade 1 and grade 2 for each.
//
// Data: the PSMA / OpenMagnetics MAS project's wires_round.ndjson (commit 1408499d, 2026), Apache License
// 2.0 (its text: res/shapes/LICENSE.md); wire_table.cpp is generated from it by
// tools/wire_table_from_mas.py. Units: mm.
#pragma once

#include <cstddef>

namespace quandel::analysis {

struct RoundWireSize {
  double conductorMm;
  double grade1OuterMm;  // largest overall diameter, grade 1 enamel
  double grade2OuterMm;  // largest overall diameter, grade 2 enamel
};

// The sizes in rising order of conductor diameter (0.01 ... 5 mm).
const RoundWireSize* RoundWireSizes();
std::size_t RoundWireSizeCount();

}  // namespace quandel::analysis
