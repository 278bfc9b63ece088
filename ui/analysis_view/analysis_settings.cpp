#include "ui/analysis_view/analysis_settings.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/file_change.h"

namespace quandel {

namespace {

constexpr char kAmbientKey[] = "ambient_c";
constexpr char kToleranceKey[] = "al_tolerance_percent";
constexpr char kGradeKey[] = "wire_grade";
constexpr char kMaxTemperatureKey[] = "max_temperature_c";
constexpr char kGapMakingKey[] = "gap_making";
constexpr char kCurrentLimitKey[] = "current_limit_a";
constexpr char kLeadLengthKey[] = "lead_length_mm";
constexpr char kMarginalKey[] = "marginal_percent";

// The values of kGapMakingKey, in the order of analysis::GapMaking.
constexpr const char* kGapMakingValues[] = {"centre_one_half", "centre_both_halves", "spacer"};

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole of `text` as a finite number in [lowest, highest]; a decimal comma reads as a point.
std::optional<double> NumberIn(std::string_view text, double lowest, double highest) {
  std::string digits(text);
  for (char& c : digits)
    if (c == ',') c = '.';
  double value = 0;
  const char* end = digits.data() + digits.size();
  const std::from_chars_result read = std::from_chars(digits.data(), end, value);
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::string Shortest(double value) {
  char buffer[64];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (written.ec != std::errc()) return "0";
  return std::string(buffer, written.ptr);
}

}  // namespace

analysis::AnalysisOptions ParseAnalysisSettings(std::string_view text) {
  analysis::AnalysisOptions options;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, lineEnd));
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == kAmbientKey) {
      if (auto t = NumberIn(value, kLowestSettingTemperatureC, kHighestSettingTemperatureC)) options.ambientC = *t;
    } else if (key == kToleranceKey) {
      if (auto share = NumberIn(value, 0, kHighestAlTolerancePercent)) options.alTolerancePercent = *share;
    } else if (key == kGradeKey) {
      if (value == "1" || value == "2") options.wireGrade = value == "2" ? 2 : 1;
    } else if (key == kMaxTemperatureKey) {
      if (auto t = NumberIn(value, kLowestSettingTemperatureC, kHighestSettingTemperatureC)) options.maxTemperatureC = *t;
    } else if (key == kGapMakingKey) {
      for (std::size_t i = 0; i < std::size(kGapMakingValues); ++i)
        if (value == kGapMakingValues[i]) options.gapMaking = static_cast<analysis::GapMaking>(i);
    } else if (key == kMarginalKey) {
      if (auto share = NumberIn(value, 0, 100); share && *share > 0) options.marginalPercent = *share;
    } else if (key == kCurrentLimitKey) {
      const std::optional<double> limit = NumberIn(value, 0, kHighestSettingCurrentLimitA);
      if (value.empty() || (limit && *limit == 0)) {
        options.currentLimitA.reset();  // not set
      } else if (limit) {
        options.currentLimitA = *limit;
      }
    } else if (key == kLeadLengthKey) {
      if (auto lead = NumberIn(value, 0, analysis::kHighestLeadLengthMm)) options.leadLengthMm = *lead;
    }
  }
  return options;
}

std::string FormatAnalysisSettings(const analysis::AnalysisOptions& options) {
  std::string text;
  text += std::string(kAmbientKey) + "=" + Shortest(options.ambientC) + "\n";
  text += std::string(kToleranceKey) + "=" + Shortest(options.alTolerancePercent) + "\n";
  text += std::string(kGradeKey) + "=" + (options.wireGrade == 2 ? "2" : "1") + "\n";
  text += std::string(kMaxTemperatureKey) + "=" + Shortest(options.maxTemperatureC) + "\n";
  // How the gap is made and the current limit only when they differ from the defaults.
  const auto making = static_cast<std::size_t>(options.gapMaking);
  if (options.gapMaking != analysis::GapMaking::kCentreLegOneHalf && making < std::size(kGapMakingValues))
    text += std::string(kGapMakingKey) + "=" + kGapMakingValues[making] + "\n";
  if (options.currentLimitA && *options.currentLimitA > 0 && *options.currentLimitA <= kHighestSettingCurrentLimitA)
    text += std::string(kCurrentLimitKey) + "=" + Shortest(*options.currentLimitA) + "\n";
  if (options.leadLengthMm != analysis::kDefaultLeadLengthMm && options.leadLengthMm >= 0 &&
      options.leadLengthMm <= analysis::kHighestLeadLengthMm)
    text += std::string(kLeadLengthKey) + "=" + Shortest(options.leadLengthMm) + "\n";
  if (options.marginalPercent != analysis::AnalysisOptions().marginalPercent && options.marginalPercent > 0 &&
      options.marginalPercent <= 100)
    text += std::string(kMarginalKey) + "=" + Shortest(options.marginalPercent) + "\n";
  return text;
}

std::string AnalysisSettingsPath(const std::string& workFolder) {
  return JoinPath(workFolder, kAnalysisSettingsFileName);
}

analysis::AnalysisOptions ReadAnalysisSettings(FileStore& files, const std::string& workFolder) {
  std::string bytes;
  if (!files.ReadFileUpTo(AnalysisSettingsPath(workFolder), bytes, kSettingsFileLimitBytes, nullptr))
    return analysis::AnalysisOptions();
  return ParseAnalysisSettings(bytes);
}

bool ChangeAnalysisSettings(FileStore& files, const std::string& workFolder,
                            const std::function<void(analysis::AnalysisOptions&)>& edit, std::string* reason) {
  const FileChange change = ChangeFileLocked(
      files, AnalysisSettingsPath(workFolder), kSettingsLockTimeoutMs,
      [&edit](std::string& text) {
        analysis::AnalysisOptions options = ParseAnalysisSettings(text);
        edit(options);
        std::string changed = FormatAnalysisSettings(options);
        if (changed == text) return false;  // already so on disk
        text = std::move(changed);
        return true;
      },
      kSettingsFileLimitBytes);
  if (change.status == FileChangeStatus::kDone || change.status == FileChangeStatus::kNotApplied) return true;
  if (reason) *reason = change.reason;
  return false;
}

bool WriteAnalysisSettings(FileStore& files, const std::string& workFolder, const analysis::AnalysisOptions& options,
                           std::string* reason) {
  return files.WriteFileAtomic(AnalysisSettingsPath(workFolder), FormatAnalysisSettings(options), reason);
}

}  // namespace quandel
