// `quandel-calc --batch`: JSON Lines in, one JSON object out per design. Each line is an object of field
// names to values (strings as typed, numbers as their JSON text) run on a fresh design sheet.
#pragma once

#include <istream>
#include <ostream>

#include "analysis/analysis.h"

namespace quandel {

// With `analysis`, every completed design's object also carries the "analysis" object (--analysis).
int RunBatch(std::istream& in, std::ostream& out, const analysis::AnalysisOptions* analysis = nullptr);

}  // namespace quandel
