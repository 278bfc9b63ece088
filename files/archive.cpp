#include "files/archive.h"

#include "platform/cp1251.h"

namespace quandel {
namespace {

// Prefix markers.
constexpr std::uint64_t kMax8 = 0xFE;           // longest length in the one-byte form
constexpr std::uint64_t kEscape8 = 0xFF;        // one-byte escape to a longer form
constexpr std::uint64_t kMax16 = 0xFFFD;        // longest length in the u16 form
constexpr std::uint64_t kWideMarker16 = 0xFFFE;  // after FF: a wide string follows
constexpr std::uint64_t kEscape16 = 0xFFFF;
constexpr std::uint64_t kEscape32 = 0xFFFFFFFF;
constexpr std::uint64_t kMax64 = 0x7FFFFFFF;  // lengths above this are malformed

void AppendLittleEndian(std::string& out, std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) {
    out += static_cast<char>(static_cast<unsigned char>(value & 0xFF));
    value >>= 8;
  }
}

}  // namespace

void AppendLengthPrefix(std::string& out, std::uint64_t length) {
  if (length <= kMax8) {
    AppendLittleEndian(out, length, 1);
    return;
  }
  AppendLittleEndian(out, kEscape8, 1);
  if (length <= kMax16) {
    AppendLittleEndian(out, length, 2);
    return;
  }
  AppendLittleEndian(out, kEscape16, 2);
  if (length < kEscape32) {
    AppendLittleEndian(out, length, 4);
    return;
  }
  AppendLittleEndian(out, kEscape32, 4);
  AppendLittleEndian(out, length, 8);
}

void ArchiveWriter::WriteInt(std::int32_t value) {
  AppendLittleEndian(bytes_, static_cast<std::uint32_t>(value), 4);
}

void ArchiveWriter::WriteString(std::string_view bytes) {
  AppendLengthPrefix(bytes_, bytes.size());
  bytes_.append(bytes.data(), bytes.size());
}

bool ArchiveReader::Fail(ArchiveError error) {
  if (error_ == ArchiveError::None) error_ = error;
  return false;
}

bool ArchiveReader::Take(std::size_t count, std::string_view& out) {
  if (error_ != ArchiveError::None) return false;
  if (count > bytes_.size() - position_) return Fail(ArchiveError::EndOfFile);
  out = bytes_.substr(position_, count);
  position_ += count;
  return true;
}

bool ArchiveReader::TakeUnsigned(int byteCount, std::uint64_t& out) {
  std::string_view raw;
  if (!Take(static_cast<std::size_t>(byteCount), raw)) return false;
  std::uint64_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]);
  }
  out = value;
  return true;
}

bool ArchiveReader::ReadLengthPrefix(Prefix& out) {
  Prefix prefix;
  std::uint64_t b = 0;
  if (!TakeUnsigned(1, b)) return false;
  if (b < kEscape8) {
    prefix.length = b;
    out = prefix;
    return true;
  }
  std::uint64_t w = 0;
  if (!TakeUnsigned(2, w)) return false;
  if (w == kWideMarker16) {
    // Recognised only here, once: the length that follows counts code units.
    prefix.wide = true;
    if (!TakeUnsigned(1, b)) return false;
    if (b < kEscape8) {
      prefix.length = b;
      out = prefix;
      return true;
    }
    if (!TakeUnsigned(2, w)) return false;
  }
  if (w < kEscape16) {
    prefix.length = w;
    out = prefix;
    return true;
  }
  std::uint64_t d = 0;
  if (!TakeUnsigned(4, d)) return false;
  if (d < kEscape32) {
    prefix.length = d;
    out = prefix;
    return true;
  }
  std::uint64_t q = 0;
  if (!TakeUnsigned(8, q)) return false;
  if (q > kMax64) return Fail(ArchiveError::BadFormat);
  prefix.length = q;
  out = prefix;
  return true;
}

bool ArchiveReader::ReadInt(std::int32_t& out) {
  std::uint64_t raw = 0;
  if (!TakeUnsigned(4, raw)) return false;
  // Two's complement of the 32-bit pattern, without relying on a narrowing
  // conversion of an out-of-range value.
  const std::uint32_t bits = static_cast<std::uint32_t>(raw);
  out = bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(bits)
                            : static_cast<std::int32_t>(bits - 0x80000000u) + INT32_MIN;
  return true;
}

bool ArchiveReader::ReadString(std::string& out) {
  Prefix prefix;
  if (!ReadLengthPrefix(prefix)) return false;
  if (prefix.length > maxTextLength_) return Fail(ArchiveError::BadFormat);
  // Every length that reaches here is below 2^32, so twice it fits in 64 bits.
  const std::uint64_t byteCount = prefix.wide ? 2 * prefix.length : prefix.length;
  if (byteCount > bytes_.size() - position_) return Fail(ArchiveError::EndOfFile);
  std::string_view raw;
  if (!Take(static_cast<std::size_t>(byteCount), raw)) return false;
  if (!prefix.wide) {
    out.assign(raw.data(), raw.size());
    return true;
  }
  std::u16string units(static_cast<std::size_t>(prefix.length), u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const unsigned lo = static_cast<unsigned char>(raw[2 * i]);
    const unsigned hi = static_cast<unsigned char>(raw[2 * i + 1]);
    units[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  out = Utf16ToCp1251(units);
  return true;
}

}  // namespace quandel
