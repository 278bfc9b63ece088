// The analysis of a design as the "analysis" object of quandel-calc's JSON output (--analysis): every
// figure a JSON number with its unit in the key (copper_loss_w, temperature_rise_k,
// winding_resistance_mohm, ...), null where it is not known, never NaN or infinity; the verdict, the
// worst-case corners with the binding one marked, the waveform breakpoints at both supply ends, how the gap
// is made, the choke at the controller's current limit, the calibration from a measurement (null without
// one) and the notes. Texts are UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "analysis/analysis.h"

namespace quandel {

// Appends the object as JSON text, the bytes nlohmann::json's dump() without indentation gives for
// AnalysisToJson, written directly (a batch writes one per design).
void AppendAnalysisJson(const analysis::AnalysisResult& result, std::string& out);

// The same object as a JSON value (read back from that text), for the indented single-design output.
nlohmann::ordered_json AnalysisToJson(const analysis::AnalysisResult& result);

}  // namespace quandel
