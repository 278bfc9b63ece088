// The "Файл" menu of the main window: "Отчёт..." (Ctrl+P) saves the design report of the last calculation
// as a PDF, or as HTML when the chosen name ends in ".html"; "Печать..." prints it on one page and is
// offered only while the system knows a printer. The main window puts the menu on its menu bar.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "analysis/analysis.h"
#include "platform/controls.h"
#include "platform/prompts.h"

class QAction;
class QMenu;
class QWidget;

namespace quandel {

class CQuandelDlg;

class ReportMenu final : public QObject {
  Q_OBJECT

 public:
  // The menu of the main dialog `dialog` over `controls`; `window` (the main window) owns the menu and
  // takes its shortcut. The save dialog and messages go to `prompts`.
  ReportMenu(const CQuandelDlg& dialog, const Controls& controls, QWidget& window, Prompts& prompts);

  QMenu* menu() const { return menu_; }
  QAction* reportAction() const { return report_; }
  QAction* printAction() const { return print_; }

  // The analysis options the report uses: those the analysis window keeps in the work folder
  // (QuandelAnalysis.ini) unless a source is given.
  void SetAnalysisOptionsSource(std::function<analysis::AnalysisOptions()> source) { options_ = std::move(source); }

  // "Отчёт...": asks where to save and writes the report; false when cancelled or not written.
  bool SaveReport();
  // Writes the report to `path` (bytes of the file system's encoding) without asking; false with `reason`
  // (code page 1251) when it cannot.
  bool WriteReport(const std::string& path, std::string& reason) const;
  // "Печать...": the print dialog, then the report on the chosen printer.
  void Print();

  // Whether the system knows a printer (the print item is shown only then).
  static bool PrinterAvailable();

  // The report of the last calculation as the menu writes it (UTF-8 HTML).
  std::string ReportHtml() const;

 private:
  void UpdatePrintItem();

  const CQuandelDlg& dialog_;
  const Controls& controls_;
  QWidget& window_;
  Prompts& prompts_;
  QMenu* menu_ = nullptr;
  QAction* report_ = nullptr;
  QAction* print_ = nullptr;
  std::function<analysis::AnalysisOptions()> options_;
};

}  // namespace quandel
