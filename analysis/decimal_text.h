// Numbers as the user reads them: a fixed number of decimals with a decimal point, as the main window
// shows them, whatever the C locale. The words around them live in the texts layer (texts/).
#pragma once

#include <optional>
#include <string>

namespace quandel::analysis {

// `value` with `decimals` decimals ("0.212"); "—" for a value that is not a finite number.
std::string FormatDecimal(double value, int decimals);
std::string FormatDecimal(const std::optional<double>& value, int decimals);

// Below this magnitude a figure is taken as zero: the rounding noise of the double arithmetic, not a value.
inline constexpr double kFigureZero = 1e-9;
// From this magnitude on a figure is shown in exponent form.
inline constexpr double kFigureLarge = 1e6;

// A figure as the analysis window, the command line's text and the report show it: with `decimals`
// decimals ("0.212"), never signed when it shows as zero ("0.000", not "-0.000"); in exponent form with
// three significant digits where the decimals would lose it: a magnitude of 1e6 or more ("1.23e+09"),
// and a magnitude from 1e-9 that the decimals would round to zero ("4.00e-05" at 3 decimals). A magnitude
// below 1e-9 is zero. "—" for a value that is not a finite number.
std::string FormatFigure(double value, int decimals);
std::string FormatFigure(const std::optional<double>& value, int decimals);

}  // namespace quandel::analysis
