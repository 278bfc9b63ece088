#include "cli/json_line.h"

#include <cstring>

#include "platform/cp1251.h"

namespace quandel {

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class FlatReader {
 public:
  explicit FlatReader(std::string_view text) : text_(text) {}

  bool Read(std::vector<std::pair<std::string_view, std::string_view>>& members) {
    members.clear();
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    if (Take('}')) return AtEnd();
    for (;;) {
      std::string_view name, value;
      SkipSpace();
      if (!String(name)) return false;
      for (const auto& member : members)
        if (member.first == name) return false;  // a repeated name: left to the full parser
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      if (!(Peek() == '"' ? String(value) : Integer(value))) return false;
      members.emplace_back(name, value);
      SkipSpace();
      if (Take(',')) continue;
      if (Take('}')) return AtEnd();
      return false;
    }
  }

 private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool Take(char c) {
    if (Peek() != c || pos_ >= text_.size()) return false;
    ++pos_;
    return true;
  }
  void SkipSpace() {
    while (pos_ < text_.size() && IsJsonSpace(text_[pos_])) ++pos_;
  }
  bool AtEnd() {
    SkipSpace();
    return pos_ == text_.size();
  }
  // A string without escapes or control characters, in well-formed UTF-8.
  bool String(std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        out = text_.substr(start, pos_ - start);
        ++pos_;
        return IsValidUtf8(out);
      }
      if (c == '\\' || c < 0x20) return false;
      ++pos_;
    }
    return false;
  }
  bool Integer(std::string_view& out) {
    constexpr std::size_t kMaxDigits = 18;
    const std::size_t start = pos_;
    const bool negative = Take('-');
    const std::size_t digitsStart = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    const std::size_t digits = pos_ - digitsStart;
    if (digits == 0 || digits > kMaxDigits) return false;
    if (text_[digitsStart] == '0' && (digits > 1 || negative)) return false;
    const char next = Peek();
    if (next == '.' || next == 'e' || next == 'E') return false;
    out = text_.substr(start, pos_ - start);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

const char kHex[] = "0123456789abcdef";

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (c < 0x20) {
    const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    out.append(escape, sizeof escape);
    return;
  }
  out += static_cast<char>(c);
}

}  // namespace

bool ReadFlatObject(std::string_view line, std::vector<std::pair<std::string_view, std::string_view>>& members) {
  return FlatReader(line).Read(members);
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(length) > n) return false;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (int k = 2; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// Bytes that go out as they are: printable ASCII but the quote and the backslash (and, for UTF-8 input,
// every byte from 0x80 on).
static bool IsPlainAscii(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c < 0x80; }

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    std::size_t run = i;
    while (run < n && (IsPlainAscii(static_cast<unsigned char>(utf8[run])) ||
                       static_cast<unsigned char>(utf8[run]) >= 0x80))
      ++run;
    out.append(utf8.data() + i, run - i);
    if (run == n) break;
    AppendEscaped(out, static_cast<unsigned char>(utf8[run]));
    i = run + 1;
  }
  out += '"';
}

namespace {

// Each byte's JSON form inside a string: itself, its escape, or the UTF-8 of its code-page-1251 character.
struct Cp1251JsonTable {
  struct Form {
    unsigned char length;
    char bytes[7];
  };
  Form forms[256];

  Cp1251JsonTable() {
    for (int b = 0; b < 256; ++b) {
      std::string form;
      const auto c = static_cast<unsigned char>(b);
      if (IsPlainAscii(c))
        form += static_cast<char>(c);
      else if (c < 0x80)
        AppendEscaped(form, c);
      else
        AppendUtf8(form, Cp1251ToCodePoint(c));
      forms[b].length = static_cast<unsigned char>(form.size());
      form.copy(forms[b].bytes, sizeof forms[b].bytes);
    }
  }
};

}  // namespace

void AppendJsonStringCp1251(std::string& out, std::string_view cp1251) {
  static const Cp1251JsonTable kTable;
  // At most 6 bytes a byte (\u00xx); the room is made once and what is left unused is cut off.
  const std::size_t start = out.size();
  out.resize(start + 2 + cp1251.size() * 6);
  char* to = &out[start];
  *to++ = '"';
  for (const char byte : cp1251) {
    const Cp1251JsonTable::Form& form = kTable.forms[static_cast<unsigned char>(byte)];
    if (form.length == 1) {
      *to++ = form.bytes[0];
    } else {
      std::memcpy(to, form.bytes, sizeof form.bytes);  // the room ahead always holds 6 more bytes and '"'
      to += form.length;
    }
  }
  *to++ = '"';
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace quandel
