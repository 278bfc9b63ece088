// The values of many catalogue cores read in one pass over the catalogue text.
//
// GetCoreValue (catalogue_text.h) answers one question by searching the text from its start: the name's
// first occurrence, then the key, then '='. Asked for every core of a catalogue, that is a search of the
// text per core and key, so the time grows with the square of the catalogue's size. Here all the names are
// located together (Aho and Corasick, "Efficient string matching", CACM 18(6), 1975: one automaton of
// every name, one walk over the text finding each name's first occurrence), and the keys and '=' signs
// that follow them are found by one forward sweep each over the located positions in ascending order.
// The answers are exactly GetCoreValue's, so hand-edited and hostile texts read as they always did; the
// work is linear in the size of the text and of the names (the sweeps sort the positions).
#pragma once

#include <atomic>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_text.h"

namespace quandel {

// For each name, the values Ae, An, le, Ve and mu that GetCoreValue(catalogue, name, key) gives. Names may
// repeat (each gets its answer). When `cancel` is set (checked every few thousand bytes and names) the
// pass stops early and gives nothing.
std::optional<std::vector<CoreEntryValues>> GetCoreValuesInOnePass(std::string_view catalogue,
                                                                   const std::vector<std::string_view>& names,
                                                                   const std::atomic<bool>* cancel = nullptr);

}  // namespace quandel
