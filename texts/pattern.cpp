#include "texts/pattern.h"

#include <cctype>
#include <cstring>

#include "analysis/decimal_text.h"
#include "texts/analysis_texts.h"
#include "texts/tables.h"

namespace quandel::texts {

namespace {

// The placeholder that starts at `at` ("{" already seen), its length through "}"; 0 when it is none.
std::size_t PlaceholderLength(const char* at) {
  const char* end = std::strchr(at, '}');
  if (end == nullptr || end == at + 1) return 0;
  const std::string inside(at + 1, end);
  const bool letter = inside.size() == 1 && std::isalpha(static_cast<unsigned char>(inside[0]));
  const std::size_t colon = inside.find(':');
  const bool figure = colon != std::string::npos && colon > 0 && colon + 1 < inside.size() &&
                      inside.find_first_not_of("0123456789:") == std::string::npos &&
                      inside.find(':', colon + 1) == std::string::npos;
  return letter || figure ? static_cast<std::size_t>(end - at) + 1 : 0;
}

}  // namespace

std::string Fill(const char* pattern, const std::vector<double>& figures, std::initializer_list<Insert> inserts) {
  std::string text;
  for (const char* p = pattern; *p != '\0';) {
    const std::size_t length = *p == '{' ? PlaceholderLength(p) : 0;
    if (length == 0) {
      text += *p++;
      continue;
    }
    const std::string inside(p + 1, p + length - 1);
    p += length;
    if (inside.size() == 1) {
      for (const Insert& insert : inserts)
        if (insert.first == inside[0]) text += insert.second;
      continue;
    }
    const std::size_t colon = inside.find(':');
    const std::size_t index = std::stoul(inside.substr(0, colon));
    const int decimals = std::stoi(inside.substr(colon + 1));
    text += analysis::FormatFigure(index < figures.size() ? figures[index] : analysis::kNotKnown, decimals);
  }
  return text;
}

std::vector<std::string> Placeholders(const char* pattern) {
  std::vector<std::string> found;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '{') continue;
    if (const std::size_t length = PlaceholderLength(p)) found.emplace_back(p, length);
  }
  return found;
}

std::string CornerText(const analysis::CornerFigures& corner, Language language) {
  const std::string supply = SupplyCornerName(corner.supply, corner.vinV, language);
  const std::string inductance = InductanceCornerName(corner.inductance, corner.tolerancePercent, language);
  return Fill(Text(corner.withTemperature ? Phrase::kCornerWithTemperature : Phrase::kCornerWithoutTemperature, language),
              {corner.temperatureC.value_or(analysis::kNotKnown)}, {{'s', supply}, {'a', inductance}});
}

std::string CornerAlText(const analysis::CornerFigures& corner, Language language) {
  return InductanceCornerName(corner.inductance, corner.tolerancePercent, language);
}

}  // namespace quandel::texts
