#include "cli/spice_command.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "analysis/spice_model.h"
#include "analysis/texts.h"
#include "cli/session_analysis.h"

#ifndef QUANDEL_VERSION
#define QUANDEL_VERSION ""
#endif

namespace quandel {

namespace {

std::string ConverterLine(const analysis::AnalysisInput& in) {
  using analysis::FormatDecimal;
  const bool stepDown = in.topology == analysis::Topology::kStepDown;
  return std::string(stepDown ? "step-down (buck) " : "step-up (boost) ") + FormatDecimal(in.vinMinV, 2) + " ... " +
         FormatDecimal(in.vinMaxV, 2) + " V -> " + FormatDecimal(in.voutV, 2) + " V, " + FormatDecimal(in.ioutA, 2) +
         " A, " + FormatDecimal(in.freqKHz, 1) + " kHz";
}

}  // namespace

std::string SpiceModelDate() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (end != epoch && *end == '\0' && seconds >= 0) now = static_cast<std::time_t>(seconds);
  }
  std::tm utc{};
  char text[32] = "";
  if (gmtime_r(&now, &utc) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return "unknown date";
  return text;
}

bool WriteSpiceFile(const CalcSession& session, const analysis::AnalysisOptions& options, const std::string& path,
                    const std::string& designName, std::ostream& err) {
  const analysis::AnalysisInput input = AnalysisInputOfSession(session);
  const analysis::AnalysisResult result = analysis::Analyze(input, options);
  analysis::SpiceChokeInput spice = analysis::SpiceInputOf(input, result);
  spice.designName = designName.empty() ? session.FieldText("core_name") : designName;
  spice.date = SpiceModelDate();
  spice.writer = std::string("quandel-calc ") + QUANDEL_VERSION;
  spice.converter = ConverterLine(input);
  std::string problem;
  const std::optional<std::string> text = analysis::WriteSpiceModel(spice, problem);
  if (!text) {
    err << "quandel-calc: " << problem << "\n";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << *text;
  out.close();
  if (!out) {
    err << "quandel-calc: cannot write '" << path << "'\n";
    return false;
  }
  return true;
}

}  // namespace quandel
