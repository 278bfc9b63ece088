// The checks of a figure that may be missing or no number (a division by zero, an unknown input): whether
// it is a positive number, and the figure as known or not.
#pragma once

#include <cmath>
#include <optional>

namespace quandel {

// `x` when it is a finite number, else nothing.
inline std::optional<double> Known(double x) {
  if (std::isfinite(x)) return x;
  return std::nullopt;
}
inline std::optional<double> Known(const std::optional<double>& x) { return x ? Known(*x) : std::nullopt; }

// Whether `x` is a finite number above zero.
inline bool Positive(double x) { return x > 0 && std::isfinite(x); }
inline bool Positive(const std::optional<double>& x) { return x && Positive(*x); }

}  // namespace quandel
