// The archive byte form shared by the settings file and saved calculations.
//
// A file is a flat run of values, nothing before, between or after them:
//
//   integer   4 bytes, two's complement, least significant byte first.
//   string    length prefix, then the L bytes of code-page-1251 text
//             (any byte value, zero included; no terminator).
//
//   length prefix (L counts the bytes that follow it):
//     L <= 254                   L                                  1 byte
//     255 <= L <= 65533          FF, L as u16                       3 bytes
//     65534 <= L <= 2^32 - 2     FF, FF FF, L as u32                7 bytes
//     L >= 2^32 - 1              FF, FF FF, FF FF FF FF, L as u64  15 bytes
//   The u16 values FFFE and FFFF are reserved: FFFF announces the u32 form,
//   and FF followed by FFFE (bytes FF FE FF) marks a wide string.
//
//   wide string (read, never written): the marker FF FE FF, then a length
//   prefix of the forms above counting UTF-16 code units, then 2 * L bytes of
//   UTF-16LE text, converted to code page 1251 ('?' for what it lacks). The
//   marker is recognised once per string: after it, FFFE is the length 65534.
//
// All multi-byte numbers are little-endian and unaligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quandel {

enum class ArchiveError { None, EndOfFile, BadFormat };

// Appends the length prefix for a string of L bytes in the shortest form
// that L allows (see the table above).
void AppendLengthPrefix(std::string& out, std::uint64_t length);

class ArchiveWriter {
 public:
  void WriteInt(std::int32_t value);
  // Always the 8-bit form: prefix and bytes as they are.
  void WriteString(std::string_view bytes);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads values in order from a byte buffer that must outlive the reader.
// The first failure is kept: that read and every later one return false and
// leave their output untouched. A length that announces more bytes than
// remain fails at once, so no read ever allocates more than the input holds.
// With `maxTextLength`, a string announcing more characters than that fails
// with BadFormat as soon as its length prefix is read.
class ArchiveReader {
 public:
  static constexpr std::uint64_t kNoTextLimit = ~std::uint64_t{0};

  explicit ArchiveReader(std::string_view bytes, std::uint64_t maxTextLength = kNoTextLimit)
      : bytes_(bytes), maxTextLength_(maxTextLength) {}

  bool ReadInt(std::int32_t& out);
  bool ReadString(std::string& out);

  ArchiveError Error() const { return error_; }
  // Bytes consumed so far (a failed read may have consumed part of a value).
  std::size_t Position() const { return position_; }

 private:
  struct Prefix {
    std::uint64_t length = 0;
    bool wide = false;
  };
  bool ReadLengthPrefix(Prefix& out);
  bool Take(std::size_t count, std::string_view& out);
  bool TakeUnsigned(int byteCount, std::uint64_t& out);
  bool Fail(ArchiveError error);

  std::string_view bytes_;
  std::uint64_t maxTextLength_;
  std::size_t position_ = 0;
  ArchiveError error_ = ArchiveError::None;
};

}  // namespace quandel
