// The texts layer's tables: every kind and phrase has one text in every language, and its placeholders are
// ones the wording fills; a pattern's figures come out with their decimals and "—" when unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "texts/language.h"
#include "texts/pattern.h"
#include "texts/tables.h"
#include "texts/window_texts.h"
#include "res/resource_ids.h"
#include "ui/dialog/tooltips.h"

namespace quandel::texts {
namespace {


// Each key from 0 to count - 1 once, with a text that is not empty and whose placeholders the wording knows.
template <class Key>
void ExpectComplete(const std::vector<Entry<Key>>& entries, int count, const char* what) {
  SCOPED_TRACE(what);
  std::set<int> seen;
  for (const Entry<Key>& entry : entries) {
    const int key = static_cast<int>(entry.key);
    EXPECT_TRUE(seen.insert(key).second) << "key " << key << " twice";
    ASSERT_NE(entry.text, nullptr) << "key " << key;
    EXPECT_STRNE(entry.text, "") << "key " << key;
    for (const std::string& placeholder : Placeholders(entry.text))
      EXPECT_TRUE(placeholder.find(':') != std::string::npos || std::string("{n}{c}{s}{a}{l}{m}").find(placeholder) !=
                                                                    std::string::npos)
          << "key " << key << ": " << placeholder;
  }
  EXPECT_EQ(static_cast<int>(seen.size()), count);
  if (!seen.empty()) EXPECT_EQ(*seen.rbegin(), count - 1);
}

TEST(TextTables, EveryKeyHasOneTextInEveryLanguage) {
  for (const Language language : kLanguages) {
    const Table& table = TableOf(language);
    ExpectComplete(table.phrases, kPhraseCount, "phrases");
    ExpectComplete(table.notes, kNoteKindCount, "notes");
    ExpectComplete(table.findings, kFindingKindCount, "findings");
    ExpectComplete(table.rejects, kRejectKindCount, "rejects");
    ExpectComplete(table.report, kReportTextCount, "report");
    ExpectComplete(table.endFigures, kEndFigureCount, "supply-end figures");
    ExpectComplete(table.figures, analysis::kFigureIdCount, "figures");
    ExpectComplete(table.front, kFrontTextCount, "front");
    ExpectComplete(table.card, kCardTextCount, "winding card");
  }
}

// The placeholders of each key's text, sorted (a translation may put them in another order).
template <class Key>
std::map<int, std::vector<std::string>> PlaceholdersByKey(const std::vector<Entry<Key>>& entries) {
  std::map<int, std::vector<std::string>> found;
  for (const Entry<Key>& entry : entries) {
    std::vector<std::string> placeholders = Placeholders(entry.text);
    std::sort(placeholders.begin(), placeholders.end());
    found[static_cast<int>(entry.key)] = placeholders;
  }
  return found;
}

TEST(TextTables, EveryLanguageFillsTheSamePlaceholdersAsRussian) {
  const Table& russian = TableOf(Language::kRussian);
  for (const Language language : kLanguages) {
    SCOPED_TRACE(LanguageCode(language));
    const Table& table = TableOf(language);
    EXPECT_EQ(PlaceholdersByKey(table.phrases), PlaceholdersByKey(russian.phrases));
    EXPECT_EQ(PlaceholdersByKey(table.notes), PlaceholdersByKey(russian.notes));
    EXPECT_EQ(PlaceholdersByKey(table.findings), PlaceholdersByKey(russian.findings));
    EXPECT_EQ(PlaceholdersByKey(table.rejects), PlaceholdersByKey(russian.rejects));
    EXPECT_EQ(PlaceholdersByKey(table.report), PlaceholdersByKey(russian.report));
    EXPECT_EQ(PlaceholdersByKey(table.front), PlaceholdersByKey(russian.front));
    EXPECT_EQ(PlaceholdersByKey(table.card), PlaceholdersByKey(russian.card));
  }
}

// The locale rule: Russian for a Russian locale, C, C.*, POSIX or none; English for any other.
TEST(Languages, TheLocaleChoosesRussianOnlyForRussianOrNeutralLocales) {
  const struct {
    const char* locale;
    Language language;
  } kCases[] = {
      {nullptr, Language::kRussian},        {"", Language::kRussian},
      {"C", Language::kRussian},            {"C.UTF-8", Language::kRussian},
      {"C.utf8", Language::kRussian},       {"POSIX", Language::kRussian},
      {"ru_RU.UTF-8", Language::kRussian},  {"ru", Language::kRussian},
      {"ru_UA.KOI8-U", Language::kRussian}, {"ru@latin", Language::kRussian},
      {"en_US.UTF-8", Language::kEnglish},  {"de_DE.UTF-8", Language::kEnglish},
      {"en", Language::kEnglish},           {"rue_UA", Language::kEnglish},
      {"CC", Language::kEnglish},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << (c.locale ? c.locale : "(unset)");
  for (const Language language : kLanguages) EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
  EXPECT_FALSE(LanguageOfCode("EN"));
  EXPECT_FALSE(LanguageOfCode(""));
}

// LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty decides.
TEST(Languages, TheFirstSetLocaleVariableDecides) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    Language language;
  } kCases[] = {
      {nullptr, nullptr, nullptr, Language::kRussian},
      {nullptr, nullptr, "en_GB.UTF-8", Language::kEnglish},
      {nullptr, "C", "en_GB.UTF-8", Language::kRussian},
      {"en_US.UTF-8", "ru_RU.UTF-8", "C", Language::kEnglish},
      {"", "", "en_US", Language::kEnglish},
      {"C.UTF-8", "en_US", "en_US", Language::kRussian},
  };
  const char* const kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const auto& c : kCases) {
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i)
      values[i] ? ::setenv(kVariables[i], values[i], 1) : ::unsetenv(kVariables[i]);
    EXPECT_EQ(LanguageOfEnvironment(), c.language) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                                  << " " << (c.lang ? c.lang : "-");
  }
  for (const auto& [variable, value] : saved) value ? ::setenv(variable, value->c_str(), 1) : ::unsetenv(variable);
}

