// The analysis window's own inputs (ambient temperature, AL tolerance, enamel grade of the wire, maximum
// temperature, how the gap is made, the controller's current limit, the wire's lead length), kept in a settings file of their own, "QuandelAnalysis.ini", beside "Quandel.ini" in the
// work folder; "Quandel.ini" keeps its 18-value byte form and is never touched here.
//
// The file is ASCII text, one "key=value" a line, numbers with a decimal point, written in this order:
//   ambient_c=40
//   al_tolerance_percent=10
//   wire_grade=1
//   max_temperature_c=100
// and, only when they differ from the defaults, how the gap is made, the controller's current limit and the
// length of each of a strand's two leads:
//   gap_making=centre_both_halves        (centre_one_half, centre_both_halves or spacer)
//   current_limit_a=30                   (above 0 and at most 100 kA; absent, empty or 0: not set)
//   lead_length_mm=50                    (0 ... 10000 mm; default 30)
//   marginal_percent=85                  (the verdict's margin below a hard limit, above 0 and at most 100 %)
// Reading forgives what a hand edit may leave: blanks around keys and values, CR LF line ends, blank lines,
// comment lines starting with '#' or ';', unknown keys and a decimal comma. A value that is not a finite
// number in its range (below) leaves that one setting at its default; a missing file gives the defaults.
// A file of more than 64 KiB is damaged: it is not read at all (the defaults), and not changed.
//
// Several windows may share one work folder, so a window changes the file change by change, as the
// catalogue is changed (platform/file_change.h): under the lock, the file as it is on disk now gets the one
// setting the user changed; the others stay as the file holds them, whatever the window read at its start.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "platform/file_store.h"

namespace quandel {

inline constexpr char kAnalysisSettingsFileName[] = "QuandelAnalysis.ini";
// The largest settings file read: a sound one holds a few short lines.
inline constexpr std::size_t kSettingsFileLimitBytes = 64 * 1024;
// How long a change of the settings waits for another program's change of them.
inline constexpr int kSettingsLockTimeoutMs = 2000;

// What the window offers and the file accepts: the temperatures the analysis's copper model holds for,
// and an AL tolerance below 100 % (the low corner's inductance stays positive).
inline constexpr double kLowestSettingTemperatureC = -200.0;
inline constexpr double kHighestSettingTemperatureC = 1000.0;
inline constexpr double kHighestAlTolerancePercent = 99.0;
inline constexpr double kHighestSettingCurrentLimitA = 100000.0;

// The options a text holds, defaults wherever it holds nothing usable.
analysis::AnalysisOptions ParseAnalysisSettings(std::string_view text);
// The text of the file for `options`; each number in its shortest form that reads back to the same double.
std::string FormatAnalysisSettings(const analysis::AnalysisOptions& options);

std::string AnalysisSettingsPath(const std::string& workFolder);
// The options kept in `workFolder`; the defaults when there is no readable file.
analysis::AnalysisOptions ReadAnalysisSettings(FileStore& files, const std::string& workFolder);
// Changes the settings that `edit` sets in the file as it is on disk now (under its lock), the others kept
// as the file holds them; nothing is written when that changes nothing. false with `reason` (code page
// 1251, may be null) when the lock could not be had, the file is damaged or unreadable, or the write failed;
// the file is then as it was.
bool ChangeAnalysisSettings(FileStore& files, const std::string& workFolder,
                            const std::function<void(analysis::AnalysisOptions&)>& edit, std::string* reason);
// Rewrites the whole file atomically with `options`; false with `reason` (code page 1251, may be null) when
// that failed.
bool WriteAnalysisSettings(FileStore& files, const std::string& workFolder, const analysis::AnalysisOptions& options,
                           std::string* reason);

}  // namespace quandel
