#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace quandel {
namespace {

std::string Bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

TEST(Cp1251, EveryAssignedByteSurvivesTheRoundTripThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    SCOPED_TRACE(b);
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(one);
    EXPECT_EQ(Cp1251(utf8), one);
    EXPECT_EQ(CodePointToCp1251(Cp1251ToCodePoint(static_cast<unsigned char>(b))), b);
    // Only ASCII stays one byte long; every upper byte is a non-ASCII character.
    EXPECT_EQ(utf8.size() == 1, b < 0x80);
  }
}

TEST(Cp1251, UnassignedByteBecomesTheReplacementCharacter) {
  EXPECT_EQ(Cp1251ToCodePoint(0x98), U'\uFFFD');
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
  EXPECT_EQ(CodePointToCp1251(U'\uFFFD'), -1);
  EXPECT_EQ(Cp1251("\xEF\xBF\xBD"), "?");
}

TEST(Cp1251, TheShownUnassignedByteComesBackAsItself) {
  // 0x98 is shown as U+FFFD (EF BF BD); a text read back from where it was shown keeps the byte.
  struct Case {
    const char* what;
    std::string shown;
    std::string bytes;
  };
  const Case cases[] = {
      {"alone", "\xEF\xBF\xBD", "\x98"},
      {"amid Cyrillic", "\xD0\xAF\xEF\xBF\xBD\xD1\x8F", "\xDF\x98\xFF"},
      {"twice", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b", "a\x98\x98" "b"},
      {"after a cut sequence", "\xE2\xEF\xBF\xBD", "?\x98"},
      {"other characters the code page lacks", "\xCE\xB1\xE4\xB8\xAD", "??"},
      {"plain", "19,5", "19,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownToCp1251(c.shown), c.bytes);
  }
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(ShownToCp1251(Cp1251ToUtf8(one)), one);
  }
}

struct CodePointCase {
  unsigned char byte;
  char32_t codePoint;
};

TEST(Cp1251, TableLandmarks) {
  const CodePointCase cases[] = {
      {0x00, U'\0'},     {0x41, U'A'},      {0x7F, U'\x7F'},
      {0x80, U'\u0402'},  // Ђ
      {0x88, U'\u20AC'},  // €
      {0x97, U'\u2014'},  // em dash
      {0x99, U'\u2122'},  // ™
      {0xA0, U'\u00A0'},  // no-break space
      {0xA8, U'\u0401'},  // Ё
      {0xB8, U'\u0451'},  // ё
      {0xB9, U'\u2116'},  // №
      {0xA5, U'\u0490'},  // Ґ
      {0xB4, U'\u0491'},  // ґ
      {0xC0, U'\u0410'},  // А
      {0xDF, U'\u042F'},  // Я
      {0xE0, U'\u0430'},  // а
      {0xFF, U'\u044F'},  // я
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Cp1251ToCodePoint(c.byte), c.codePoint);
    EXPECT_EQ(CodePointToCp1251(c.codePoint), c.byte);
  }
  // Latin-1 letters that 1251 does not carry.
  EXPECT_EQ(CodePointToCp1251(U'\u00E9'), -1);  // é
  EXPECT_EQ(CodePointToCp1251(U'\u00D7'), -1);  // ×
  EXPECT_EQ(CodePointToCp1251(U'\u0400'), -1);  // Ѐ, next to Ё but absent
  EXPECT_EQ(CodePointToCp1251(U'\u0450'), -1);  // ѐ
  EXPECT_EQ(CodePointToCp1251(0x110000), -1);
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::string expected;
};

TEST(Cp1251, FromUtf8) {
  const Utf8Case cases[] = {
      {"russia", "Россия", Bytes({0xD0, 0xEE, 0xF1, 0xF1, 0xE8, 0xFF})},
      {"ascii and nul", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"yo both cases and numero", "Ёё№", Bytes({0xA8, 0xB8, 0xB9})},
      {"em dash", "a—b", Bytes({'a', 0x97, 'b'})},
      {"cyrillic E then latin I", "ЕI", Bytes({0xC5, 'I'})},
      {"cjk", "中文", "??"},
      {"emoji is one character", "x\xF0\x9F\x98\x80y", "x?y"},
      {"latin-1 letter", "é", "?"},
      {"stray continuation", "a\x80z", "a?z"},
      {"two stray continuations", "\xBF\xBF", "??"},
      {"lead without continuation at end", "a\xD0", "a?"},
      {"three-byte sequence cut short", "\xE2\x82", "?"},
      {"cut short before ascii", "\xE2\x82z", "?z"},
      {"cut short before a valid letter", "\xD0\xD0\xB0", Bytes({'?', 0xE0})},
      {"overlong two-byte", "\xC0\xAF", "??"},
      {"overlong three-byte", "\xE0\x80\xAF", "???"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"invalid lead bytes", "\xF5\xFF\xFE", "???"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cp1251(c.utf8), c.expected);
  }
}

