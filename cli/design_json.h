// The design as one JSON object: "fields" (every field's text, the radio groups' numbers), "messages"
// (the design's own), "startup_messages" (those of the start-up: settings, catalogue, the remembered
// core's calculation), "refreshed" and "tooltip".
#pragma once

#include <nlohmann/json.hpp>

#include "cli/calc_session.h"

namespace quandel {

nlohmann::ordered_json DesignJson(const CalcSession& session);

}  // namespace quandel
