// A saved calculation (".sav"): the design record (files/design_record.h),
// then an optional tail that brings the design back whole, in the same
// archive byte form (files/archive.h):
//
//    1..18            the design record, exactly as in the settings file
//   19 string  tag         "QUANDEL-EXT 1"
//   20 string  material    the material chosen, its token exactly (calc/materials.h:
//                          "N27", "Россия" in code page 1251, ...), or "" for none
//   21 string  coreName    the core's name, the same text as value 18
//   22 string  ae          effective cross-section, mm2 (text as shown)
//   23 string  an          winding window area, mm2
//   24 string  le          effective magnetic path length, mm
//   25 string  ve          effective volume, cm3
//   26 string  mu          effective permeability
//
// Whatever reads an 18-value record stops after value 18, so a file with a
// tail loads wherever a record is expected (and can serve as a settings
// file), and a file without one loads as it always did. The settings file
// never carries a tail.
//
// A tail is taken only whole and as written: the tag exactly, all seven
// texts complete, a known material, and a core name equal to value 18.
// Anything else after the record (a cut, another tag, noise) is ignored, and
// bytes after a whole tail are left for later versions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/archive.h"
#include "files/design_record.h"

namespace quandel {

inline constexpr char kDesignTailTag[] = "QUANDEL-EXT 1";

struct DesignTail {
  std::string material, coreName, ae, an, le, ve, mu;
};

bool operator==(const DesignTail& a, const DesignTail& b);

struct SavedDesign {
  DesignRecord record;
  std::optional<DesignTail> tail;
};

// The record followed by the tail.
std::string EncodeSavedDesign(const DesignRecord& record, const DesignTail& tail);

// All or nothing for the record, as DecodeDesignRecord (same errors); the
// tail is filled when the bytes after the record hold a valid one.
bool DecodeSavedDesign(std::string_view bytes, SavedDesign& out, ArchiveError* error);

}  // namespace quandel
