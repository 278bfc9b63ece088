#include "platform/cp1251.h"

#include <array>

#include <cstddef>
#include <cstdint>

namespace quandel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kUnmappable = '?';

// Code points of the bytes 0x80 to 0xBF. The bytes 0xC0 to 0xFF are the 64
// basic Cyrillic letters U+0410 to U+044F in order; 0x00 to 0x7F are ASCII.
constexpr char32_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88-8F
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    kReplacement, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98-9F
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0-A7
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8-AF
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0-B7
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8-BF
};

constexpr unsigned char kFirstCyrillicByte = 0xC0;
constexpr char32_t kFirstCyrillicLetter = 0x0410;  // А
constexpr char32_t kLastCyrillicLetter = 0x044F;   // я

char ToByteOrQuestion(char32_t cp) {
  const int b = CodePointToCp1251(cp);
  return b < 0 ? kUnmappable : static_cast<char>(static_cast<unsigned char>(b));
}

// Folding of the capitals in 0x80-0xBF; zero means "not a capital".
constexpr unsigned char kFoldUpperHalf[64] = {
    0x90, 0x83, 0, 0, 0, 0, 0, 0,  // 80 Ђ, 81 Ѓ
    0, 0, 0x9A, 0, 0x9C, 0x9D, 0x9E, 0x9F,  // 8A Љ, 8C Њ, 8D Ќ, 8E Ћ, 8F Џ
    0, 0, 0, 0, 0, 0, 0, 0,  // 90-97
    0, 0, 0, 0, 0, 0, 0, 0,  // 98-9F
    0, 0xA2, 0, 0xBC, 0, 0xB4, 0, 0,  // A1 Ў, A3 Ј, A5 Ґ
    0xB8, 0, 0xBA, 0, 0, 0, 0, 0xBF,  // A8 Ё, AA Є, AF Ї
    0, 0, 0xB3, 0, 0, 0, 0, 0,  // B2 І
    0, 0, 0, 0, 0, 0xBE, 0, 0,  // BD Ѕ
};

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t Cp1251ToCodePoint(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= kFirstCyrillicByte) return kFirstCyrillicLetter + (b - kFirstCyrillicByte);
  return kUpperHalf[b - 0x80];
}

int CodePointToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= kFirstCyrillicLetter && cp <= kLastCyrillicLetter) {
    return static_cast<int>(kFirstCyrillicByte + (cp - kFirstCyrillicLetter));
  }
  if (cp == kReplacement) return -1;  // stands for the unassigned byte only
  for (int i = 0; i < 64; ++i) {
    if (kUpperHalf[i] == cp) return 0x80 + i;
  }
  return -1;
}

std::string Cp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Number of continuation bytes and the permitted range of the first one;
    // the narrowed ranges exclude overlong forms, surrogates and values
    // above U+10FFFF.
    int count = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      count = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      count = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      count = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      out += kUnmappable;  // continuation byte or invalid lead
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 0; k < count; ++k, ++j) {
      if (j >= n) {
        complete = false;
        break;
      }
      const unsigned char c = static_cast<unsigned char>(utf8[j]);
      if (c < lo || c > hi) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
      lo = 0x80;
      hi = 0xBF;
    }
    out += complete ? ToByteOrQuestion(cp) : kUnmappable;
    i = j;  // an incomplete sequence resumes at the byte that broke it
  }
  return out;
}

std::string ShownToCp1251(std::string_view utf8) {
  // U+FFFD in UTF-8. Its lead byte is never a continuation byte, so Cp1251
  // decodes every occurrence as this one character, wherever it stands.
  static constexpr std::string_view kShownUnassigned = "\xEF\xBF\xBD";
  constexpr char kUnassignedByte = static_cast<char>(0x98);
  std::string out;
  out.reserve(utf8.size());
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = utf8.find(kShownUnassigned, from);
    out += Cp1251(utf8.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    out += kUnassignedByte;
    from = at + kShownUnassigned.size();
  }
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, Cp1251ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf16ToCp1251(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  const std::size_t n = units.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      // A high surrogate: a following low surrogate belongs to the same
      // character, which lies outside the basic plane and so outside 1251.
      if (i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) ++i;
      out += kUnmappable;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      out += kUnmappable;
    } else {
      out += ToByteOrQuestion(u);
    }
  }
  return out;
}

unsigned char FoldCaseCp1251(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + ('a' - 'A'));
  if (b >= 0xC0 && b <= 0xDF) return static_cast<unsigned char>(b + 0x20);
  if (b >= 0x80 && b <= 0xBF && kFoldUpperHalf[b - 0x80] != 0) return kFoldUpperHalf[b - 0x80];
  return b;
}

namespace {

// FoldCaseCp1251 for every byte, looked up.
const std::array<unsigned char, 256>& FoldTable() {
  static const std::array<unsigned char, 256> kTable = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = FoldCaseCp1251(static_cast<unsigned char>(b));
    return table;
  }();
  return kTable;
}

}  // namespace

int CompareNoCaseCp1251(std::string_view a, std::string_view b) {
  const std::array<unsigned char, 256>& fold = FoldTable();
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int x = fold[static_cast<unsigned char>(a[i])];
    const int y = fold[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCaseCp1251(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  return CompareNoCaseCp1251(text.substr(0, prefix.size()), prefix) == 0;
}

std::string FoldCaseCp1251(std::string_view text) {
  const std::array<unsigned char, 256>& fold = FoldTable();
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
  return folded;
}

}  // namespace quandel
