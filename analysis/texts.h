// Texts of the analysis for the user, in Russian, UTF-8 (this library never writes into the design sheet,
// whose texts are code page 1251): numbers in a fixed number of decimals with a decimal point, as the main
// window shows them, whatever the C locale; names of modes and worst-case corners.
#pragma once

#include <optional>
#include <string>

#include "analysis/gap_making.h"
#include "analysis/operating_point.h"
#include "analysis/worst_case.h"

namespace quandel::analysis {

// `value` with `decimals` decimals ("0.212"); "—" for a value that is not a finite number.
std::string FormatDecimal(double value, int decimals);
std::string FormatDecimal(const std::optional<double>& value, int decimals);

// "непрерывный", "граничный", "прерывистый".
const char* ConductionModeName(ConductionMode mode);

// "шлифовка центрального керна одной половины", "шлифовка центральных кернов обеих половин",
// "прокладка под всеми кернами".
const char* GapMakingName(GapMaking making);

// "Uвх мин. 10.8 В", "Uвх макс. 14.4 В".
std::string SupplyCornerName(SupplyCorner corner, const std::optional<double>& vinV);
// "AL −10 %", "AL ном.", "AL +10 %".
std::string InductanceCornerName(InductanceCorner corner, double tolerancePercent);
// The whole corner: "Uвх мин. 10.8 В, AL +10 %, 100 °C".
std::string CornerName(const WorstCaseCell& cell, double tolerancePercent);

}  // namespace quandel::analysis
