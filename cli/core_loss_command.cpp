#include "cli/core_loss_command.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "calc/fitted_loss.h"
#include "cli/command.h"
#include "cli/exit_status.h"
#include "files/loss_points_csv.h"

namespace quandel {

namespace {

constexpr int kExitAllRows = 0;
constexpr int kExitSomeRows = 1;
constexpr int kExitUnreadable = 2;

// The shortest text that reads back as the same double (inputs are finite by then), without an exponent
// for everyday magnitudes.
std::string ExactNumber(double value) {
  char buffer[400];
  const double size = std::fabs(value);
  const bool plain = size == 0.0 || (size >= 1e-4 && size < 1e15);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    plain ? std::chars_format::fixed : std::chars_format::scientific);
  return std::string(buffer, result.ptr);
}

// Loss densities to six significant digits: more than the model's accuracy, never NaN or inf.
std::string LossNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

std::string ReadProblemText(const LossPointLine& line, std::size_t headerFields) {
  const std::string column = "'" + line.column + "'";
  switch (line.problem) {
    case LossPointProblem::kNone: return "";
    case LossPointProblem::kLineTooLong: return "line longer than " + std::to_string(kMaxLossPointLineBytes) + " bytes";
    case LossPointProblem::kUnclosedQuote: return "a quoted field is not closed";
    case LossPointProblem::kFieldCount:
      return std::to_string(line.figure) + " fields where the header has " + std::to_string(headerFields);
    case LossPointProblem::kMissingValue: return column + " is empty";
    case LossPointProblem::kNotANumber: return column + " is not a number";
    case LossPointProblem::kNegativeFrequency: return column + " is negative";
    case LossPointProblem::kZeroFrequency: return column + " is zero";
    case LossPointProblem::kNegativeFlux: return column + " is negative";
    case LossPointProblem::kTemperatureRange:
      return column + " is outside " + ExactNumber(kMinLossPointTemperatureC) + " ... " +
             ExactNumber(kMaxLossPointTemperatureC) + " degC";
    case LossPointProblem::kDutyRange:
      return "the duty shares must lie in 0 ... 1 and sum to at most 1 (-1, -1: a sine)";
  }
  return "";
}

// Why the model gave no loss for a readable point: the first quantity outside its range.
std::string RangeProblemText(const FittedLossModel& model, const LossPoint& point) {
  const FittedLossValidity& v = model.validity;
  const std::string prefix = std::string("outside the ") + model.material + " model's range: ";
  if (point.frequencyHz < v.minFreqHz || point.frequencyHz > v.maxFreqHz) {
    return prefix + "frequency " + ExactNumber(point.frequencyHz) + " Hz, model " + ExactNumber(v.minFreqHz) +
           " ... " + ExactNumber(v.maxFreqHz) + " Hz";
  }
  if (point.fluxAmplitudeT < v.minFluxAmplitudeT || point.fluxAmplitudeT > v.maxFluxAmplitudeT) {
    return prefix + "flux amplitude " + ExactNumber(point.fluxAmplitudeT) + " T, model " +
           ExactNumber(v.minFluxAmplitudeT) + " ... " + ExactNumber(v.maxFluxAmplitudeT) + " T";
  }
  if (point.temperatureC < v.minTemperatureC || point.temperatureC > v.maxTemperatureC) {
    return prefix + "temperature " + ExactNumber(point.temperatureC) + " degC, model " +
           ExactNumber(v.minTemperatureC) + " ... " + ExactNumber(v.maxTemperatureC) + " degC";
  }
  if (std::fabs(point.dcBiasAPerM) > v.maxDcBiasAPerM) {
    return prefix + "DC bias " + ExactNumber(point.dcBiasAPerM) + " A/m, model up to " +
           ExactNumber(v.maxDcBiasAPerM) + " A/m";
  }
  return prefix + "rising and falling flux must each last at least " + ExactNumber(kMinSegmentFraction) +
         " of the period";
}

std::optional<double> PredictedLoss(const FittedLossModel& model, const LossPoint& point) {
  if (point.IsSine()) {
    return FittedLossDensitySine(model, point.frequencyHz, point.fluxAmplitudeT, point.dcBiasAPerM,
                                 point.temperatureC);
  }
  return FittedLossDensityTriangle(model, point.frequencyHz, point.fluxAmplitudeT, point.risingFraction,
                                   point.fallingFraction, point.dcBiasAPerM, point.temperatureC);
}

std::string ModelList() {
  std::string names;
  for (std::size_t i = 0; i < kFittedLossModelCount; ++i) {
    if (i > 0) names += ", ";
    names += kFittedLossModels[i].material;
  }
  return names;
}

void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields, std::size_t width,
                    const std::string& last) {
  for (std::size_t i = 0; i < width; ++i) out << (i < fields.size() ? CsvField(fields[i]) : std::string()) << ',';
  out << last << '\n';
}

