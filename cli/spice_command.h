// quandel-calc --spice FILE: the SPICE model of the session's last design (analysis/spice_model.h) written
// to FILE, with the design's name (the core's, or the loaded design file's), the date (UTC, or that of
// SOURCE_DATE_EPOCH when it is set, for reproducible files) and the converter in its comments.
#pragma once

#include <ostream>
#include <string>

#include "analysis/analysis.h"
#include "cli/calc_session.h"

namespace quandel {

// The date written into the model: SOURCE_DATE_EPOCH's when set and valid, else today's, as YYYY-MM-DD (UTC).
std::string SpiceModelDate();

// Writes the model; false (and the reason on `err`) when there is no model to write or the file cannot be
// written. `designName` names the design in the file (empty: the core's name).
bool WriteSpiceFile(const CalcSession& session, const analysis::AnalysisOptions& options, const std::string& path,
                    const std::string& designName, std::ostream& err);

}  // namespace quandel
