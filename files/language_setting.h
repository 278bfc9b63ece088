// The language the user chose in the window's menu "Язык / Language", kept in a settings file of its own,
// "QuandelLanguage.ini", beside "Quandel.ini" in the work folder ("Quandel.ini" keeps its 18-value byte form
// and is never touched here). The file is ASCII text, one line:
//   language=en                (ru or en)
// Reading forgives blanks around key and value, CR LF line ends, blank lines, comment lines starting with '#'
// or ';' and other keys. No file, or a file without the key, means no choice: the locale decides. A file
// that cannot be read, is larger than 64 KiB, or names no known language is unreadable: the caller says so
// and lets the locale decide.
//
// A window changes the file under its lock (platform/file_change.h), keeping any other line it holds.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_store.h"

namespace quandel {

inline constexpr char kLanguageSettingsFileName[] = "QuandelLanguage.ini";

struct LanguageSetting {
  enum class Status { kNotChosen, kChosen, kUnreadable };
  Status status = Status::kNotChosen;
  std::string code;    // "ru" or "en" when kChosen
  std::string reason;  // why it is unreadable, in English (kUnreadable)
};

// The choice a file's text holds.
LanguageSetting ParseLanguageSetting(std::string_view text);
std::string LanguageSettingPath(const std::string& workFolder);
LanguageSetting ReadLanguageSetting(FileStore& files, const std::string& workFolder);
// Sets the choice to `code` ("ru" or "en") in the file as it is on disk now, other lines kept; false with
// `reason` (code page 1251, may be null) when the lock could not be had or the write failed (the file is then
// as it was). A file that names no known language is overwritten with the choice.
bool ChangeLanguageSetting(FileStore& files, const std::string& workFolder, const std::string& code,
                           std::string* reason);

}  // namespace quandel
