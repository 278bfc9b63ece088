#include "analysis/decimal_text.h"

#include <charconv>
#include <cmath>

namespace quandel::analysis {

std::string FormatDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return "\u2014";
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  char buffer[400];  // the largest double in fixed notation has 309 digits before the point
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return "\u2014";
  std::string text(buffer, written.ptr);
  // A small negative number that rounds to zero shows as zero.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string FormatDecimal(const std::optional<double>& value, int decimals) {
  return value ? FormatDecimal(*value, decimals) : "\u2014";
}

std::string FormatFigure(double value, int decimals) {
  if (!std::isfinite(value)) return "\u2014";
  const double magnitude = std::fabs(value);
  if (magnitude < kFigureZero) return FormatDecimal(0.0, decimals);
  std::string text = FormatDecimal(value, decimals);
  const bool showsZero = text.find_first_not_of("-0.") == std::string::npos;
  if (magnitude < kFigureLarge && !showsZero) return text;
  char buffer[32];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
  if (written.ec != std::errc()) return "\u2014";
  return std::string(buffer, written.ptr);
}

std::string FormatFigure(const std::optional<double>& value, int decimals) {
  return value ? FormatFigure(*value, decimals) : "\u2014";
}

}  // namespace quandel::analysis
