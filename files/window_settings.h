// Where the windows stood and what the "Файл" menu remembers, kept in a settings file of its own,
// "QuandelWindows.ini", beside "Quandel.ini" in the work folder ("Quandel.ini" keeps its 18-value byte form and
// is never touched here). The file is text, one "key=value" a line:
//   place_main=120,80,990,505          (a window's left, top, width and height in logical pixels)
//   place_analysis=1118,80,760,700     (also place_adviser, place_help)
//   analysis_docked=1                  (the analysis shown as a panel of the main window; 0 or absent: a window)
//   recent=/home/me/EI28 boost.sav     (the recent files, newest first, at most eight; bytes of the file
//   recent=/home/me/older.sav           system's encoding, as the file dialogs return them)
// Reading forgives blanks around keys, CR LF line ends, blank lines and comment lines starting with '#' or
// ';'. A value out of its range leaves that one setting unset; lines of other keys are kept as they are when
// the file is changed. A file of more than 64 KiB is damaged: it is not read, and not changed.
//
// Several windows may share one work folder, so a window changes the file change by change, as the catalogue
// is changed (platform/file_change.h): under the lock, the file as it is on disk now gets the one setting
// the window changed; the others stay as the file holds them, whatever the window read at its start.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"

namespace quandel {

inline constexpr char kWindowSettingsFileName[] = "QuandelWindows.ini";
inline constexpr std::size_t kRecentFileCount = 8;
// The largest coordinate or size kept: larger ones come from a damaged file, not from a desktop.
inline constexpr int kLargestWindowCoordinatePx = 100000;

struct WindowPlace {
  int x = 0;  // the frame's left and top edges
  int y = 0;
  int width = 0;  // the inner size, without the frame
  int height = 0;
  bool operator==(const WindowPlace& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

struct WindowSettings {
  std::map<std::string, WindowPlace> places;  // by window: "main", "analysis", "adviser", "help"
  bool analysisDocked = false;
  std::vector<std::string> recentFiles;  // newest first
};

WindowSettings ParseWindowSettings(std::string_view text);
// The text for `settings`, the lines of other keys in `kept` (comments, unknown keys) first as they stand.
std::string FormatWindowSettings(const WindowSettings& settings, std::string_view kept = {});

std::string WindowSettingsPath(const std::string& workFolder);
// The settings kept in `workFolder`; nothing set when there is no readable file.
WindowSettings ReadWindowSettings(FileStore& files, const std::string& workFolder);
// Changes what `edit` sets in the file as it is on disk now (under its lock), the rest kept as the file holds
// it; nothing is written when that changes nothing. false with `reason` (code page 1251, may be null) when
// the lock could not be had, the file is damaged or unreadable, or the write failed; the file is then as it
// was.
bool ChangeWindowSettings(FileStore& files, const std::string& workFolder,
                          const std::function<void(WindowSettings&)>& edit, std::string* reason);

// Whether a path can be kept in the list: not empty, on one line, of a sane length.
bool IsRememberablePath(const std::string& path);
// `recent` with `path` first, an earlier mention of it dropped, at most kRecentFileCount long. A path that
// cannot be kept leaves the list as it is.
std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path);

}  // namespace quandel
