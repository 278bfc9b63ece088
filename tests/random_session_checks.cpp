#include "tests/random_session_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "calc/calculation.h"
#include "catalogue/catalogue_text.h"
#include "calc/number_text.h"
#include "platform/cp1251.h"
#include "res/resource_ids.h"
#include "ui/dialog/bindings.h"
#include "ui/dialog/messages.h"

namespace quandel::testing::session {

namespace {

bool IsFixed(const std::string& text, int decimals) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == intStart) return false;
  if (decimals == 0) return i == text.size();
  if (i >= text.size() || text[i] != '.') return false;
  const size_t fracStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size() && i - fracStart == static_cast<size_t>(decimals);
}

bool IsNumberOrDash(const std::string& text) { return text == kNotANumberText || IsFixed(text, 3); }

}  // namespace

const std::vector<ResultFormat>& ResultFormats() {
  static const std::vector<ResultFormat> kFormats = [] {
    std::vector<ResultFormat> formats;
    for (const std::vector<ResultTextRule>* rules :
         {&CompletedResultTexts(), &FirstPassResultTexts(), &PassResultTexts()})
      for (const ResultTextRule& rule : *rules)
        if (const int id = ControlShowing(rule.field); id != 0) formats.push_back({id, rule.decimals});
    // The inductances beside their unit (WriteInductance) and the core loss of a known material.
    for (int id : {IDC_LMIN, IDC_L, IDC_CORE_LOSS}) formats.push_back({id, 3});
    return formats;
  }();
  return kFormats;
}

DiskFile ReadDisk(const std::string& path) {
  DiskFile file;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return file;
  std::ifstream in(path, std::ios::binary);
  file.exists = true;
  file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return file;
}

void WriteDisk(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The text without the entry headed exactly "[" + name + "]": from that "[" up to the next "[" after the
// header, or to the end. Unchanged when there is no such header or the name is empty.
std::string WithoutEntry(std::string text, const std::string& name) {
  const std::string header = "[" + name + "]";
  const size_t from = name.empty() ? std::string::npos : text.find(header);
  if (from == std::string::npos) return text;
  size_t to = text.find('[', from + header.size());
  if (to == std::string::npos) to = text.size();
  text.erase(from, to - from);
  return text;
}

// The message of a loaded design whose core the catalogue lacks.
std::string MissingCoreMessage(const std::string& name) {
  const std::string start = Cp1251("Сердечника «") + name + Cp1251("» нет в базе данных.\n") +
                            Cp1251("Его данные взяты из файла расчёта; ");
  const CoreNameFault fault = FindCoreNameFault(name);
  if (fault != CoreNameFault::kNone)
    return start + Cp1251("в базу его добавить нельзя: ") + CoreNameFaultText(fault) + ".";
  return start + Cp1251("чтобы добавить его в базу, нажмите «Добавить в базу».");
}

// A number written by a calculation: empty (never written), the dash of a non-finite value, or the format.
bool IsResultNumber(const std::string& text, int decimals) {
  return text.empty() || text == kNotANumberText || IsFixed(text, decimals);
}

bool IsFillText(const std::string& text) {
  static const std::string kTail = Cp1251(" (расчет)");
  if (text.empty()) return true;
  if (text.size() <= kTail.size() || text.compare(text.size() - kTail.size(), kTail.size(), kTail) != 0) return false;
  return IsNumberOrDash(text.substr(0, text.size() - kTail.size()));
}

bool IsFluxLimitText(const std::string& text) {
  static const std::string kHead = Cp1251("(не более "), kTail = " T)";
  if (text.empty()) return true;
  if (text.size() <= kHead.size() + kTail.size() || text.compare(0, kHead.size(), kHead) != 0 ||
      text.compare(text.size() - kTail.size(), kTail.size(), kTail) != 0)
    return false;
  return IsNumberOrDash(text.substr(kHead.size(), text.size() - kHead.size() - kTail.size()));
}

std::string CommasToPoints(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

bool EndsWithSavIgnoringCase(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".sav";
}

// The list as the combo shows it, and the items the catalogue gives a shape, both in one canonical order.
std::vector<std::string> Canonical(std::vector<std::string> items) {
  std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
    const int folded = CompareNoCaseCp1251(a, b);
    return folded != 0 ? folded < 0 : a < b;
  });
  return items;
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size() && i < 48; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  if (text.size() > 48) shown += "...(" + std::to_string(text.size()) + " bytes)";
  return "\"" + shown + "\"";
}

std::string ShownRecord(const DesignRecord& d) {
  std::ostringstream out;
  out << "{shape " << d.shape << ", topology " << d.topology << ", switch " << d.switchModel << ", bLimit "
      << Shown(d.bLimit) << ", freq " << Shown(d.freq) << ", j " << Shown(d.j) << ", fill " << Shown(d.fill)
      << ", rds " << Shown(d.rds) << ", usat " << Shown(d.usat) << ", vin " << Shown(d.vinMin) << "/"
      << Shown(d.vinMax) << ", vout " << Shown(d.vout) << ", iout " << Shown(d.iout) << ", ripple "
      << Shown(d.ripple) << ", vdiode " << Shown(d.vdiode) << ", wire " << Shown(d.wireD) << ", gap "
      << Shown(d.gap) << ", core " << Shown(d.coreName) << "}";
  return out.str();
}

}  // namespace quandel::testing::session
