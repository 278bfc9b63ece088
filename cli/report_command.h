// quandel-calc --report FILE: the design report of the session's last calculation, as HTML when FILE
// ends in ".html" (written here, no Qt), else as PDF by the Qt program quandel-report-pdf, which this
// runs on the HTML (found beside quandel-calc, else in ../lib/quandel/ from it, else in /usr/lib/quandel/).
#pragma once

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "cli/calc_session.h"

namespace quandel {

inline constexpr char kReportPdfProgram[] = "quandel-report-pdf";

// The places the PDF converter is looked for, in order, given the folder of the running program.
std::vector<std::string> ReportPdfProgramCandidates(const std::string& programFolder);
// The folder of the running program ("" when it cannot be found).
std::string RunningProgramFolder();

// Writes the report to `path`; false after saying why on `err`.
bool WriteReport(const CalcSession& session, const analysis::AnalysisOptions& options, const std::string& path,
                 std::time_t when, std::ostream& err);

}  // namespace quandel
