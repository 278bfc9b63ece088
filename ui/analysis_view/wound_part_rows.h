// The texts of the analysis window's section "Изготовление и калибровка": how the gap is made, the
// winding on the bobbin, the choke at the controller's current limit and the calibration from a
// measurement, built from the analysis's numbers. As in analysis_rows.h: UTF-8, a figure that is not known
// is the empty text (never "nan", "inf" or a dash), numbers with a decimal point and fixed decimals.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace quandel {

// A row of one of the section's lists; `flagged` asks the window to mark it (a warning).
struct WoundPartRow {
  std::string quantity;
  std::string value;
  bool flagged = false;
};

// The names of the ways to make the gap, in the order of analysis::GapMaking (the window's choice list).
std::array<const char*, 3> GapMakingNames();

std::vector<WoundPartRow> GapMakingRows(const analysis::AnalysisResult& result);
std::vector<WoundPartRow> WindingBuildRows(const analysis::AnalysisResult& result);
std::vector<WoundPartRow> CurrentLimitRows(const analysis::AnalysisResult& result);
// The bill of materials ("Спецификация"): core, gap, bobbin, wire, turns and layers, insulation between
// layers, the figures to check on the finished part.
std::vector<WoundPartRow> BillOfMaterialsRows(const analysis::AnalysisResult& result);

// The calibration's figures; empty without a measurement.
std::vector<WoundPartRow> CalibrationRows(const analysis::AnalysisResult& result);
// Its turns across the AL tolerance: one row per corner (AL -tol, nominal, +tol), columns as titled.
enum CalibrationCornerColumn : std::size_t {
  kCornerColumnName,
  kCornerColumnAl,
  kCornerColumnTurns,
  kCornerColumnInductance,
  kCalibrationCornerColumnCount
};
std::array<const char*, kCalibrationCornerColumnCount> CalibrationCornerTitles();
std::vector<std::array<std::string, kCalibrationCornerColumnCount>> CalibrationCornerRows(
    const analysis::AnalysisResult& result);
// What the section says in place of the calibration while there is no measurement.
const char* NoMeasurementText();

}  // namespace quandel