TEST(TextTables, PatternsFillFiguresNamesAndCorners) {
  const struct {
    const char* pattern;
    std::vector<double> figures;
    const char* text;
  } kCases[] = {
      {"зазор {0:3} мм меньше {1:2} мм", {0.0123, 0.05}, "зазор 0.012 мм меньше 0.05 мм"},
      {"{0:0} °C, {1:1}", {149.4, analysis::kNotKnown}, "149 °C, —"},
      {"{2:1} без {0:1}", {1}, "— без 1.0"},
      {"{n} ({x}) {c} {} {1 {0:}", {}, "N87 ()  {} {1 {0:}"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(c.pattern, c.figures, {{'n', "N87"}, {'c', ""}}), c.text) << c.pattern;
  analysis::Statement<int> statement(0, {0.2346, 0.2}, "Maniktala, 2012",
                                     analysis::CornerFigures{analysis::SupplyCorner::kVinMin, 10.8,
                                                             analysis::InductanceCorner::kHigh, 10, 100, false});
  EXPECT_EQ(StatementText("{0:3} ({c}) {1:3}; {n}", statement), "0.235 (Uвх мин. 10.8 В, AL +10 %) 0.200; Maniktala, 2012");
  statement.corner->withTemperature = true;
  EXPECT_EQ(StatementText("{c}", statement), "Uвх мин. 10.8 В, AL +10 %, 100 °C");
}

// The windows' texts: every key once in each language, with the Russian key's placeholders.
TEST(TextTables, EveryWindowTextHasOneTextInEveryLanguage) {
  for (const Language language : kLanguages) {
    SCOPED_TRACE(LanguageCode(language));
    ExpectComplete(WindowTextsOf(language), kWindowTextCount, "window");
    EXPECT_EQ(PlaceholdersByKey(WindowTextsOf(language)), PlaceholdersByKey(WindowTextsOf(Language::kRussian)));
  }
}

bool HasCyrillic(const std::string& utf8) {
  // Cyrillic letters are D0 80 .. D4 AF in UTF-8.
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xD0 && lead <= 0xD4) return true;
  }
  return false;
}

// Each Russian caption and tooltip of the main window and of the About box is a key of the windows' tables:
// English shows it in English and Russian as it is.
TEST(TextTables, EveryCaptionOfTheMainWindowHasItsEnglishText) {
  std::vector<std::string> shown;
  for (const DialogTemplate* dialog : {&MainDialogTemplate(), &AboutDialogTemplate()}) {
    shown.push_back(dialog->caption);
    for (const ControlTemplate& control : dialog->controls) shown.push_back(control.text);
  }
  for (const ToolTipEntry& tool : MainToolTips()) shown.push_back(tool.text);
  shown.push_back(std::string(Text(WindowText::kTipPermeabilityPrefix, Language::kRussian)) + "1234");
  shown.push_back("(не более 0.200 T)");
  for (const std::string& text : shown) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ShownWindowText(text, Language::kRussian), text);
    if (text == MainDialogTemplate().caption) continue;  // the window's title is a front text of its own
    EXPECT_FALSE(HasCyrillic(ShownWindowText(text, Language::kEnglish))) << ShownWindowText(text, Language::kEnglish);
  }
  EXPECT_EQ(ShownWindowText("Эффективная магнитная проницаемость 1234", Language::kEnglish), "Effective permeability 1234");
}

// A message box that names a file or a core and gives a reason shows in English with the name as it is and
// the reason worded in turn; a text no pattern fills stays as it is.
TEST(TextTables, AMessageWithANameAndAReasonShowsInEnglish) {
  const struct {
    const char* russian;
    const char* english;
  } cases[] = {
      {"Не удалось записать файл настроек «Quandel.ini».\nПричина: нет прав на запись.\nПоследние исходные данные не "
       "сохранены.",
       "Could not write the settings file \u201CQuandel.ini\u201D.\nReason: no permission to write.\nThe last input data "
       "were not kept."},
      {"Не удалось сохранить расчёт в файл «/tmp/а б.sav».\nПричина: не удалось заблокировать файл: файл занят.",
       "Could not save the design to the file \u201C/tmp/а б.sav\u201D.\nReason: could not lock the file: file busy."},
      {"Сердечник «E 20 [x]» уже удалён из базы другой программой.",
       "The core \u201CE 20 [x]\u201D was already deleted from the catalogue by another program."},
      {"Сердечник не добавлен: в названии есть квадратная скобка.\nНазвание записывается в базу одной строкой в "
       "квадратных скобках, без управляющих символов; исправьте название.",
       "The core was not added: the name holds a square bracket.\nThe name goes into the catalogue as one line in "
       "square brackets, without control characters; correct the name."},
      {"Не удалось сохранить расчёт в файл «x.sav».\nПричина: новая причина.",
       "Could not save the design to the file \u201Cx.sav\u201D.\nReason: новая причина."},
      {"Сердечник «E 20» уже удалён", "Сердечник «E 20» уже удалён"},
      {"EI 28 PC40", "EI 28 PC40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.russian);
    EXPECT_EQ(ShownWindowText(c.russian, Language::kEnglish), c.english);
    EXPECT_EQ(ShownWindowText(c.russian, Language::kRussian), c.russian);
  }
}

}  // namespace
}  // namespace quandel::texts
