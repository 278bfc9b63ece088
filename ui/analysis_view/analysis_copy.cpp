#include "ui/analysis_view/analysis_copy.h"

#include <initializer_list>

#include "texts/analysis_texts.h"
#include "texts/tables.h"
#include "ui/analysis_view/analysis_rows.h"

namespace quandel {

namespace {

// Tabs and line breaks inside a cell would break the table: they become spaces.
std::string Cell(const std::string& text) {
  std::string cell = text;
  for (char& c : cell)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return cell;
}

void AddLine(std::string& table, texts::Phrase section, std::initializer_list<std::string> cells) {
  table += texts::Text(section);
  for (const std::string& cell : cells) {
    table += '\t';
    table += Cell(cell);
  }
  table += '\n';
}

}  // namespace

std::string AnalysisTable(const analysis::AnalysisInput& input, const analysis::AnalysisResult& result) {
  using texts::Phrase;
  std::string table;
  AddLine(table, Phrase::kCopyVerdict, {texts::VerdictText(result.verdict)});
  for (const analysis::Finding& finding : result.verdict.findings)
    AddLine(table, Phrase::kCopyVerdict, {texts::FindingText(finding)});

  const std::array<std::string, 2> ends = SupplyColumnTitles(result);
  AddLine(table, Phrase::kCopyLosses, {std::string(), ends[0], ends[1], std::string()});
  for (const LossRow& row : LossRows(result))
    AddLine(table, Phrase::kCopyLosses, {row.quantity, row.atEnds[0], row.atEnds[1], row.model});
  for (const FigureRow& row : WindingRows(input, result)) AddLine(table, Phrase::kCopyWinding, {row.quantity, row.value});
  for (const FigureRow& row : SaturationRows(input, result))
    AddLine(table, Phrase::kCopySaturation, {row.quantity, row.value});

  std::string titles = texts::Text(Phrase::kCopyWorstCase);
  for (const char* title : WorstCaseColumnTitles()) titles += '\t' + Cell(title);
  table += titles + '\n';
  for (const WorstCaseRow& row : WorstCaseRows(result)) {
    std::string line = texts::Text(Phrase::kCopyWorstCase);
    for (const std::string& text : row.texts) line += '\t' + Cell(text);
    table += line + '\n';
  }
  const std::string binding = BindingCornerText(result);
  if (!binding.empty()) AddLine(table, Phrase::kCopyBindingCorner, {binding});
  for (const analysis::Note& note : result.notes) AddLine(table, Phrase::kCopyNotes, {texts::NoteText(note)});
  return table;
}

}  // namespace quandel
