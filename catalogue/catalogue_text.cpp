#include "catalogue/catalogue_text.h"

#include "calc/design_sheet.h"
#include "calc/materials.h"
#include "catalogue/core_shapes.h"
#include "platform/cp1251.h"

namespace quandel {
namespace {

// A value is a run of printable ASCII (DEL included); a space, a control
// byte or any byte of the upper half (Cyrillic letters) ends it.
bool IsValueByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b >= 0x21 && b <= 0x7F;
}

// A match of "E" stands for the E shape unless a Latin letter other than the
// capital A (or anything else from 0x42 up to 0x7F) follows it: that keeps
// "EI", "ER", "ETD", "EFD" and the like out of the E list.
bool IsRejectedAfterE(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b >= 0x42 && b <= 0x7F;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The shape's token in a core name; empty for the other shape and unknown ones.
std::string_view ShapeToken(int shape) {
  const CoreShapeRow* row = CoreShape(shape);
  return row == nullptr ? std::string_view() : row->token;
}

std::string Header(std::string_view name) {
  std::string header;
  header.reserve(name.size() + 2);
  header += '[';
  header += name;
  header += ']';
  return header;
}

// The value found from `namePos` on: the key, then '=', spaces skipped, then
// the run of value bytes.
std::string ValueFrom(std::string_view catalogue, size_t namePos, std::string_view key) {
  // The key is looked for from the name on, so a name that holds the key's
  // letters ("le" in "Sample") reads the value of whatever '=' comes next.
  const size_t keyPos = catalogue.find(key, namePos);
  if (keyPos == std::string_view::npos) return std::string();
  const size_t equalsPos = catalogue.find('=', keyPos);
  if (equalsPos == std::string_view::npos) return std::string();
  return std::string(ValueAfterEquals(catalogue, equalsPos));
}

}  // namespace

std::string_view ValueAfterEquals(std::string_view catalogue, size_t equalsPos) {
  size_t begin = equalsPos + 1;
  while (begin < catalogue.size() && catalogue[begin] == ' ') ++begin;
  size_t end = begin;
  while (end < catalogue.size() && IsValueByte(catalogue[end])) ++end;
  return catalogue.substr(begin, end - begin);
}

size_t LocateCoreName(std::string_view catalogue, std::string_view name) {
  return catalogue.find(name);
}

std::string GetCoreValue(std::string_view catalogue, std::string_view name, std::string_view key) {
  const size_t namePos = LocateCoreName(catalogue, name);
  if (namePos == std::string_view::npos) return std::string();
  return ValueFrom(catalogue, namePos, key);
}

std::string GetListedCoreValue(std::string_view catalogue, std::string_view name, std::string_view key) {
  if (name.empty()) return GetCoreValue(catalogue, name, key);
  const size_t headerPos = catalogue.find(Header(name));
  if (headerPos == std::string_view::npos) return GetCoreValue(catalogue, name, key);
  return ValueFrom(catalogue, headerPos + 1, key);
}

CoreEntryValues GetListedCoreValues(std::string_view catalogue, std::string_view name) {
  // Where GetListedCoreValue reads from, found once for all five values.
  size_t from = std::string_view::npos;
  if (!name.empty()) {
    const size_t headerPos = catalogue.find(Header(name));
    if (headerPos != std::string_view::npos) from = headerPos + 1;
  }
  if (from == std::string_view::npos) from = LocateCoreName(catalogue, name);
  CoreEntryValues values;
  if (from == std::string_view::npos) return values;
  values.ae = ValueFrom(catalogue, from, "Ae");
  values.an = ValueFrom(catalogue, from, "An");
  values.le = ValueFrom(catalogue, from, "le");
  values.ve = ValueFrom(catalogue, from, "Ve");
  values.mu = ValueFrom(catalogue, from, "mu");
  return values;
}

bool HasCoreEntry(std::string_view catalogue, std::string_view name) {
  return !name.empty() && catalogue.find(Header(name)) != std::string_view::npos;
}

std::vector<std::string> ScanCoreList(std::string_view catalogue, int shape) {
  std::vector<std::string> items;
  std::string_view token;
  if (shape == kShapeOther) {
    token = "[";
  } else {
    token = ShapeToken(shape);
    if (token.empty()) return items;
  }

  // Every step either moves past a rejected match or past an item's "]", so
  // the text is walked once.
  size_t pos = 0;
  for (;;) {
    const size_t match = catalogue.find(token, pos);
    if (match == std::string_view::npos) break;
    const size_t afterToken = match + token.size();
    const bool hasNext = afterToken < catalogue.size();
    if (shape == kShapeE && hasNext && IsRejectedAfterE(catalogue[afterToken])) {
      pos = afterToken;
      continue;
    }
    if (shape == kShapeOther && hasNext && catalogue[afterToken] == 'E') {
      pos = afterToken;
      continue;
    }
    const size_t itemBegin = shape == kShapeOther ? afterToken : match;
    const size_t close = catalogue.find(']', itemBegin);
    if (close == std::string_view::npos) {
      items.emplace_back();
      break;
    }
    items.emplace_back(catalogue.substr(itemBegin, close - itemBegin));
    pos = close;
  }
  return items;
}

bool RemoveCoreEntry(std::string& catalogue, std::string_view name) {
  if (name.empty()) return false;
  const std::string header = Header(name);
  const size_t begin = catalogue.find(header);
  if (begin == std::string::npos) return false;
  // The next entry starts at the next "[" after the header (a "[" inside the
  // name belongs to this entry's header).
  size_t end = catalogue.find('[', begin + header.size());
  if (end == std::string::npos) end = catalogue.size();
  catalogue.erase(begin, end - begin);
  return true;
}

CoreNameFault FindCoreNameFault(std::string_view name) {
  CoreNameFault fault = CoreNameFault::kNone;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') return CoreNameFault::kLineBreak;
    if (c == '[' || c == ']') {
      fault = CoreNameFault::kBracket;
    } else if ((byte < 0x20 || byte == 0x7F) && fault == CoreNameFault::kNone) {
      fault = CoreNameFault::kControl;
    }
  }
  return fault;
}

