// "Правка" -> "Копировать результаты и анализ": the analysis of the last calculation as a table for a
// spreadsheet, one line each, the section first and the cells after it, separated by tabs:
//   Вывод<TAB>the verdict
//   Вывод<TAB>one finding (check, figure and limit in words) per line
//   Потери и нагрев<TAB><TAB>supply end 1<TAB>supply end 2<TAB>Модель      (then one line per quantity)
//   Обмотка<TAB>quantity<TAB>value
//   Насыщение<TAB>quantity<TAB>value                                      (Isat among them)
//   Худший случай<TAB>the matrix's column titles                          (then one line per corner)
//   Определяющий угол<TAB>the binding corner in words
//   Примечания<TAB>one note per line
// The cells are the texts the analysis window shows (ui/analysis_view/analysis_rows.h): a figure that is
// not known is an empty cell, never "nan" or "inf". UTF-8.
#pragma once

#include <string>

#include "analysis/analysis.h"

namespace quandel {

// The table, each line ended by "\n".
std::string AnalysisTable(const analysis::AnalysisInput& input, const analysis::AnalysisResult& result);

}  // namespace quandel
