#include "texts/window_texts.h"

#include <optional>
#include <string_view>
#include <utility>

#include "texts/pattern.h"
#include "texts/window_words.h"

namespace quandel::texts {

const std::vector<Entry<WindowText>>& WindowTextsOf(Language language) {
  return language == Language::kEnglish ? EnglishWindowTexts() : RussianWindowTexts();
}

const char* Text(WindowText key, Language language) { return Lookup(WindowTextsOf(language), key); }

namespace {

// What the placeholders {n} and {s} of `pattern` stand for in `text`, when `text` is the pattern filled; each
// placeholder takes the shortest text up to the literal after it (the last literal ends the text).
std::optional<std::pair<std::string, std::string>> Filling(const std::string& pattern, const std::string& text) {
  std::string n, s;
  std::size_t at = 0, from = 0;
  while (from < pattern.size()) {
    const std::size_t open = pattern.find('{', from);
    const std::string literal = pattern.substr(from, open == std::string::npos ? std::string::npos : open - from);
    if (text.compare(at, literal.size(), literal) != 0) return std::nullopt;
    at += literal.size();
    if (open == std::string::npos) break;
    const char letter = pattern[open + 1];
    from = open + 3;
    const std::size_t next = pattern.find('{', from);
    const std::string following = pattern.substr(from, next == std::string::npos ? std::string::npos : next - from);
    std::size_t end = std::string::npos;
    if (next == std::string::npos) {
      if (text.size() >= at + following.size() && text.compare(text.size() - following.size(), following.size(), following) == 0)
        end = text.size() - following.size();
    } else {
      end = following.empty() ? at : text.find(following, at);
    }
    if (end == std::string::npos) return std::nullopt;
    (letter == 'n' ? n : s) = text.substr(at, end - at);
    at = end;
  }
  if (at != text.size()) return std::nullopt;
  return std::make_pair(n, s);
}

}  // namespace

std::string ShownWindowText(const std::string& text, Language language) {
  if (language == Language::kRussian || text.empty()) return text;
  for (const Entry<WindowText>& entry : RussianWindowTexts())
    if (text == entry.text) return Text(entry.key, language);
  // A message that names a file or a core and gives a reason: the reason is worded in turn.
  for (const Entry<WindowText>& entry : RussianWindowTexts()) {
    if (entry.key < WindowText::kMsgSettingsNotWritten || std::string_view(entry.text).find('{') == std::string_view::npos)
      continue;
    if (const auto filling = Filling(entry.text, text))
      return Fill(Text(entry.key, language), {},
                  {{'n', filling->first}, {'s', ShownWindowText(filling->second, language)}});
  }
  const std::string prefix = Text(WindowText::kTipPermeabilityPrefix, Language::kRussian);
  if (text.compare(0, prefix.size(), prefix) == 0)
    return Text(WindowText::kTipPermeabilityPrefix, language) + text.substr(prefix.size());
  return ShownFieldText(text, language);
}

}  // namespace quandel::texts
