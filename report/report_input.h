// What the design report is made of: the design sheet as the window shows it, the last calculation as
// numbers, its analysis, and the warnings the window showed. Texts of the sheet are code page 1251; every
// other text here is UTF-8.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "calc/design_results.h"
#include "calc/design_sheet.h"

namespace quandel::report {

struct ReportInput {
  std::string designName;  // UTF-8: the design as the save dialog names it
  std::string dateText;    // UTF-8, "17.12.2025"
  DesignSheet sheet;       // the texts the window shows (code page 1251)
  DesignInputs inputs;     // the last calculation's inputs and outcome, as numbers
  CalculationOutcome outcome;
  analysis::AnalysisResult analysis;  // of that calculation
  std::vector<std::string> warnings;  // UTF-8: the messages the last calculation raised, in order
  bool windowDiffers = false;         // the window shows inputs changed since that calculation
};

// The program's version, "3.2.0" (the build's project version).
const char* ProgramVersion();

// `when` as a local date, "17.12.2025"; the dash when the clock cannot be read.
std::string DateText(std::time_t when);

}  // namespace quandel::report