struct Utf16Case {
  const char* name;
  std::u16string units;
  std::string expected;
};

TEST(Cp1251, FromUtf16) {
  const Utf16Case cases[] = {
      {"russia", u"Россия", Bytes({0xD0, 0xEE, 0xF1, 0xF1, 0xE8, 0xFF})},
      {"numero and em dash", u"№—", Bytes({0xB9, 0x97})},
      {"surrogate pair is one character", u"a\U0001F600b", "a?b"},
      {"two pairs in a row", u"\U0001F600\U00020000", "??"},
      {"lone high surrogate at end", std::u16string(u"a") + char16_t(0xD83D), "a?"},
      {"lone high surrogate before text", std::u16string(1, char16_t(0xD83D)) + u"b", "?b"},
      {"lone low surrogate", std::u16string(1, char16_t(0xDE00)) + u"b", "?b"},
      {"two high surrogates then low", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "??"},
      {"cjk", u"中", "?"},
      {"nul kept", std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToCp1251(c.units), c.expected);
  }
}

TEST(Cp1251, FoldingMapsEveryCapitalToItsSmallLetter) {
  struct Pair {
    unsigned char upper, lower;
  };
  const Pair irregular[] = {
      {0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
      {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xAA, 0xBA},
      {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
  };
  unsigned char expected[256];
  for (int b = 0; b < 256; ++b) expected[b] = static_cast<unsigned char>(b);
  for (int b = 'A'; b <= 'Z'; ++b) expected[b] = static_cast<unsigned char>(b + 32);
  for (int b = 0xC0; b <= 0xDF; ++b) expected[b] = static_cast<unsigned char>(b + 32);
  for (const auto& p : irregular) expected[p.upper] = p.lower;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(FoldCaseCp1251(static_cast<unsigned char>(b)), expected[b]);
    // The pairs agree with Unicode: a small letter is its capital's code point
    // in lower case (the capital's code point + 0x20 or + 0x50 in this block).
    if (expected[b] != b && b >= 0x80) {
      const char32_t up = Cp1251ToCodePoint(static_cast<unsigned char>(b));
      const char32_t low = Cp1251ToCodePoint(expected[b]);
      EXPECT_TRUE(low == up + 0x20 || low == up + 0x50 || low == up + 1) << std::hex << up;
    }
  }
}

struct CompareCase {
  const char* name;
  std::string a, b;
  int sign;  // expected sign of CompareNoCaseCp1251(a, b)
  bool aStartsWithB;
};

TEST(Cp1251, CompareAndPrefixIgnoreCase) {
  const std::string russiaUpper = Cp1251("РОССИЯ");
  const std::string russia = Cp1251("Россия");
  const CompareCase cases[] = {
      {"latin case", "EI 28", "ei 28", 0, true},
      {"cyrillic case", russiaUpper, russia, 0, true},
      {"yo", Cp1251("Ёж"), Cp1251("ёЖ"), 0, true},
      {"ukrainian i", Cp1251("Ї"), Cp1251("ї"), 0, true},
      {"prefix orders first", "E", "EI", -1, false},
      {"longer text starts with prefix", "ETD 29", "etd", 1, true},
      {"empty prefix", "abc", "", 1, true},
      {"both empty", "", "", 0, true},
      // Unsigned bytes: Cyrillic (0xC0 and up) sorts after every ASCII letter.
      {"unsigned order", Cp1251("а"), "z", 1, false},
      {"digits before letters", "E 10", "E A", -1, false},
      {"folding before comparing", "B", "a", 1, false},
      {"no relation", "N27", "N87", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int r = CompareNoCaseCp1251(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    const int back = CompareNoCaseCp1251(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    EXPECT_EQ(StartsWithNoCaseCp1251(c.a, c.b), c.aStartsWithB);
  }
}

}  // namespace
}  // namespace quandel
