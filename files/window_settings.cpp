#include "files/window_settings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/file_change.h"

namespace quandel {

namespace {

constexpr char kPlacePrefix[] = "place_";
constexpr char kDockedKey[] = "analysis_docked";
constexpr char kRecentKey[] = "recent";
constexpr std::size_t kLimitBytes = 64 * 1024;
constexpr int kLockTimeoutMs = 2000;
// A path longer than this is not kept (the file systems' own limit is 4096 bytes).
constexpr std::size_t kLongestPathBytes = 4096;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<int> Coordinate(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value);
  if (text.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  if (value < -kLargestWindowCoordinatePx || value > kLargestWindowCoordinatePx) return std::nullopt;
  return value;
}

// "x,y,width,height" with a positive size; nothing for anything else.
std::optional<WindowPlace> PlaceOf(std::string_view text) {
  int numbers[4] = {};
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> number = Coordinate(text.substr(0, comma));
    if (!number) return std::nullopt;
    numbers[i] = *number;
    text.remove_prefix(std::min(text.size(), comma + 1));
  }
  if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return WindowPlace{numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool KnownKey(std::string_view key) {
  return key == kDockedKey || key == kRecentKey || key.substr(0, sizeof kPlacePrefix - 1) == kPlacePrefix;
}

// Calls `visit` with each line's text and its key and value; a blank or comment line has no key. A path's
// value keeps its blanks (a file name may begin or end with one); only a CR before the line end goes.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = Trimmed(raw);
    const std::size_t equals = raw.find('=');
    if (!line.empty() && line[0] != '#' && line[0] != ';' && equals != std::string_view::npos)
      visit(raw, Trimmed(raw.substr(0, equals)), raw.substr(equals + 1));
    else
      visit(raw, std::string_view(), std::string_view());
    start = end + 1;
  }
}

}  // namespace

WindowSettings ParseWindowSettings(std::string_view text) {
  WindowSettings settings;
  ForEachLine(text, [&settings](std::string_view, std::string_view key, std::string_view value) {
    if (key == kRecentKey) {
      const std::string path(value);
      if (IsRememberablePath(path) && settings.recentFiles.size() < kRecentFileCount &&
          std::find(settings.recentFiles.begin(), settings.recentFiles.end(), path) == settings.recentFiles.end())
        settings.recentFiles.push_back(path);
    } else if (key == kDockedKey) {
      settings.analysisDocked = Trimmed(value) == "1";
    } else if (key.size() > sizeof kPlacePrefix - 1 && key.substr(0, sizeof kPlacePrefix - 1) == kPlacePrefix) {
      const std::string window(key.substr(sizeof kPlacePrefix - 1));
      if (const std::optional<WindowPlace> place = PlaceOf(value))
        settings.places[window] = *place;
      else
        settings.places.erase(window);
    }
  });
  return settings;
}

std::string FormatWindowSettings(const WindowSettings& settings, std::string_view kept) {
  std::string text;
  ForEachLine(kept, [&text](std::string_view raw, std::string_view key, std::string_view) {
    if (!raw.empty() && !KnownKey(key)) text += std::string(raw) + "\n";
  });
  for (const auto& [window, place] : settings.places) {
    if (window.empty() || window.find_first_of("=\r\n") != std::string::npos) continue;
    text += std::string(kPlacePrefix) + window + "=" + std::to_string(place.x) + "," + std::to_string(place.y) + "," +
            std::to_string(place.width) + "," + std::to_string(place.height) + "\n";
  }
  if (settings.analysisDocked) text += std::string(kDockedKey) + "=1\n";
  for (const std::string& path : settings.recentFiles)
    if (IsRememberablePath(path)) text += std::string(kRecentKey) + "=" + path + "\n";
  return text;
}

std::string WindowSettingsPath(const std::string& workFolder) { return JoinPath(workFolder, kWindowSettingsFileName); }

WindowSettings ReadWindowSettings(FileStore& files, const std::string& workFolder) {
  std::string bytes;
  if (!files.ReadFileUpTo(WindowSettingsPath(workFolder), bytes, kLimitBytes, nullptr)) return WindowSettings();
  return ParseWindowSettings(bytes);
}

bool ChangeWindowSettings(FileStore& files, const std::string& workFolder,
                          const std::function<void(WindowSettings&)>& edit, std::string* reason) {
  const FileChange change = ChangeFileLocked(
      files, WindowSettingsPath(workFolder), kLockTimeoutMs,
      [&edit](std::string& text) {
        WindowSettings settings = ParseWindowSettings(text);
        edit(settings);
        std::string changed = FormatWindowSettings(settings, text);
        if (changed == text) return false;  // already so on disk
        text = std::move(changed);
        return true;
      },
      kLimitBytes);
  if (change.status == FileChangeStatus::kDone || change.status == FileChangeStatus::kNotApplied) return true;
  if (reason) *reason = change.reason;
  return false;
}

bool IsRememberablePath(const std::string& path) {
  if (path.empty() || path.size() > kLongestPathBytes) return false;
  return std::none_of(path.begin(), path.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
}

std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path) {
  if (!IsRememberablePath(path)) return recent;
  recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
  recent.insert(recent.begin(), path);
  if (recent.size() > kRecentFileCount) recent.resize(kRecentFileCount);
  return recent;
}

}  // namespace quandel
