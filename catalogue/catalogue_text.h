// Operations on the core catalogue text.
//
// The catalogue is one byte string in code page 1251 (it may hold zero bytes)
// made of entries, each written as
//
//   "[" name "]" CR LF
//   "Ae = " value CR LF      effective cross-section, mm^2
//   "An = " value CR LF      winding window area, mm^2
//   "le = " value CR LF      effective magnetic path length, mm
//   "Ve = " value CR LF      effective volume, cm^3
//   "mu = " value CR LF      effective permeability
//   CR LF
//
// No parsed form is kept: every question is answered by searching the text,
// so hand-edited files (other line ends, other spacing, keys in any order)
// are read by the same rules as the ones the program writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quandel {

// A shape is the index of the core group's radio button: 0 E, 1 EI, 2 ER,
// 3 ETD, 4 any other shape.

// Position of the first occurrence of the name's bytes (case-sensitive) in
// the catalogue, std::string::npos when there is none; an empty name gives 0.
size_t LocateCoreName(std::string_view catalogue, std::string_view name);

// Value of `key` for the core `name`: the name is located, then the key's
// letters at or after it, then the first '=' at or after those; spaces (and
// only spaces) are skipped and the value is the run of bytes 0x21..0x7F that
// follows. When any of the three searches fails the value is "".
std::string GetCoreValue(std::string_view catalogue, std::string_view name, std::string_view key);

// The value that follows the '=' at `equalsPos`: spaces (and only spaces)
// skipped, then the run of bytes 0x21..0x7F; a view into the catalogue.
std::string_view ValueAfterEquals(std::string_view catalogue, size_t equalsPos);

// Value of `key` for the core list item `name`, read from the entry whose
// header is exactly "[" + name + "]" (its first occurrence), the entry a
// removal of that item would cut; the key and the value are then found by
// the rules of GetCoreValue, starting at that header. A name with no header
// of its own (an item cut out of a longer name, such as "EI 20 N87" listed
// from "[Ring EI 20 N87]") is located as GetCoreValue locates it.
std::string GetListedCoreValue(std::string_view catalogue, std::string_view name, std::string_view key);

// The values Ae, An, le, Ve and mu that GetListedCoreValue gives, the entry located once.
struct CoreEntryValues {
  std::string ae, an, le, ve, mu;
};
CoreEntryValues GetListedCoreValues(std::string_view catalogue, std::string_view name);

// True when the catalogue holds an entry headed exactly "[" + name + "]"; an
// empty name names no entry (as for RemoveCoreEntry).
bool HasCoreEntry(std::string_view catalogue, std::string_view name);

// The items the core list shows for `shape`, in the order they are found in
// the text (the list itself sorts them). Shapes E, EI, ER and ETD match their
// token anywhere in the text and take the item from the token up to the next
// "]"; for E a match is skipped when the byte after the "E" is 0x42..0x7F.
// The other shape matches every "[" not followed by "E" and takes the item
// from the byte after the "[". A match with no "]" after it gives an empty
// item and ends the scan. A shape outside 0..4 gives no items.
std::vector<std::string> ScanCoreList(std::string_view catalogue, int shape);

// Removes the entry whose header is "[" + name + "]" (its first occurrence):
// from that "[" up to, not including, the first "[" after the header, or up
// to the end. Returns false and leaves the text alone when there is no such
// header or the name is empty.
bool RemoveCoreEntry(std::string& catalogue, std::string_view name);

// What makes a name unfit to head a catalogue entry: a line break would end
// the header and start a forged entry, a bracket would end or start a header,
// another control byte would not show. kNone for a fit name.
enum class CoreNameFault { kNone, kLineBreak, kBracket, kControl };
CoreNameFault FindCoreNameFault(std::string_view name);

// One entry in the program's own layout, ending with an empty line.
std::string BuildCoreEntry(std::string_view name, std::string_view ae, std::string_view an,
                           std::string_view le, std::string_view ve, std::string_view mu);

// Suffix appended to a new core's name for its material: " " and the token of
// the first material of the list the material text contains (" N27", " Россия"),
// "" when it contains none.
std::string MaterialSuffix(std::string_view material);

// The name with the shape's prefix ("E ", "EI ", "ER ", "ETD ") inserted at
// the start, unless the shape's token already occurs anywhere in the name.
// The other shape, and any unknown one, leaves the name unchanged.
std::string WithShapePrefix(std::string_view name, int shape);

// The text to type as a new core's name so that adding it in the add-by-data
// mode with `material` and `shape` composes exactly `coreName` (the material
// suffix and the shape prefix are what adding puts on). When no typed text
// can give that name (the name does not end with the material's suffix, or
// lacks the shape's token), the name less its suffix is given.
std::string TypedNameFor(std::string_view coreName, std::string_view material, int shape);

// Material of a catalogue core, recognised from its name: the token of the first
// material of the list (calc/materials.h: "N27", "N87", "PC40", "Россия", ...)
// that the name contains, or, for the measured ferrites after those four ("3C94",
// ...), that ends it as its last word; "N87" when none.
std::string MaterialForCoreName(std::string_view coreName);

}  // namespace quandel
