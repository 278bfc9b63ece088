// The languages the program's own texts are written in. Every text a model's kind or a front end's key
// names is looked up in the table of the chosen language; Russian is the described program's.
//
// The language is chosen once per process, before any text is worded: the front end sets it from (in this
// order of strength) its command-line option, the user's choice kept beside the settings, or the locale.
// Until it is set, every text is Russian.
#pragma once

#include <optional>
#include <string_view>

namespace quandel::texts {

enum class Language { kRussian, kEnglish };

inline constexpr Language kLanguages[] = {Language::kRussian, Language::kEnglish};

// The process's language; Russian until SetLanguage.
Language CurrentLanguage();
void SetLanguage(Language language);

// The language of a locale name as the environment gives it, unset being null: a Russian locale ("ru",
// "ru_RU.UTF-8"), "C", any "C.*", "POSIX" or none gives Russian, as the described program speaks; any other
// gives English.
Language LanguageOfLocale(const char* locale);
// The locale rule on the environment: LC_ALL, then LC_MESSAGES, then LANG, the first one set (not empty).
Language LanguageOfEnvironment();

// "ru" and "en", as the command line and the settings file write them.
const char* LanguageCode(Language language);
std::optional<Language> LanguageOfCode(std::string_view code);

}  // namespace quandel::texts
