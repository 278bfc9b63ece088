#include "files/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quandel {
namespace {

// Bytes from hexadecimal pairs separated by blanks: Hex("FF 2C 01").
std::string Hex(const char* text) {
  std::string out;
  unsigned value = 0;
  int digits = 0;
  for (const char* p = text;; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      value = value * 16 + static_cast<unsigned>(c - '0'), ++digits;
    } else if (c >= 'A' && c <= 'F') {
      value = value * 16 + static_cast<unsigned>(c - 'A' + 10), ++digits;
    } else {
      if (digits > 0) out += static_cast<char>(value);
      value = 0;
      digits = 0;
      if (c == '\0') break;
    }
  }
  return out;
}

// n bytes running through every value, zero included.
std::string Pattern(std::size_t n) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>((i * 7) & 0xFF);
  return out;
}

// n UTF-16LE code units of 'a'.
std::string WideA(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += std::string("a\0", 2);
  return out;
}

enum class Op { Int, String, Prefix };

struct ArchiveCase {
  const char* name;
  Op op;
  std::int32_t intValue;       // Op::Int
  std::string text;            // Op::String: written, and expected when read
  std::uint64_t prefixLength;  // Op::Prefix: argument of AppendLengthPrefix
  std::string bytes;
  bool writes;             // writing the value gives exactly `bytes`
  ArchiveError readError;  // reading `bytes` gives the value (None) or fails so
};

constexpr auto kNone = ArchiveError::None;
constexpr auto kEof = ArchiveError::EndOfFile;
constexpr auto kBad = ArchiveError::BadFormat;

ArchiveCase IntCase(const char* name, std::int32_t v, std::string bytes, bool writes = true,
                    ArchiveError e = kNone) {
  return {name, Op::Int, v, "", 0, std::move(bytes), writes, e};
}
ArchiveCase StrCase(const char* name, std::string text, std::string bytes, bool writes = true,
                    ArchiveError e = kNone) {
  return {name, Op::String, 0, std::move(text), 0, std::move(bytes), writes, e};
}
ArchiveCase ReadFails(const char* name, std::string bytes, ArchiveError e) {
  return {name, Op::String, 0, "", 0, std::move(bytes), false, e};
}
ArchiveCase PrefixCase(const char* name, std::uint64_t length, std::string bytes, ArchiveError readError) {
  return {name, Op::Prefix, 0, "", length, std::move(bytes), true, readError};
}

