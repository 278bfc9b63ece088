#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace quandel {
namespace {

// White space as isspace() sees it in the "C" locale.
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// A double is decided by at most 768 significant decimal digits (the longest exact halfway
// case between two denormals). Digits kept beyond that, plus one "sticky" nonzero digit
// standing for everything dropped, round exactly as the full text would.
constexpr std::size_t kKeptSignificantDigits = 780;

// Reading stops growing an exponent past this; any such exponent already means inf or 0.
constexpr long long kExponentSaturation = 1000000000000LL;

// With the value written as 0.ddd x 10^E (first d nonzero), E above this is certainly an
// overflow and E below its negative certainly an underflow to zero (DBL_MAX < 10^309,
// half the smallest denormal > 10^-325).
constexpr long long kDecimalExponentRange = 400;

// Leading white space as the C library skips it, then an optional sign; returns where the digits start.
std::size_t SkipSpaceAndSign(std::string_view text, bool& negative) {
  std::size_t pos = 0;
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;
  negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  return pos;
}

}  // namespace

double ReadNumber(std::string_view text) {
  const std::size_t size = text.size();
  bool negative = false;
  std::size_t pos = SkipSpaceAndSign(text, negative);

  // Significant digits (leading zeros dropped) and the decimal exponent E of 0.digits x 10^E.
  char digits[kKeptSignificantDigits + 1];
  std::size_t digitCount = 0;
  bool droppedNonzero = false;
  long long pointExponent = 0;
  bool anyDigit = false;

  auto takeDigit = [&](char c) {
    if (digitCount < kKeptSignificantDigits) {
      digits[digitCount++] = c;
    } else if (c != '0') {
      droppedNonzero = true;
    }
  };

  for (; pos < size && IsDigit(text[pos]); ++pos) {
    anyDigit = true;
    if (digitCount == 0 && text[pos] == '0') continue;  // leading zero
    takeDigit(text[pos]);
    ++pointExponent;
  }
  if (pos < size && text[pos] == '.') {
    ++pos;
    for (; pos < size && IsDigit(text[pos]); ++pos) {
      anyDigit = true;
      if (digitCount == 0 && text[pos] == '0') {
        --pointExponent;  // zero between the point and the first significant digit
        continue;
      }
      takeDigit(text[pos]);
    }
  }
  if (!anyDigit) return 0.0;

  long long exponent = 0;
  if (pos < size && IsExponentLetter(text[pos])) {
    std::size_t exponentPos = pos + 1;
    bool exponentNegative = false;
    if (exponentPos < size && (text[exponentPos] == '+' || text[exponentPos] == '-')) {
      exponentNegative = text[exponentPos] == '-';
      ++exponentPos;
    }
    // Without a digit after the letter (and sign) the exponent is not part of the number.
    for (; exponentPos < size && IsDigit(text[exponentPos]); ++exponentPos) {
      if (exponent < kExponentSaturation) exponent = exponent * 10 + (text[exponentPos] - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }

  if (digitCount == 0) return negative ? -0.0 : 0.0;

  const long long decimalExponent = pointExponent + exponent;
  if (decimalExponent > kDecimalExponentRange) return negative ? -HUGE_VAL : HUGE_VAL;
  if (decimalExponent < -kDecimalExponentRange) return negative ? -0.0 : 0.0;

  // Hand strtod an integer digit string and an exponent: no decimal point, so the result
  // does not depend on the locale's decimal separator.
  if (droppedNonzero) digits[digitCount++] = '1';
  char normalized[kKeptSignificantDigits + 1 + 24];
  std::copy(digits, digits + digitCount, normalized);
  char* end = normalized + digitCount;
  *end++ = 'e';
  const long long scale = decimalExponent - static_cast<long long>(digitCount);
  end = std::to_chars(end, normalized + sizeof normalized - 1, scale).ptr;
  *end = '\0';

  const double magnitude = std::strtod(normalized, nullptr);
  return negative ? -magnitude : magnitude;
}

int ReadInteger(std::string_view text) {
  const std::size_t size = text.size();
  bool negative = false;
  std::size_t pos = SkipSpaceAndSign(text, negative);

  // Accumulate in a wider type and stop growing once past the range of int.
  constexpr long long kSaturation = static_cast<long long>(INT_MAX) + 2;
  long long magnitude = 0;
  for (; pos < size && IsDigit(text[pos]); ++pos) {
    if (magnitude < kSaturation) magnitude = magnitude * 10 + (text[pos] - '0');
  }

  const long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double ParseField(std::string& field) {
  std::replace(field.begin(), field.end(), ',', '.');
  return ReadNumber(field);
}

int ParseFieldInt(std::string& field) {
  std::replace(field.begin(), field.end(), ',', '.');
  return ReadInteger(field);
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return kNotANumberText;
  decimals = std::clamp(decimals, 0, kMaxFixedDecimals);

  // The 17 significant digits, rounded to nearest, and the decimal exponent of the first:
  // the digits of "%.16e". to_chars gives them several times faster than snprintf and
  // without regard to the locale.
  constexpr int kSignificantDigits = 17;
  char scientific[64];
  *std::to_chars(scientific, scientific + sizeof scientific - 1, value,
                 std::chars_format::scientific, kSignificantDigits - 1)
       .ptr = '\0';
  const bool negative = scientific[0] == '-';
  char digits[kSignificantDigits];
  int digitCount = 0;
  const char* p = scientific;
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
    if (IsDigit(*p) && digitCount < kSignificantDigits) digits[digitCount++] = *p;
  }
  while (digitCount < kSignificantDigits) digits[digitCount++] = '0';
  int exponent = 0;
  if (*p != '\0') {
    ++p;
    bool exponentNegative = false;
    if (*p == '+' || *p == '-') exponentNegative = *p++ == '-';
    for (; IsDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    if (exponentNegative) exponent = -exponent;
  }

  // Digit k weighs 10^(exponent - k); the digits shown are those weighing at least
  // 10^-decimals. `shown` is their number (it may be zero or negative: nothing shown).
  const int shown = exponent + decimals + 1;
  std::string mantissa;  // the result's digits without the point, value x 10^decimals
  mantissa.reserve(static_cast<std::size_t>(std::max(shown, 0)) + 2);
  if (shown >= kSignificantDigits) {
    mantissa.assign(digits, kSignificantDigits);
    mantissa.append(static_cast<std::size_t>(shown - kSignificantDigits), '0');
  } else if (shown > 0) {
    mantissa.assign(digits, static_cast<std::size_t>(shown));
    if (digits[shown] >= '5') {
      int k = shown - 1;
      while (k >= 0 && mantissa[k] == '9') mantissa[k--] = '0';
      if (k >= 0) {
        ++mantissa[k];
      } else {
        mantissa.insert(mantissa.begin(), '1');
      }
    }
  } else if (shown == 0) {
    mantissa = digits[0] >= '5' ? "1" : "0";
  } else {
    mantissa = "0";
  }

  const std::size_t fractionLength = static_cast<std::size_t>(decimals);
  if (mantissa.size() < fractionLength + 1) {
    mantissa.insert(0, fractionLength + 1 - mantissa.size(), '0');
  }

  std::string out;
  out.reserve(mantissa.size() + 2);
  if (negative) out.push_back('-');
  const std::size_t integerLength = mantissa.size() - fractionLength;
  out.append(mantissa, 0, integerLength);
  if (fractionLength > 0) {
    out.push_back('.');
    out.append(mantissa, integerLength, fractionLength);
  }
  return out;
}

}  // namespace quandel