void WriteJsonObject(std::ostream& out, bool first, const LossPointLine& line, const std::optional<double>& loss,
                     const std::string& problem) {
  const std::optional<LossPoint>& p = line.point;
  auto number = [&](double LossPoint::*member) { return p ? ExactNumber((*p).*member) : std::string("null"); };
  out << (first ? "\n" : ",\n") << "{\"line\":" << line.lineNumber << ",\"frequency_hz\":" << number(&LossPoint::frequencyHz)
      << ",\"flux_density_t\":" << number(&LossPoint::fluxAmplitudeT)
      << ",\"dc_bias_a_per_m\":" << number(&LossPoint::dcBiasAPerM)
      << ",\"duty_p\":" << number(&LossPoint::risingFraction) << ",\"duty_n\":" << number(&LossPoint::fallingFraction)
      << ",\"temperature_c\":" << number(&LossPoint::temperatureC)
      << ",\"predicted_loss_w_per_m3\":" << (loss ? LossNumber(*loss) : std::string("null"));
  if (!problem.empty()) out << ",\"problem\":" << JsonString(problem);
  out << '}';
}

}  // namespace

void AddCoreLossOptions(CLI::App& app, CoreLossOptions& options) {
  app.add_option("--core-loss", options.file,
                 "predict the core loss density (W/m3) of every operating point of a CSV FILE (columns Frequency, "
                 "Flux_Density, DC_Bias, Duty_P, Duty_N, Temperature; '-': standard input)");
  app.add_option("--material", options.material, "--core-loss: the ferrite whose fitted model to use, e.g. N87");
}

int RunCoreLossCommand(const CoreLossOptions& options, std::ostream& out, std::ostream& err) {
  if (options.file == "-") return RunCoreLoss(options, std::cin, out, err);
  std::ifstream in(options.file, std::ios::binary);
  if (!in) {
    err << "quandel-calc: cannot open '" << options.file << "'\n";
    return kExitUnreadable;
  }
  return RunCoreLoss(options, in, out, err);
}

int RunCoreLoss(const CoreLossOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  if (options.material.empty()) {
    err << "quandel-calc: --core-loss needs --material NAME (fitted models: " << ModelList() << ")\n";
    return kExitUnreadable;
  }
  LossPointsCsvReader reader(in);
  if (!reader.ReadHeader()) {
    switch (reader.Problem()) {
      case LossPointHeaderProblem::kMissingColumn:
        err << "quandel-calc: line 1: the header has no '" << reader.MissingColumn() << "' column\n";
        break;
      case LossPointHeaderProblem::kMalformed: err << "quandel-calc: line 1: the header cannot be read\n"; break;
      default: err << "quandel-calc: the file is empty: no header line\n"; break;
    }
    return kExitUnreadable;
  }
  const FittedLossModel* model = FindFittedLossModel(options.material);
  const std::string noModel = "no fitted loss model for '" + options.material + "' (fitted models: " + ModelList() + ")";
  if (model == nullptr) err << "quandel-calc: " << noModel << "\n";

  const std::size_t width = reader.HeaderFields().size();
  if (options.json) {
    out << '[';
  } else {
    WriteCsvRecord(out, reader.HeaderFields(), width, "Predicted_Loss");
  }
  bool anyFailed = false, first = true;
  LossPointLine line;
  while (reader.Next(line)) {
    std::optional<double> loss;
    std::string problem = ReadProblemText(line, width);
    if (line.point && model == nullptr) {
      problem = noModel;
    } else if (line.point) {
      loss = PredictedLoss(*model, *line.point);
      if (!loss) problem = RangeProblemText(*model, *line.point);
    }
    if (!loss) {
      anyFailed = true;
      if (model != nullptr || !line.point) err << "quandel-calc: line " << line.lineNumber << ": " << problem << "\n";
    }
    if (options.json) {
      WriteJsonObject(out, first, line, loss, problem);
    } else {
      WriteCsvRecord(out, line.fields, width, loss ? LossNumber(*loss) : std::string());
    }
    first = false;
  }
  if (options.json) out << (first ? "]\n" : "\n]\n");
  out.flush();
  return anyFailed ? kExitSomeRows : kExitAllRows;
}

namespace {

class CoreLossCommand : public Command {
 public:
  const char* Name() const override { return "--core-loss"; }
  void AddOptions(CLI::App& app) override {
    AddCoreLossOptions(app, options_);
    option_ = app.get_option("--core-loss");
  }
  // Given, even as an empty text: an empty name is refused, never taken for "not given".
  bool Asked() const override { return option_ != nullptr && option_->count() > 0; }
  int Run(const CommandContext& context) override {
    if (options_.file.empty()) {
      context.err << "quandel-calc: --core-loss needs a file name ('-' for standard input)\n";
      return kExitUsage;
    }
    CoreLossOptions options = options_;
    options.json = context.common.json;
    return RunCoreLossCommand(options, context.out, context.err);
  }

 private:
  CoreLossOptions options_;
  const CLI::Option* option_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeCoreLossCommand() { return std::make_unique<CoreLossCommand>(); }

}  // namespace quandel
