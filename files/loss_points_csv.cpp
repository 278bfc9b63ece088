#include "files/loss_points_csv.h"

#include <charconv>
#include <cmath>
#include <streambuf>

namespace quandel {

namespace {

// Header names of the columns, in the reader's Column order.
constexpr const char* kColumnNames[] = {"Frequency", "Flux_Density", "Temperature", "DC_Bias", "Duty_P", "Duty_N"};
constexpr int kRequiredColumns = 3;  // the first three
// Rising and falling shares are checked to this slack, for fractions written with a few digits.
constexpr double kShareSlack = 1e-6;

std::string Trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

bool SameNameIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// A finite decimal number (an optional sign, digits, point, exponent), nothing else but blanks around it.
bool ParseNumber(const std::string& field, double& value) {
  std::string text = Trimmed(field);
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  if (text.empty()) return false;
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return false;  // no inf, nan or hexadecimal
  }
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

}  // namespace

bool SplitCsvLine(const std::string& text, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == ',') {
      fields.push_back(wasQuoted ? field : Trimmed(field));
      field.clear();
      wasQuoted = false;
    } else if (c == '"' && Trimmed(field).empty() && !wasQuoted) {
      field.clear();
      quoted = true;
      wasQuoted = true;
    } else {
      field += c;
    }
  }
  if (quoted) return false;
  fields.push_back(wasQuoted ? field : Trimmed(field));
  return true;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

bool LossPointsCsvReader::ReadLine(std::string& text, bool& tooLong) {
  text.clear();
  tooLong = false;
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) return false;
  bool any = false;
  for (;;) {
    const std::streambuf::int_type c = buffer->sbumpc();
    if (c == std::streambuf::traits_type::eof()) break;
    any = true;
    const char ch = std::streambuf::traits_type::to_char_type(c);
    if (ch == '\n') break;
    if (text.size() < kMaxLossPointLineBytes) {
      text += ch;
    } else {
      tooLong = true;  // the rest of the line is read and dropped
    }
  }
  if (!any) return false;
  ++lineNumber_;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

bool LossPointsCsvReader::ReadHeader() {
  std::string text;
  bool tooLong = false;
  // Blank lines before the header are skipped.
  do {
    if (!ReadLine(text, tooLong)) {
      headerProblem_ = LossPointHeaderProblem::kEmptyFile;
      return false;
    }
  } while (!tooLong && Trimmed(text).empty());
  // A spreadsheet's UTF-8 byte-order mark is not part of the first name.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (tooLong || !SplitCsvLine(text, header_)) {
    headerProblem_ = LossPointHeaderProblem::kMalformed;
    return false;
  }
  for (int column = 0; column < kColumnCount; ++column) {
    for (std::size_t i = 0; i < header_.size(); ++i) {
      if (SameNameIgnoringCase(Trimmed(header_[i]), kColumnNames[column])) {
        columnIndex_[column] = i;
        break;
      }
    }
    if (column < kRequiredColumns && !columnIndex_[column]) {
      headerProblem_ = LossPointHeaderProblem::kMissingColumn;
      missingColumn_ = kColumnNames[column];
      return false;
    }
  }
  return true;
}

bool LossPointsCsvReader::Next(LossPointLine& line) {
  std::string text;
  bool tooLong = false;
  do {
    if (!ReadLine(text, tooLong)) return false;
  } while (!tooLong && Trimmed(text).empty());

  line = LossPointLine{};
  line.lineNumber = lineNumber_;
  if (tooLong) {
    line.problem = LossPointProblem::kLineTooLong;
    return true;
  }
  if (!SplitCsvLine(text, line.fields)) {
    line.fields.clear();
    line.problem = LossPointProblem::kUnclosedQuote;
    return true;
  }
  if (line.fields.size() != header_.size()) {
    line.problem = LossPointProblem::kFieldCount;
    line.figure = line.fields.size();
    return true;
  }

  auto fail = [&](LossPointProblem problem, int column) {
    line.problem = problem;
    line.column = header_[*columnIndex_[column]];
    return true;
  };
  double values[kColumnCount] = {0.0, 0.0, 0.0, 0.0, -1.0, -1.0};
  bool present[kColumnCount] = {};
  for (int column = 0; column < kColumnCount; ++column) {
    if (!columnIndex_[column]) continue;
    const std::string& field = line.fields[*columnIndex_[column]];
    if (Trimmed(field).empty()) {
      if (column < kRequiredColumns) return fail(LossPointProblem::kMissingValue, column);
      continue;  // an empty optional field takes its default
    }
    if (!ParseNumber(field, values[column])) return fail(LossPointProblem::kNotANumber, column);
    present[column] = true;
  }

  LossPoint point;
  point.frequencyHz = values[kFrequency];
  point.fluxAmplitudeT = values[kFlux];
  point.temperatureC = values[kTemperature];
  point.dcBiasAPerM = values[kDcBias];
  if (point.frequencyHz < 0.0) return fail(LossPointProblem::kNegativeFrequency, kFrequency);
  if (point.frequencyHz == 0.0) return fail(LossPointProblem::kZeroFrequency, kFrequency);
  if (point.fluxAmplitudeT < 0.0) return fail(LossPointProblem::kNegativeFlux, kFlux);
  if (point.temperatureC < kMinLossPointTemperatureC || point.temperatureC > kMaxLossPointTemperatureC) {
    return fail(LossPointProblem::kTemperatureRange, kTemperature);
  }

  // Duty: both -1 (or both absent) a sine; one share given, the other is the rest of the period.
  double rising = values[kDutyRising], falling = values[kDutyFalling];
  if (present[kDutyRising] && !present[kDutyFalling]) falling = rising == -1.0 ? -1.0 : 1.0 - rising;
  if (!present[kDutyRising] && present[kDutyFalling]) rising = falling == -1.0 ? -1.0 : 1.0 - falling;
  const int dutyColumn = present[kDutyRising] ? kDutyRising : kDutyFalling;
  const bool sine = rising == -1.0 && falling == -1.0;
  if (!sine) {
    const bool inRange = rising >= 0.0 && rising <= 1.0 && falling >= 0.0 && falling <= 1.0 &&
                         rising + falling <= 1.0 + kShareSlack;
    if (!inRange) return fail(LossPointProblem::kDutyRange, dutyColumn);
  }
  point.risingFraction = rising;
  point.fallingFraction = falling;
  line.point = point;
  return true;
}

}  // namespace quandel
