// The sample a calibration measurement belongs to. A measurement of AL (or of the inductance of test turns)
// is taken on one wound sample: one core (its name, data and material) with one gap. Once the main window's
// core or gap is another, the measurement says nothing about it: the analysis window keeps showing what it
// was taken on, greyed, and lets it feed no figure until it is entered again.
#pragma once

#include <string>

#include "calc/design_results.h"

namespace quandel {

struct CalibrationSample {
  std::string coreName;  // code page 1251, as the main window names the core
  double aeMm2 = 0, leMm = 0, mu = 0;
  unsigned materialRows = 0;
  double gapMm = 0;
};

CalibrationSample SampleOf(const DesignInputs& inputs, const std::string& coreName);
bool SameSample(const CalibrationSample& a, const CalibrationSample& b);

// "Измерение снято на сердечнике «EI 28 N87» с зазором 0.500 мм; ..." (UTF-8).
std::string StaleCalibrationText(const CalibrationSample& sample);

}  // namespace quandel
