#include "texts/language.h"

#include <cstdlib>
#include <string>

namespace quandel::texts {

namespace {

Language& ProcessLanguage() {
  static Language language = Language::kRussian;
  return language;
}

}  // namespace

Language CurrentLanguage() { return ProcessLanguage(); }

void SetLanguage(Language language) { ProcessLanguage() = language; }

Language LanguageOfLocale(const char* locale) {
  if (locale == nullptr || *locale == '\0') return Language::kRussian;
  const std::string name(locale);
  if (name == "C" || name.rfind("C.", 0) == 0 || name == "POSIX") return Language::kRussian;
  // "ru", "ru_RU", "ru_UA.UTF-8", "ru@..." : the language part before '_', '.' or '@'.
  const std::string language = name.substr(0, name.find_first_of("_.@"));
  return language == "ru" ? Language::kRussian : Language::kEnglish;
}

Language LanguageOfEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
  }
  return Language::kRussian;
}

const char* LanguageCode(Language language) { return language == Language::kEnglish ? "en" : "ru"; }

std::optional<Language> LanguageOfCode(std::string_view code) {
  if (code == "ru") return Language::kRussian;
  if (code == "en") return Language::kEnglish;
  return std::nullopt;
}

}  // namespace quandel::texts
