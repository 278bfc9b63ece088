#include "texts/pattern.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "analysis/decimal_text.h"
#include "texts/analysis_texts.h"
#include "texts/tables.h"

namespace quandel::texts {

namespace {

// The placeholder that starts at `at` ("{" already seen), its length through "}"; 0 when it is none.
std::size_t PlaceholderLength(const char* at) {
  const char* end = std::strchr(at, '}');
  if (end == nullptr || end == at + 1) return 0;
  const std::string_view inside(at + 1, static_cast<std::size_t>(end - at - 1));
  const bool letter = inside.size() == 1 && std::isalpha(static_cast<unsigned char>(inside[0]));
  const std::size_t colon = inside.find(':');
  const bool figure = colon != std::string_view::npos && colon > 0 && colon + 1 < inside.size() &&
                      inside.find_first_not_of("0123456789:") == std::string_view::npos &&
                      inside.find(':', colon + 1) == std::string_view::npos;
  return letter || figure ? static_cast<std::size_t>(end - at) + 1 : 0;
}

std::string FillFigures(const char* pattern, const double* figures, std::size_t figureCount,
                        std::initializer_list<Insert> inserts) {
  std::string text;
  const char* p = pattern;
  for (;;) {
    const char* brace = std::strchr(p, '{');
    if (brace == nullptr) {
      text += p;
      return text;
    }
    text.append(p, static_cast<std::size_t>(brace - p));
    p = brace;
    const std::size_t length = PlaceholderLength(p);
    if (length == 0) {
      text += *p++;
      continue;
    }
    const std::string_view inside(p + 1, length - 2);
    p += length;
    if (inside.size() == 1) {
      for (const Insert& insert : inserts)
        if (insert.first == inside[0]) text += insert.second;
      continue;
    }
    // "i:d", digits only (PlaceholderLength): a figure's index and its decimals.
    const std::size_t colon = inside.find(':');
    std::size_t index = figureCount;
    int decimals = 0;
    std::from_chars(inside.data(), inside.data() + colon, index);
    std::from_chars(inside.data() + colon + 1, inside.data() + inside.size(), decimals);
    text += analysis::FormatFigure(index < figureCount ? figures[index] : analysis::kNotKnown, decimals);
  }
}

}  // namespace

std::string Fill(const char* pattern, const std::vector<double>& figures, std::initializer_list<Insert> inserts) {
  return FillFigures(pattern, figures.data(), figures.size(), inserts);
}

std::string Fill(const char* pattern, std::initializer_list<double> figures, std::initializer_list<Insert> inserts) {
  return FillFigures(pattern, figures.begin(), figures.size(), inserts);
}

std::vector<std::string> Placeholders(const char* pattern) {
  std::vector<std::string> found;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '{') continue;
    if (const std::size_t length = PlaceholderLength(p)) found.emplace_back(p, length);
  }
  return found;
}

namespace {

// A name part kept with what it was made from: a worst-case table names twelve corners from two supply
// ends and three AL corners, so each part is made once per table instead of once per corner.
struct KeptPart {
  bool made = false;
  int which = 0;  // the supply end or AL corner
  Language language = Language::kRussian;
  std::uint64_t figureBits = 0;
  bool figureKnown = false;
  std::string text;

  template <class Make>
  const std::string& Get(int ofWhich, Language inLanguage, const std::optional<double>& figure, Make&& make) {
    std::uint64_t bits = 0;
    if (figure) std::memcpy(&bits, &*figure, sizeof bits);
    if (!made || which != ofWhich || language != inLanguage || figureKnown != figure.has_value() ||
        figureBits != bits) {
      text = make();
      made = true;
      which = ofWhich;
      language = inLanguage;
      figureKnown = figure.has_value();
      figureBits = bits;
    }
    return text;
  }
};

}  // namespace

std::string CornerText(const analysis::CornerFigures& corner, Language language) {
  static thread_local KeptPart supplies[2], inductances[3];
  const int supplyEnd = static_cast<int>(corner.supply), alCorner = static_cast<int>(corner.inductance);
  const std::string& supply = supplies[supplyEnd % 2].Get(
      supplyEnd, language, corner.vinV, [&] { return SupplyCornerName(corner.supply, corner.vinV, language); });
  const std::string& inductance = inductances[alCorner % 3].Get(
      alCorner, language, corner.tolerancePercent,
      [&] { return InductanceCornerName(corner.inductance, corner.tolerancePercent, language); });
  return Fill(Text(corner.withTemperature ? Phrase::kCornerWithTemperature : Phrase::kCornerWithoutTemperature, language),
              {corner.temperatureC.value_or(analysis::kNotKnown)}, {{'s', supply}, {'a', inductance}});
}

std::string CornerAlText(const analysis::CornerFigures& corner, Language language) {
  return InductanceCornerName(corner.inductance, corner.tolerancePercent, language);
}

}  // namespace quandel::texts
