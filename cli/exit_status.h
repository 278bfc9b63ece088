// The exit statuses of quandel-calc (named in --help and the manual page).
#pragma once

namespace quandel {

inline constexpr int kExitCompleted = 0;  // the calculation completed (warnings allowed), the list was printed
inline constexpr int kExitStopped = 1;    // stopped by a message, nothing changed, a file not read or written
inline constexpr int kExitUsage = 2;      // the command line asks for something that cannot be done

}  // namespace quandel
