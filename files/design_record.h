// The design record: the content of the settings file and of a saved
// calculation. Eighteen values in the archive byte form (files/archive.h),
// one directly after the other, nothing before, between or after them:
//
//    1 int     shape        0 E, 1 EI, 2 ER, 3 ETD, 4 other
//    2 int     topology     0 step-up, 1 step-down
//    3 int     switchModel  0 saturation voltage, 1 channel resistance
//    4 string  bLimit       flux-limit result text
//    5 string  freq         switching frequency, kHz
//    6 string  j            winding current density, A/mm2
//    7 string  fill         window fill result text
//    8 string  rds          switch channel resistance, Ohm
//    9 string  usat         switch saturation voltage, V
//   10 string  vinMin       supply voltage minimum, V
//   11 string  vinMax       supply voltage maximum, V
//   12 string  vout         output voltage, V
//   13 string  iout         output current, A
//   14 string  ripple       current ripple swing, %
//   15 string  vdiode       diode forward drop, V
//   16 string  wireD        wire diameter, mm
//   17 string  gap          non-magnetic gap, mm
//   18 string  coreName     name of the core shown in the core list
//
// Texts are code-page-1251 bytes exactly as the fields hold them. Nothing is
// checked for sense: integers outside their ranges are kept as they are. A
// text announcing more than kMaxRecordTextLength characters makes the file a
// damaged one (BadFormat), decided from its length prefix before anything is
// allocated: no field of the window holds such a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/archive.h"

namespace quandel {

inline constexpr std::uint64_t kMaxRecordTextLength = 64 * 1024;
// More bytes than any sound settings file or saved calculation holds (the record's 15 texts and the saved
// core's 7, each at most kMaxRecordTextLength with its prefix): a larger file is damaged and is not read.
inline constexpr std::size_t kMaxDesignFileBytes = 32 * (kMaxRecordTextLength + 16);

struct DesignRecord {
  std::int32_t shape = 1, topology = 0, switchModel = 1;
  std::string bLimit, freq, j, fill, rds, usat, vinMin, vinMax, vout, iout, ripple, vdiode, wireD, gap, coreName;
};

bool operator==(const DesignRecord& a, const DesignRecord& b);
bool operator!=(const DesignRecord& a, const DesignRecord& b);

// The eighteen values in the order of the table.
std::string EncodeDesignRecord(const DesignRecord& record);

// Reads the eighteen values from the start of `bytes`; bytes after the last
// value are ignored. All or nothing: on failure `out` is untouched and
// *error (when error is not null) says EndOfFile or BadFormat; on success
// *error is None.
bool DecodeDesignRecord(std::string_view bytes, DesignRecord& out, ArchiveError* error);

// Reads the eighteen values with `reader` (which should limit texts to
// kMaxRecordTextLength); the reader is left just after them. All or nothing
// as above; the reader's error says why it failed.
bool ReadDesignRecord(ArchiveReader& reader, DesignRecord& out);

}  // namespace quandel
