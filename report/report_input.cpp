#include "report/report_input.h"

#include <cstdio>

#include "report/html_text.h"

#ifndef QUANDEL_VERSION
#error "QUANDEL_VERSION must be defined by the build (CMake's PROJECT_VERSION)"
#endif

namespace quandel::report {

const char* ProgramVersion() { return QUANDEL_VERSION; }

std::string DateText(std::time_t when) {
  std::tm local{};
#if defined(_WIN32)
  if (when == static_cast<std::time_t>(-1) || localtime_s(&local, &when) != 0) return kUnknownText;
#else
  if (when == static_cast<std::time_t>(-1) || localtime_r(&when, &local) == nullptr) return kUnknownText;
#endif
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return text;
}

}  // namespace quandel::report
