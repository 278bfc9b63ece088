// quandel-calc --spice FILE: the SPICE model of the session's last design (ui/analysis_view/spice_export.h)
// written to FILE, named after the loaded design file or the core.
#pragma once

#include <ostream>
#include <string>

#include "analysis/analysis.h"
#include "cli/calc_session.h"

namespace quandel {

// Writes the model; false (and the reason on `err`) when there is no model to write or the file cannot be
// written. `designName` names the design in the file (empty: the core's name).
bool WriteSpiceFile(const CalcSession& session, const analysis::AnalysisOptions& options, const std::string& path,
                    const std::string& designName, std::ostream& err);

}  // namespace quandel
