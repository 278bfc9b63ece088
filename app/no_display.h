// Without a graphical display the window cannot open. The program then says so, shows how to run the
// same calculation without a window (quandel-calc, beside it), and ends with status 1; it never aborts,
// whether no display is set at all or the one that is set cannot be opened.
#pragma once

namespace quandel {

// Whether a display (or an explicit Qt platform, such as the tests' offscreen one) is set.
bool DisplayIsSet();

// Prints the explanation to standard error: that no display is set, or (`setButFailed`) that the one
// set could not be opened.
void ExplainNoDisplay(bool setButFailed);

// While the application object is made: a fatal failure of Qt's window system (no display could be
// opened) prints the explanation and ends the program with status 1 instead of aborting it.
void WatchForDisplayFailure();
void StopWatchingForDisplayFailure();

inline constexpr int kNoDisplayExitStatus = 1;

}  // namespace quandel
