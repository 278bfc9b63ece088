#include "ui/analysis_view/spice_export.h"

#include <cstdlib>
#include <ctime>

#include "analysis/from_design.h"
#include "analysis/spice_model.h"
#include "texts/analysis_texts.h"
#include "platform/cp1251.h"
#include "ui/analysis_view/standard_bobbin.h"

namespace quandel {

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

std::string SpiceConverterLine(const analysis::AnalysisInput& in) {
  using analysis::FormatDecimal;
  const bool stepDown = in.topology == Topology::kStepDown;
  return std::string(stepDown ? "step-down (buck) " : "step-up (boost) ") + FormatDecimal(in.vinMinV, 2) + " ... " +
         FormatDecimal(in.vinMaxV, 2) + " V -> " + FormatDecimal(in.voutV, 2) + " V, " + FormatDecimal(in.ioutA, 2) +
         " A, " + FormatDecimal(in.freqKHz, 1) + " kHz";
}

std::optional<std::string> SpiceModelText(const analysis::AnalysisInput& input, const analysis::AnalysisOptions& options,
                                          const std::string& designName, const std::string& writer,
                                          std::string& problem) {
  analysis::SpiceChokeInput spice = analysis::SpiceInputOf(input, analysis::Analyze(input, options));
  spice.designName = designName;
  spice.date = SpiceModelDate();
  spice.writer = writer;
  spice.converter = SpiceConverterLine(input);
  analysis::SpiceProblem why = analysis::SpiceProblem::kNone;
  std::optional<std::string> text = analysis::WriteSpiceModel(spice, why);
  if (!text) problem = texts::SpiceProblemText(why);
  return text;
}

SpiceExportEnd ExportSpiceModel(const DesignInputs& inputs, const CalculationOutcome& outcome,
                                const std::string& coreName, const analysis::AnalysisOptions& options,
                                const std::string& writer, Prompts& prompts, FileStore& files) {
  analysis::AnalysisInput input = analysis::AnalysisInputFromDesign(inputs, outcome);
  ApplyStandardBobbin(coreName, input);
  std::string problem;
  const std::optional<std::string> text = SpiceModelText(input, options, Cp1251ToUtf8(coreName), writer, problem);
  if (!text) {
    prompts.ShowMessage(Cp1251(problem + " Сначала рассчитайте дроссель."), Cp1251(kSpiceExportCaption),
                        MessageButtons::Ok);
    return SpiceExportEnd::kNoModel;
  }
  FileDialogRequest request;
  request.title = Cp1251(kSpiceExportTitle);
  request.filters.emplace_back(Cp1251("Модель SPICE *.cir"), "*.cir");
  request.filters.emplace_back("*.*", "*.*");
  request.initialName = "QUANDEL_CHOKE.cir";
  request.defaultExtension = "cir";
  std::string path;
  if (!prompts.AskSavePath(request, path) || path.empty()) return SpiceExportEnd::kCancelled;
  std::string reason;
  if (!files.WriteFileAtomic(path, *text, &reason)) {
    prompts.ShowMessage(Cp1251(std::string(kSpiceNotWrittenText) + ": ") + reason, Cp1251(kSpiceExportCaption),
                        MessageButtons::Ok);
    return SpiceExportEnd::kNotWritten;
  }
  return SpiceExportEnd::kWritten;
}

}  // namespace quandel
