// Reading core-loss operating points from a CSV file, one line at a time (a file of any size is
// streamed). The layout is that of the MagNet measurement files (res/magnet/):
//
//   column        unit   required  meaning
//   Frequency     Hz     yes       fundamental frequency of the flux, > 0
//   Flux_Density  T      yes       flux amplitude (half the peak-to-peak swing), >= 0
//   Temperature   degC   yes       core temperature, -60 ... 250
//   DC_Bias       A/m    no (0)    DC field in the material
//   Duty_P        -      no        share of the period with rising flux; -1 = sine
//   Duty_N        -      no        share with falling flux (missing: 1 - Duty_P); -1 = sine
//
// Columns may come in any order and other columns are ignored; names are matched ignoring letter case.
// Fields may be quoted ("..." with "" for a quote inside); lines may end in CR LF; blank lines are
// skipped; a UTF-8 byte-order mark before the header is dropped. Both duty columns missing means a
// sine. Rising and falling shares that sum to less than 1 leave a flat rest (discontinuous conduction).
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace quandel {

struct LossPoint {
  double frequencyHz = 0.0;
  double fluxAmplitudeT = 0.0;
  double dcBiasAPerM = 0.0;
  double risingFraction = -1.0;   // -1: sine
  double fallingFraction = -1.0;  // -1: sine
  double temperatureC = 0.0;

  bool IsSine() const { return risingFraction < 0.0; }
};

enum class LossPointProblem {
  kNone,
  kLineTooLong,       // longer than kMaxLossPointLineBytes
  kUnclosedQuote,
  kFieldCount,        // not as many fields as the header (figure: the count found)
  kMissingValue,      // a required column's field is empty
  kNotANumber,        // a field is not a finite decimal number
  kNegativeFrequency,
  kZeroFrequency,
  kNegativeFlux,
  kTemperatureRange,  // outside kMinLossPointTemperatureC ... kMaxLossPointTemperatureC
  kDutyRange,         // a share outside 0 ... 1, shares summing to more than 1, or only one of them -1
};

inline constexpr std::size_t kMaxLossPointLineBytes = 65536;
inline constexpr double kMinLossPointTemperatureC = -60.0;
inline constexpr double kMaxLossPointTemperatureC = 250.0;

// One data line as read: its fields and either the point or what is wrong with it.
struct LossPointLine {
  std::size_t lineNumber = 0;  // 1 = the header
  std::vector<std::string> fields;
  std::optional<LossPoint> point;
  LossPointProblem problem = LossPointProblem::kNone;
  std::string column;      // the column concerned, as named in the header (empty if none)
  std::size_t figure = 0;  // kFieldCount: the number of fields found
};

enum class LossPointHeaderProblem { kNone, kEmptyFile, kMalformed, kMissingColumn };

class LossPointsCsvReader {
 public:
  explicit LossPointsCsvReader(std::istream& in) : in_(in) {}

  // Reads the header line. On failure `Problem()` says why and `MissingColumn()` which column is missing.
  bool ReadHeader();
  LossPointHeaderProblem Problem() const { return headerProblem_; }
  const std::string& MissingColumn() const { return missingColumn_; }
  const std::vector<std::string>& HeaderFields() const { return header_; }

  // The next non-blank data line; false at the end of the input.
  bool Next(LossPointLine& line);

 private:
  enum Column { kFrequency, kFlux, kTemperature, kDcBias, kDutyRising, kDutyFalling, kColumnCount };

  bool ReadLine(std::string& text, bool& tooLong);

  std::istream& in_;
  std::size_t lineNumber_ = 0;
  std::vector<std::string> header_;
  std::optional<std::size_t> columnIndex_[kColumnCount];
  LossPointHeaderProblem headerProblem_ = LossPointHeaderProblem::kNone;
  std::string missingColumn_;
};

// Splits one CSV line (without its line end) into fields; false when a quote is left open.
bool SplitCsvLine(const std::string& text, std::vector<std::string>& fields);

// A field as it must be written in CSV: quoted when it holds a comma, quote, CR or LF.
std::string CsvField(const std::string& text);

}  // namespace quandel
