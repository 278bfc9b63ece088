// The language choice the window keeps in QuandelLanguage.ini: what a file's text means, and a change that
// keeps every other line of the file.
#include <gtest/gtest.h>

#include <string>

#include "files/language_setting.h"
#include "tests/test_support.h"

namespace quandel {
namespace {

using Status = LanguageSetting::Status;

TEST(LanguageSetting, ATextHoldsAChoiceNoneOrAnUnknownOne) {
  const struct {
    const char* text;
    Status status;
    const char* code;
  } kCases[] = {
      {"", Status::kNotChosen, ""},
      {"# nothing yet\n", Status::kNotChosen, ""},
      {"language=en\n", Status::kChosen, "en"},
      {"  language = ru \r\n", Status::kChosen, "ru"},
      {"; a comment\r\nother=1\r\nlanguage=en", Status::kChosen, "en"},
      {"language=ru\nlanguage=en\n", Status::kChosen, "en"},
      {"language=EN\n", Status::kUnreadable, ""},
      {"language=\n", Status::kUnreadable, ""},
      {"language=de\n", Status::kUnreadable, ""},
      {"#language=de\n", Status::kNotChosen, ""},
  };
  for (const auto& c : kCases) {
    const LanguageSetting setting = ParseLanguageSetting(c.text);
    EXPECT_EQ(setting.status, c.status) << c.text;
    EXPECT_EQ(setting.code, c.code) << c.text;
    if (c.status == Status::kUnreadable) {
      EXPECT_FALSE(setting.reason.empty()) << c.text;
    }
  }
}

TEST(LanguageSetting, AChangeSetsTheChoiceAndKeepsTheOtherLines) {
  testing::TempFolder folder;
  DiskFileStore files;
  EXPECT_EQ(ReadLanguageSetting(files, folder.path()).status, Status::kNotChosen);
  ASSERT_TRUE(ChangeLanguageSetting(files, folder.path(), "en", nullptr));
  EXPECT_EQ(folder.Read(kLanguageSettingsFileName), "language=en\n");
  EXPECT_EQ(ReadLanguageSetting(files, folder.path()).code, "en");

  folder.Write(kLanguageSettingsFileName, "# mine\nlanguage=klingon\nother=1\nlanguage=en\n");
  EXPECT_EQ(ReadLanguageSetting(files, folder.path()).status, Status::kChosen);
  ASSERT_TRUE(ChangeLanguageSetting(files, folder.path(), "ru", nullptr));
  EXPECT_EQ(folder.Read(kLanguageSettingsFileName), "# mine\nlanguage=ru\nother=1\n");
  EXPECT_EQ(ReadLanguageSetting(files, folder.path()).code, "ru");
  EXPECT_FALSE(folder.Exists("Quandel.ini"));

  folder.Write(kLanguageSettingsFileName, std::string(65 * 1024, 'x'));
  EXPECT_EQ(ReadLanguageSetting(files, folder.path()).status, Status::kUnreadable);
  EXPECT_FALSE(ChangeLanguageSetting(files, folder.path(), "en", nullptr));
  EXPECT_EQ(folder.Read(kLanguageSettingsFileName).size(), 65u * 1024);
}

}  // namespace
}  // namespace quandel
