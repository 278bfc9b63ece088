#include "texts/window_texts.h"

#include "texts/window_words.h"

namespace quandel::texts {

const std::vector<Entry<WindowText>>& WindowTextsOf(Language language) {
  return language == Language::kEnglish ? EnglishWindowTexts() : RussianWindowTexts();
}

const char* Text(WindowText key, Language language) { return Lookup(WindowTextsOf(language), key); }

std::string ShownWindowText(const std::string& text, Language language) {
  if (language == Language::kRussian || text.empty()) return text;
  for (const Entry<WindowText>& entry : RussianWindowTexts())
    if (text == entry.text) return Text(entry.key, language);
  const std::string prefix = Text(WindowText::kTipPermeabilityPrefix, Language::kRussian);
  if (text.compare(0, prefix.size(), prefix) == 0)
    return Text(WindowText::kTipPermeabilityPrefix, language) + text.substr(prefix.size());
  return ShownFieldText(text, language);
}

}  // namespace quandel::texts
