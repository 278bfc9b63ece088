// `quandel-calc --batch`: JSON Lines in, one JSON object out per design. Each line is an object of field
// names to values (strings as typed, numbers as their JSON text) run on a fresh design sheet.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "cli/command.h"

namespace quandel {

// Lines longer than this (without their line break) are refused, read past without being held.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// Reads lines in chunks: a line within a chunk is a view into it, one across chunks is gathered up to
// kMaxLineBytes; memory stays bounded whatever the input.
class LineReader {
 public:
  explicit LineReader(std::istream& in);
  struct Line {
    enum End { kRead, kTooLong, kEnd } end;
    std::string_view text;  // without its '\n'; valid until the next call
  };
  Line Next();

 private:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
  bool Refill();
  std::istream& in_;
  std::vector<char> chunk_;
  std::size_t begin_ = 0, end_ = 0;
  std::string spanning_;
};

// Reads the lines of `in` and writes one answer a line to `out`: the design's JSON object, or
// {"error": ...} for a line that is not one (malformed, a bad value, longer than kMaxLineBytes). Returns
// 0, or 1 when `out` failed (the run stops there).

// With `analysis`, every completed design's object also carries the "analysis" object (--analysis).
int RunBatch(std::istream& in, std::ostream& out, const analysis::AnalysisOptions* analysis = nullptr);

}  // namespace quandel
