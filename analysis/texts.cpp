#include "analysis/texts.h"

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

const char* ConductionModeName(ConductionMode mode) {
  switch (mode) {
    case ConductionMode::kContinuous:
      return "непрерывный";
    case ConductionMode::kBoundary:
      return "граничный";
    case ConductionMode::kDiscontinuous:
      return "прерывистый";
  }
  return "";
}

const char* GapMakingName(GapMaking making) {
  switch (making) {
    case GapMaking::kCentreLegOneHalf:
      return "шлифовка центрального керна одной половины";
    case GapMaking::kCentreLegBothHalves:
      return "шлифовка центральных кернов обеих половин";
    case GapMaking::kSpacer:
      return "прокладка под всеми кернами";
  }
  return "";
}

std::string SupplyCornerName(SupplyCorner corner, const std::optional<double>& vinV) {
  const std::string volts = FormatDecimal(vinV, 1) + " В";
  switch (corner) {
    case SupplyCorner::kVinMin:
      return "Uвх мин. " + volts;
    case SupplyCorner::kVinMax:
      return "Uвх макс. " + volts;
  }
  return volts;
}

std::string InductanceCornerName(InductanceCorner corner, double tolerancePercent) {
  const std::string share =
      FormatDecimal(tolerancePercent, tolerancePercent == std::round(tolerancePercent) ? 0 : 1) + " %";
  switch (corner) {
    case InductanceCorner::kLow:
      return "AL \u2212" + share;
    case InductanceCorner::kNominal:
      return "AL ном.";
    case InductanceCorner::kHigh:
      return "AL +" + share;
  }
  return "AL";
}

std::string CornerName(const WorstCaseCell& cell, double tolerancePercent) {
  return SupplyCornerName(cell.supply, cell.vinV) + ", " + InductanceCornerName(cell.inductanceCorner, tolerancePercent) +
         ", " + FormatDecimal(cell.temperatureC, 0) + " \u00B0C";
}

}  // namespace quandel::analysis
