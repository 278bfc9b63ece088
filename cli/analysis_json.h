// The analysis of a design as the "analysis" object of quandel-calc's JSON output (--analysis): every
// figure a JSON number with its unit in the key (copper_loss_w, temperature_rise_k,
// winding_resistance_mohm, ...), null where it is not known, never NaN or infinity; the verdict, the
// worst-case corners with the binding one marked, the waveform breakpoints at both supply ends, how the gap
// is made, the choke at the controller's current limit, the calibration from a measurement (null without
// one) and the notes. Texts are UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include "analysis/analysis.h"

namespace quandel {

nlohmann::ordered_json AnalysisToJson(const analysis::AnalysisResult& result);

}  // namespace quandel
