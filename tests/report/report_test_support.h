// Reading the report's HTML in the tests: the cells of a labelled row, and a session on the default design.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/calc_session.h"
#include "report/html_text.h"
#include "tests/test_support.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel::testing {

// The contents (HTML) of the cells after the first cell of the row whose first cell reads `label`; empty when
// there is no such row.
inline std::vector<std::string> RowCells(const std::string& html, const std::string& label) {
  const std::string first = "<td>" + report::EscapeHtml(label) + "</td>";
  const std::size_t at = html.find(first);
  if (at == std::string::npos) return {};
  const std::size_t rowEnd = html.find("</tr>", at);
  std::vector<std::string> cells;
  std::size_t position = at + first.size();
  while (true) {
    const std::size_t open = html.find("<td", position);
    if (open == std::string::npos || open > rowEnd) break;
    const std::size_t contentStart = html.find('>', open) + 1;
    const std::size_t close = html.find("</td>", contentStart);
    if (close == std::string::npos) break;
    cells.push_back(html.substr(contentStart, close - contentStart));
    position = close + 5;
  }
  return cells;
}

// Whether `text` holds `value` as a whole: at the start or after a blank, and at the end or before one.
inline bool HoldsValue(const std::string& text, const std::string& value) {
  for (std::size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 1)) {
    const bool startOk = at == 0 || text[at - 1] == ' ';
    const std::size_t end = at + value.size();
    const bool endOk = end == text.size() || text[end] == ' ';
    if (startOk && endOk) return true;
  }
  return false;
}

inline std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A session started, as the window starts, in a folder holding the shipped catalogue: the default design
// (EI 28.0/17.0/10.7/7.2 PC40, step-up 10.8 ... 14.4 V to 19 V 6.8 A at 100 kHz), calculated.
class DefaultDesignSession {
 public:
  DefaultDesignSession() : session_(StartedFolder(folder_)) {
    session_.Start();
    session_.PressCalculate();
  }
  CalcSession& session() { return session_; }
  const TempFolder& folder() const { return folder_; }

 private:
  static const std::string& StartedFolder(const TempFolder& folder) {
    folder.Write(kCatalogueFileName, ShippedCatalogue());
    return folder.path();
  }
  TempFolder folder_;
  CalcSession session_;
};

}  // namespace quandel::testing
