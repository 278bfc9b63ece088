// Numbers as the user reads them: a fixed number of decimals with a decimal point, as the main window
// shows them, whatever the C locale. The words around them live in the texts layer (texts/).
#pragma once

#include <optional>
#include <string>

namespace quandel::analysis {

// `value` with `decimals` decimals ("0.212"); "—" for a value that is not a finite number.
std::string FormatDecimal(double value, int decimals);
std::string FormatDecimal(const std::optional<double>& value, int decimals);

}  // namespace quandel::analysis