TEST(Archive, ByteForms) {
  const ArchiveCase cases[] = {
      IntCase("int 1", 1, Hex("01 00 00 00")),
      IntCase("int 4", 4, Hex("04 00 00 00")),
      IntCase("int byte order", 0x12345678, Hex("78 56 34 12")),
      IntCase("int -1", -1, Hex("FF FF FF FF")),
      IntCase("int min", INT32_MIN, Hex("00 00 00 80")),
      IntCase("int max", INT32_MAX, Hex("FF FF FF 7F")),
      IntCase("int cut short", 0, Hex("01 00 00"), false, kEof),
      IntCase("int from nothing", 0, "", false, kEof),

      StrCase("empty", "", Hex("00")),
      StrCase("100", "100", Hex("03 31 30 30")),
      StrCase("zero bytes inside", std::string("a\0\0b", 4), Hex("04 61 00 00 62")),
      StrCase("cp1251 bytes as they are", Hex("D0 EE F1 F1 E8 FF"), Hex("06 D0 EE F1 F1 E8 FF")),
      StrCase("254 one byte", Pattern(254), Hex("FE") + Pattern(254)),
      StrCase("255 takes u16", Pattern(255), Hex("FF FF 00") + Pattern(255)),
      StrCase("300", Pattern(300), Hex("FF 2C 01") + Pattern(300)),
      StrCase("65533 last u16", Pattern(65533), Hex("FF FD FF") + Pattern(65533)),
      StrCase("65534 takes u32", Pattern(65534), Hex("FF FF FF FE FF 00 00") + Pattern(65534)),
      StrCase("65535 takes u32", Pattern(65535), Hex("FF FF FF FF FF 00 00") + Pattern(65535)),
      // Longer forms than needed are still read.
      StrCase("short length in u16 form", "abc", Hex("FF 03 00 61 62 63"), false),
      StrCase("short length in u32 form", "abc", Hex("FF FF FF 03 00 00 00 61 62 63"), false),
      StrCase("short length in u64 form", "abc",
              Hex("FF FF FF FF FF FF FF 03 00 00 00 00 00 00 00 61 62 63"), false),

      StrCase("wide 6,8", "6,8", Hex("FF FE FF 03 36 00 2C 00 38 00"), false),
      StrCase("wide empty", "", Hex("FF FE FF 00"), false),
      StrCase("wide A", "A", Hex("FF FE FF 01 41 00"), false),
      // Р (U+0420) and № (U+2116) exist in 1251, 中 (U+4E2D) does not.
      StrCase("wide to cp1251", Hex("D0 3F B9"), Hex("FF FE FF 03 20 04 2D 4E 16 21"), false),
      StrCase("wide surrogate pair is one ?", "x?", Hex("FF FE FF 03 78 00 3D D8 00 DE"), false),
      StrCase("wide u16 length", std::string(300, 'a'), Hex("FF FE FF FF 2C 01") + WideA(300), false),
      StrCase("wide marker only once: FFFE is then 65534", std::string(65534, 'a'),
              Hex("FF FE FF FF FE FF") + WideA(65534), false),
      StrCase("wide u32 length", "AB", Hex("FF FE FF FF FF FF 02 00 00 00 41 00 42 00"), false),

      ReadFails("empty input", "", kEof),
      ReadFails("prefix cut after FF", Hex("FF"), kEof),
      ReadFails("prefix cut inside u16", Hex("FF 2C"), kEof),
      ReadFails("prefix cut inside u32", Hex("FF FF FF 00 01"), kEof),
      ReadFails("prefix cut inside u64", Hex("FF FF FF FF FF FF FF 03 00 00"), kEof),
      ReadFails("prefix cut after wide marker", Hex("FF FE FF"), kEof),
      ReadFails("characters cut", Hex("03 31 30"), kEof),
      ReadFails("300 announced, 299 there", Hex("FF 2C 01") + Pattern(299), kEof),
      ReadFails("wide characters cut inside a unit", Hex("FF FE FF 02 41 00 42"), kEof),
      ReadFails("wide characters cut between units", Hex("FF FE FF 02 41 00"), kEof),
      // The largest u64 length is valid but is not allocated before the check.
      ReadFails("u64 2^31-1 announced", Hex("FF FF FF FF FF FF FF FF FF FF 7F 00 00 00 00"), kEof),
      ReadFails("wide u32 huge announced", Hex("FF FE FF FF FF FF FE FF FF FF 41 00"), kEof),
      ReadFails("u64 upper half set", Hex("FF FF FF FF FF FF FF 01 00 00 00 01 00 00 00 61"), kBad),
      ReadFails("u64 lower half above 2^31-1", Hex("FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00"), kBad),

      PrefixCase("prefix 2^32-2 is the last u32", 0xFFFFFFFEull, Hex("FF FF FF FE FF FF FF"), kEof),
      PrefixCase("prefix 2^32-1 takes u64", 0xFFFFFFFFull, Hex("FF FF FF FF FF FF FF FF FF FF FF 00 00 00 00"),
                 kBad),
      PrefixCase("prefix 2^32", 0x100000000ull, Hex("FF FF FF FF FF FF FF 00 00 00 00 01 00 00 00"), kBad),
      PrefixCase("prefix 2^64-1", UINT64_MAX, Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"), kBad),
  };

  for (const ArchiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.writes) {
      std::string written;
      if (c.op == Op::Prefix) {
        written = "x";  // appends, keeping what is there
        AppendLengthPrefix(written, c.prefixLength);
        written.erase(0, 1);
      } else {
        ArchiveWriter writer;
        if (c.op == Op::Int) writer.WriteInt(c.intValue);
        if (c.op == Op::String) writer.WriteString(c.text);
        written = writer.Bytes();
      }
      EXPECT_EQ(written, c.bytes);
    }

    ArchiveReader reader(c.bytes);
    std::int32_t number = 12345;
    std::string text = "untouched";
    const bool ok = c.op == Op::Int ? reader.ReadInt(number) : reader.ReadString(text);
    EXPECT_EQ(ok, c.readError == kNone);
    EXPECT_EQ(reader.Error(), c.readError);
    if (ok) {
      if (c.op == Op::Int) {
        EXPECT_EQ(number, c.intValue);
      } else {
        EXPECT_EQ(text, c.text);
      }
      EXPECT_EQ(reader.Position(), c.bytes.size());
    } else {
      EXPECT_EQ(number, 12345);
      EXPECT_EQ(text, "untouched");
      // A failed reader stays failed with its first error.
      EXPECT_FALSE(reader.ReadString(text));
      EXPECT_FALSE(reader.ReadInt(number));
      EXPECT_EQ(reader.Error(), c.readError);
    }
  }
}

TEST(Archive, ValuesFollowOneAnotherWithoutAlignment) {
  ArchiveWriter writer;
  writer.WriteString("ab");
  writer.WriteInt(-2);
  writer.WriteString(Pattern(300));
  writer.WriteInt(7);
  EXPECT_EQ(writer.Bytes(), Hex("02 61 62 FE FF FF FF FF 2C 01") + Pattern(300) + Hex("07 00 00 00"));

  ArchiveReader reader(writer.Bytes());
  std::string a, b;
  std::int32_t x = 0, y = 0;
  EXPECT_TRUE(reader.ReadString(a));
  EXPECT_TRUE(reader.ReadInt(x));
  EXPECT_TRUE(reader.ReadString(b));
  EXPECT_TRUE(reader.ReadInt(y));
  EXPECT_EQ(a, "ab");
  EXPECT_EQ(x, -2);
  EXPECT_EQ(b, Pattern(300));
  EXPECT_EQ(y, 7);
  EXPECT_FALSE(reader.ReadInt(x));  // nothing after the last value
  EXPECT_EQ(reader.Error(), kEof);
  EXPECT_EQ(x, -2);
}

TEST(Archive, NothingIsReadAfterABadLength) {
  // A malformed length followed by bytes that would make a valid integer and
  // string: they stay unread.
  const std::string bytes = Hex("FF FF FF FF FF FF FF 01 00 00 00 01 00 00 00") + Hex("05 00 00 00 01 41");
  ArchiveReader reader(bytes);
  std::string text;
  std::int32_t number = 0;
  EXPECT_FALSE(reader.ReadString(text));
  EXPECT_FALSE(reader.ReadInt(number));
  EXPECT_FALSE(reader.ReadString(text));
  EXPECT_EQ(reader.Error(), kBad);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace quandel
