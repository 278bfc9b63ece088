// The SPICE model of a finished calculation (analysis/spice_model.h), with the design's name, the date
// and the converter in its comments: for the window's menu item "Экспорт модели SPICE..." and for
// quandel-calc --spice, which write the same text.
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "calc/design_results.h"
#include "platform/file_store.h"
#include "platform/prompts.h"

namespace quandel {

// The date written into a model: SOURCE_DATE_EPOCH's when it is set and valid (reproducible files), else
// today's; YYYY-MM-DD, UTC.
std::string SpiceModelDate();

// "step-up (boost) 10.80 ... 14.40 V -> 19.00 V, 6.80 A, 100.0 kHz".
std::string SpiceConverterLine(const analysis::AnalysisInput& input);

// The model of `input` analysed with `options`, named `designName` (UTF-8), written by `writer`; nullopt
// with `problem` (UTF-8) when the design has no inductance to model.
std::optional<std::string> SpiceModelText(const analysis::AnalysisInput& input, const analysis::AnalysisOptions& options,
                                          const std::string& designName, const std::string& writer,
                                          std::string& problem);

// "Экспорт модели SPICE...": the model of the last calculation (its core `coreName`, code page 1251, names
// it and brings its standard bobbin), written where the user chooses. Without a model to write it says
// so and asks nothing; a file that cannot be written is reported with its reason.
enum class SpiceExportEnd { kWritten, kCancelled, kNoModel, kNotWritten };
SpiceExportEnd ExportSpiceModel(const DesignInputs& inputs, const CalculationOutcome& outcome,
                                const std::string& coreName, const analysis::AnalysisOptions& options,
                                const std::string& writer, Prompts& prompts, FileStore& files);

// The texts it shows (UTF-8).
inline constexpr char kSpiceExportTitle[] = "Экспорт модели SPICE";
inline constexpr char kSpiceExportCaption[] = "Внимание!";
inline constexpr char kSpiceNotWrittenText[] = "Модель SPICE не записана";

}  // namespace quandel
