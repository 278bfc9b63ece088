#include "texts/window_words.h"

#include <initializer_list>

#include "texts/tables.h"

namespace quandel::texts {

namespace {

// `text` with each key's Russian words put into `language`'s, from `from` on.
std::string Replaced(std::string text, std::initializer_list<FrontText> keys, Language language, std::size_t from = 0) {
  for (const FrontText key : keys) {
    const std::string russian = Text(key, Language::kRussian);
    const std::string shown = Text(key, language);
    for (std::size_t at = text.find(russian, from); at != std::string::npos; at = text.find(russian, at + shown.size()))
      text.replace(at, russian.size(), shown);
  }
  return text;
}

}  // namespace

std::string ShownFieldText(const std::string& text, Language language) {
  if (language == Language::kRussian) return text;
  return Replaced(text,
                  {FrontText::kAtMostBefore, FrontText::kCalculatedMark, FrontText::kMicrohenry, FrontText::kMillihenry},
                  language);
}

std::string ShownMessage(const std::string& text, Language language) {
  if (language == Language::kRussian) return text;
  for (const FrontText key :
       {FrontText::kCaptionWarning, FrontText::kCaptionError, FrontText::kMessageVoutTooLow,
        FrontText::kMessageVoutTooHigh, FrontText::kMessageFluxTooHigh, FrontText::kMessageFillTooHigh,
        FrontText::kMessageNoCatalogue, FrontText::kMessageSettingsDamaged})
    if (text == Text(key, Language::kRussian)) return Text(key, language);
  return text;
}

std::string ShownShapeName(const CoreShapeRow& shape, Language language) {
  if (language == Language::kRussian) return shape.caption;
  return shape.token.empty() ? std::string(Text(FrontText::kShapeOther, language)) : std::string(shape.token);
}

std::string ShownDesignName(const std::string& name, std::size_t coreNameBytes, Language language) {
  if (language == Language::kRussian || coreNameBytes > name.size()) return name;
  return Replaced(name, {FrontText::kNameKilohertz, FrontText::kNameVoltsBy, FrontText::kNameVolts, FrontText::kNameAmperes},
                  language, coreNameBytes);
}

}  // namespace quandel::texts
