#include "ui/dialog/input_check.h"

#include <cstddef>

#include "platform/cp1251.h"
#include "res/resource_ids.h"

namespace quandel {

namespace {

// The blanks the number reader skips (those of the C library's isspace in the "C" locale).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsPoint(char c) { return c == '.' || c == ','; }  // the calculation turns every comma into a point
bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The end of the number that starts at `pos` (after the blanks), or `pos` when none does.
std::size_t NumberEnd(const std::string& text, std::size_t pos, bool wholeNumber) {
  const std::size_t size = text.size();
  const std::size_t start = pos;
  if (pos < size && (text[pos] == '+' || text[pos] == '-')) ++pos;
  bool anyDigit = false;
  for (; pos < size && IsDigit(text[pos]); ++pos) anyDigit = true;
  if (wholeNumber) return anyDigit ? pos : start;
  if (pos < size && IsPoint(text[pos])) {
    ++pos;
    for (; pos < size && IsDigit(text[pos]); ++pos) anyDigit = true;
  }
  if (!anyDigit) return start;
  if (pos < size && IsExponentLetter(text[pos])) {
    std::size_t exponent = pos + 1;
    if (exponent < size && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t digits = exponent;
    while (exponent < size && IsDigit(text[exponent])) ++exponent;
    if (exponent > digits) pos = exponent;  // a letter without digits is not part of the number
  }
  return pos;
}

// A text for a message: at most kShownBytes bytes, longer texts cut with "...".
std::string Shortened(const std::string& text) {
  constexpr std::size_t kShownBytes = 40;
  if (text.size() <= kShownBytes) return text;
  return text.substr(0, kShownBytes) + "...";
}

}  // namespace

NumberTextCheck CheckNumberText(const std::string& text, bool wholeNumber) {
  NumberTextCheck check;
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  if (first == last) {
    check.problem = NumberTextProblem::kEmpty;
    return check;
  }
  const std::size_t end = NumberEnd(text, first, wholeNumber);
  if (end == first) {
    check.problem = NumberTextProblem::kNoNumber;
    check.rest = text.substr(first, last - first);
    return check;
  }
  check.readPart = text.substr(first, end - first);
  if (end < last) {
    check.problem = NumberTextProblem::kTrailingText;
    std::size_t restStart = end;
    while (IsBlank(text[restStart])) ++restStart;  // stops at `last` at the latest
    check.rest = text.substr(restStart, last - restStart);
  }
  return check;
}

std::string NumberTextMessage(const NumberTextCheck& check) {
  switch (check.problem) {
    case NumberTextProblem::kNone: return std::string();
    case NumberTextProblem::kEmpty: return Cp1251("Поле пустое: расчёт возьмёт здесь 0.");
    case NumberTextProblem::kNoNumber:
      return Cp1251("«") + Shortened(check.rest) + Cp1251("» не число: расчёт возьмёт здесь 0.");
    case NumberTextProblem::kTrailingText:
      return Cp1251("Расчёт прочтёт здесь только «") + Shortened(check.readPart) + Cp1251("»: остаток «") +
             Shortened(check.rest) + Cp1251("» не входит в число.");
  }
  return std::string();
}

const std::vector<NumberField>& NumberFields() {
  static const std::vector<NumberField> kFields = {
      {IDC_VIN_MIN, false, true}, {IDC_VIN_MAX, false, true}, {IDC_VOUT, false, true},
      {IDC_IOUT, false, true},    {IDC_RIPPLE, false, true},  {IDC_FREQ, false, true},
      {IDC_RDS, false, true},     {IDC_USAT, false, true},    {IDC_VDIODE, false, true},
      {IDC_J, false, true},       {IDC_WIRE_D, false, true},  {IDC_GAP, false, true},
      {IDC_DIM_A, false, false},  {IDC_DIM_B, false, false},  {IDC_DIM_C, false, false},
      {IDC_DIM_D, false, false},  {IDC_DIM_H, false, false},  {IDC_DIM_LOW_H, false, false},
      {IDC_DIM_I, false, false},  {IDC_MU, true, false},      {IDC_AE, false, false},
      {IDC_AN, false, false},     {IDC_LE, false, false},     {IDC_VE, false, false},
  };
  return kFields;
}

}  // namespace quandel
