// The design as text: the Russian sheet quandel-calc prints, and the messages the window would have shown,
// as "caption: text" lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "cli/calc_session.h"

namespace quandel {

// The messages [from, to) of the session.
void PrintMessages(const CalcSession& session, std::size_t from, std::size_t to, std::ostream& err);
// The messages of the design asked for: those the start-up calculation of the remembered core raised are
// left out unless `verbose` (the start-up's messages about its files are kept).
void PrintDesignMessages(const CalcSession& session, bool verbose, std::ostream& err);

// Every input and result of the design, grouped as the window groups them.
void PrintDesignText(const CalcSession& session, std::ostream& out);

}  // namespace quandel
