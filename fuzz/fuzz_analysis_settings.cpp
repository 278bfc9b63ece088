// Any bytes as the analysis window's settings file (QuandelAnalysis.ini): reading must end normally with
// every option finite and inside the range the window offers, and the options written back must read
// back exactly, as ASCII.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/analysis_view/analysis_settings.h"

#define CHECK(condition)                                                        \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "fuzz_analysis_settings: broken: %s\n", #condition); \
      std::abort();                                                             \
    }                                                                           \
  } while (false)

namespace {

bool InRange(double value, double lowest, double highest) {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quandel;
  const analysis::AnalysisOptions o =
      ParseAnalysisSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  CHECK(InRange(o.ambientC, kLowestSettingTemperatureC, kHighestSettingTemperatureC));
  CHECK(InRange(o.maxTemperatureC, kLowestSettingTemperatureC, kHighestSettingTemperatureC));
  CHECK(InRange(o.alTolerancePercent, 0, kHighestAlTolerancePercent));
  CHECK(o.wireGrade == 1 || o.wireGrade == 2);
  const std::string text = FormatAnalysisSettings(o);
  for (char c : text) CHECK(static_cast<unsigned char>(c) < 0x80);
  const analysis::AnalysisOptions back = ParseAnalysisSettings(text);
  CHECK(back.ambientC == o.ambientC && back.alTolerancePercent == o.alTolerancePercent &&
        back.wireGrade == o.wireGrade && back.maxTemperatureC == o.maxTemperatureC);
  return 0;
}
