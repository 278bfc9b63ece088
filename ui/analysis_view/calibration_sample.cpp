#include "ui/analysis_view/calibration_sample.h"

#include "platform/cp1251.h"
#include "texts/pattern.h"
#include "texts/tables.h"

namespace quandel {

CalibrationSample SampleOf(const DesignInputs& inputs, const std::string& coreName) {
  CalibrationSample sample;
  sample.coreName = coreName;
  sample.aeMm2 = inputs.aeMm2;
  sample.leMm = inputs.leMm;
  sample.mu = inputs.mu;
  sample.materialRows = inputs.materialRows;
  sample.gapMm = inputs.gapMm;
  return sample;
}

bool SameSample(const CalibrationSample& a, const CalibrationSample& b) {
  return a.coreName == b.coreName && a.aeMm2 == b.aeMm2 && a.leMm == b.leMm && a.mu == b.mu &&
         a.materialRows == b.materialRows && a.gapMm == b.gapMm;
}

std::string StaleCalibrationText(const CalibrationSample& sample) {
  return texts::Fill(texts::Text(texts::Phrase::kCalibrationStale), {sample.gapMm},
                     {{'n', Cp1251ToUtf8(sample.coreName)}});
}

}  // namespace quandel