std::string BuildCoreEntry(std::string_view name, std::string_view ae, std::string_view an,
                           std::string_view le, std::string_view ve, std::string_view mu) {
  std::string entry;
  entry.reserve(name.size() + ae.size() + an.size() + le.size() + ve.size() + mu.size() + 40);
  entry += '[';
  entry += name;
  entry += "]\r\nAe = ";
  entry += ae;
  entry += "\r\nAn = ";
  entry += an;
  entry += "\r\nle = ";
  entry += le;
  entry += "\r\nVe = ";
  entry += ve;
  entry += "\r\nmu = ";
  entry += mu;
  entry += "\r\n\r\n";
  return entry;
}

std::string MaterialSuffix(std::string_view material) {
  const Material found = FirstListedMaterialIn(material);
  return found == Material::kUnknown ? std::string() : " " + MaterialName(found);
}

std::string WithShapePrefix(std::string_view name, int shape) {
  const std::string_view token = ShapeToken(shape);
  if (token.empty() || Contains(name, token)) return std::string(name);
  std::string result(token);
  result += ' ';
  result += name;
  return result;
}

std::string TypedNameFor(std::string_view coreName, std::string_view material, int shape) {
  const std::string suffix = MaterialSuffix(material);
  std::string_view base = coreName;
  if (base.size() >= suffix.size() && base.substr(base.size() - suffix.size()) == suffix)
    base.remove_suffix(suffix.size());
  auto composes = [&](std::string_view typed) {
    return !typed.empty() && WithShapePrefix(std::string(typed) + suffix, shape) == coreName;
  };
  if (composes(base)) return std::string(base);
  // The prefix is put on only when the rest lacks the shape's token.
  const std::string_view token = ShapeToken(shape);
  if (!token.empty() && base.size() > token.size() + 1 && base.substr(0, token.size()) == token &&
      base[token.size()] == ' ' && composes(base.substr(token.size() + 1)))
    return std::string(base.substr(token.size() + 1));
  return std::string(base);
}

std::string MaterialForCoreName(std::string_view coreName) {
  const Material found = MaterialOfCoreName(coreName);
  return MaterialName(found == Material::kUnknown ? Material::kN87 : found);
}

}  // namespace quandel
