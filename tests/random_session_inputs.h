// What a random session types and writes: the seeded generator, the texts a user might type into each box,
// core names, catalogues and design records (whole, odd and damaged) for the session's folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/design_sheet.h"
#include "files/design_record.h"
#include "res/resource_ids.h"

namespace quandel::testing::session {

// The main window's boxes and buttons a session uses.
inline constexpr int kInputEdits[] = {IDC_VIN_MIN, IDC_VIN_MAX, IDC_VOUT,   IDC_IOUT,   IDC_RIPPLE, IDC_FREQ,
                                      IDC_RDS,     IDC_USAT,    IDC_VDIODE, IDC_J,      IDC_WIRE_D, IDC_GAP};
inline constexpr int kDimensionEdits[] = {IDC_DIM_A, IDC_DIM_B,     IDC_DIM_C, IDC_DIM_D,
                                          IDC_DIM_H, IDC_DIM_LOW_H, IDC_DIM_I};
inline constexpr int kDataEdits[] = {IDC_AE, IDC_AN, IDC_LE, IDC_VE};
inline constexpr int kCoreEdits[] = {IDC_DIM_A, IDC_DIM_B, IDC_DIM_C, IDC_DIM_D, IDC_DIM_H, IDC_DIM_LOW_H,
                                     IDC_DIM_I, IDC_AE,    IDC_AN,    IDC_LE,    IDC_VE,    IDC_MU};
inline constexpr int kShapeRadios[] = {IDC_SHAPE_E, IDC_SHAPE_EI, IDC_SHAPE_ER, IDC_SHAPE_ETD, IDC_SHAPE_OTHER};
inline constexpr int kTopologyRadios[] = {IDC_STEP_UP, IDC_STEP_DOWN};
inline constexpr int kSwitchModelRadios[] = {IDC_MODEL_USAT, IDC_MODEL_RDS};

// Seeded choices; the sequence depends on the seed only (no library distribution is used).
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool Percent(int percent) { return Below(100) < percent; }
  double Unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
  template <typename T, size_t N>
  const T& Of(const T (&items)[N]) {
    return items[static_cast<size_t>(Below(static_cast<int>(N)))];
  }
  template <typename T>
  const T& Of(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

// ---- texts a user might type ----

std::string AsciiText(Random& r, int maxLength);
std::string CyrillicText(Random& r, int maxLength);
// Any byte of the code page's upper half, 0x98 (which has no character, and is shown as U+FFFD) included.
std::string UpperHalfText(Random& r, int maxLength);
// Characters the code page lacks arrive as '?'.
std::string StandInText(Random& r);
// `value` as a user might write it: a few decimals, now and then an exponent, a comma for the point.
std::string FormatNumber(Random& r, double value);
std::string NumberNear(Random& r, double typical);
std::string AnyNumber(Random& r);
// A value a user would plausibly type into the box `id` (1 for a box without one).
double TypicalFor(int id);
// Any text a user could type into an edit box; mostly numbers near the box's usual value.
std::string RandomText(Random& r, int id);
// Names a user might give a new core.
std::string RandomCoreName(Random& r);

// ---- catalogues and records written into the session's folder ----

// The behaviour tests' catalogue, plus the odd ones (see the definition).
std::string SessionCatalogue();
// Hand-edited text: other line ends, spacing and order, missing values, a header without its bracket.
std::string OddCatalogue();
// The catalogue the program ships (the session catalogue when the source folder is not known).
std::string ShippedCatalogue();
// The record of a design sheet, taken field by field: the core name is the one shown in the list.
DesignRecord RecordOfSheet(const DesignSheet& s);
// What a window starts on without a settings file; the core to select is the default one.
DesignRecord DefaultRecord();
DesignRecord RandomRecord(Random& r);
// A record whose core name is stored as a wide string, a form the loader reads but never writes.
std::string EncodeWithWideCoreName(Random& r);
// A design file with the design's own material and core data, whose core the catalogue may or may not hold.
std::string EncodeWithTail(Random& r);
// Bytes that do not make a whole record: cut short, a length that runs past the end, noise.
std::string DamagedRecordBytes(Random& r);

}  // namespace quandel::testing::session
