#include "files/language_setting.h"

#include <algorithm>
#include <cstddef>

#include "platform/file_change.h"

namespace quandel {

namespace {

constexpr char kKey[] = "language";
constexpr std::size_t kLimitBytes = 64 * 1024;
constexpr int kLockTimeoutMs = 2000;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool KnownCode(std::string_view code) { return code == "ru" || code == "en"; }

// Calls `line` with each line's key and value ("" key for a blank or comment line); the last key wins.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = text.substr(start, end - start);
    const std::string_view line = Trimmed(raw);
    const std::size_t equals = line.find('=');
    if (!line.empty() && line[0] != '#' && line[0] != ';' && equals != std::string_view::npos)
      visit(raw, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    else
      visit(raw, std::string_view(), std::string_view());
    if (end == text.size()) break;
    start = end + 1;
  }
}

}  // namespace

LanguageSetting ParseLanguageSetting(std::string_view text) {
  LanguageSetting setting;
  ForEachLine(text, [&setting](std::string_view, std::string_view key, std::string_view value) {
    if (key != kKey) return;
    if (KnownCode(value)) {
      setting.status = LanguageSetting::Status::kChosen;
      setting.code = std::string(value);
    } else {
      setting.status = LanguageSetting::Status::kUnreadable;
      setting.code.clear();
      setting.reason = "it names no known language (ru or en)";
    }
  });
  return setting;
}

std::string LanguageSettingPath(const std::string& workFolder) { return JoinPath(workFolder, kLanguageSettingsFileName); }

LanguageSetting ReadLanguageSetting(FileStore& files, const std::string& workFolder) {
  const std::string path = LanguageSettingPath(workFolder);
  std::string bytes;
  if (!files.ReadFileUpTo(path, bytes, kLimitBytes, nullptr)) {
    if (!files.Exists(path)) return LanguageSetting();
    LanguageSetting setting;
    setting.status = LanguageSetting::Status::kUnreadable;
    setting.reason = "it cannot be read or is larger than 64 KiB";
    return setting;
  }
  return ParseLanguageSetting(bytes);
}

bool ChangeLanguageSetting(FileStore& files, const std::string& workFolder, const std::string& code,
                           std::string* reason) {
  const FileChange change = ChangeFileLocked(
      files, LanguageSettingPath(workFolder), kLockTimeoutMs,
      [&code](std::string& text) {
        std::string changed;
        bool written = false;
        ForEachLine(text, [&](std::string_view raw, std::string_view key, std::string_view) {
          if (key == kKey) {
            if (written) return;  // one choice is enough
            changed += std::string(kKey) + "=" + code + "\n";
            written = true;
          } else if (!raw.empty()) {
            changed += std::string(raw) + "\n";
          }
        });
        if (!written) changed += std::string(kKey) + "=" + code + "\n";
        if (changed == text) return false;
        text = std::move(changed);
        return true;
      },
      kLimitBytes);
  if (change.status == FileChangeStatus::kDone || change.status == FileChangeStatus::kNotApplied) return true;
  if (reason) *reason = change.reason;
  return false;
}

}  // namespace quandel
