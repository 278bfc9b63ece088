#include "ui/qt/report_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <ctime>

#include "texts/front_texts.h"
#include "texts/window_texts.h"
#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "ui/analysis_view/analysis_settings.h"
#include "ui/report/design_report.h"
#include "ui/dialog/messages.h"
#include "ui/dialog/quandel_dlg.h"
#include "ui/pdf/report_pdf.h"

namespace quandel {

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return CompareNoCaseCp1251(text.substr(text.size() - suffix.size()), suffix) == 0;
}

}  // namespace

ReportMenu::ReportMenu(const CQuandelDlg& dialog, const Controls& controls, QWidget& window, Prompts& prompts)
    : QObject(&window), dialog_(dialog), controls_(controls), window_(window), prompts_(prompts) {
  menu_ = new QMenu(QString::fromUtf8(texts::Text(texts::FrontText::kMenuFile)), &window);
  report_ = menu_->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuReport)));
  report_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  report_->setShortcutContext(Qt::WindowShortcut);
  window.addAction(report_);  // the shortcut works while the menu is closed
  connect(report_, &QAction::triggered, this, [this] { SaveReport(); });
  print_ = menu_->addAction(QString::fromUtf8(texts::Text(texts::FrontText::kMenuPrint)));
  connect(print_, &QAction::triggered, this, [this] { Print(); });
  // Looking up printers can take long (a print server asked); it is done when the menu opens, not at start.
  print_->setVisible(false);
  connect(menu_, &QMenu::aboutToShow, this, [this] { UpdatePrintItem(); });
}

bool ReportMenu::PrinterAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void ReportMenu::UpdatePrintItem() { print_->setVisible(PrinterAvailable()); }

std::string ReportMenu::ReportHtml() const {
  // The options the analysis window keeps, so that the report's figures are the ones it shows.
  const analysis::AnalysisOptions options =
      options_ ? options_() : ReadAnalysisSettings(DefaultFileStore(), dialog_.workFolder());
  return DesignReportHtml(dialog_, controls_, options, std::time(nullptr));
}

bool ReportMenu::WriteReport(const std::string& path, std::string& reason) const {
  const std::string html = ReportHtml();
  if (IsHtmlReportPath(path)) return DefaultFileStore().WriteFileAtomic(path, html, &reason);
  QString error;
  if (WriteReportPdf(QString::fromStdString(html), path, &error))
    return true;
  reason = Utf16ToCp1251(error.toStdU16String());
  return false;
}

bool ReportMenu::SaveReport() {
  FileDialogRequest request;
  request.title = Cp1251("Сохранить отчёт");
  request.filters = {{Cp1251("Документ PDF"), "*.pdf"}, {Cp1251("Страница HTML"), "*.html"}};
  request.initialName = dialog_.ProposedFileName();
  request.defaultExtension = "pdf";
  std::string path;
  if (!prompts_.AskSavePath(request, path) || path.empty()) return false;
  if (!IsHtmlReportPath(path) && !EndsWithNoCase(path, ".pdf")) path += ".pdf";
  std::string reason;
  if (WriteReport(path, reason)) return true;
  prompts_.ShowMessage(Cp1251("Не удалось сохранить отчёт в файл «") + Cp1251(path) + Cp1251("».\nПричина: ") +
                           reason + ".",
                       CaptionWarning(), MessageButtons::Ok);
  return false;
}

void ReportMenu::Print() {
  QPrinter printer(QPrinter::HighResolution);
  SetReportPage(printer);
  QPrintDialog dialog(&printer, &window_);
  dialog.setWindowTitle(QString::fromUtf8(texts::Text(texts::WindowText::kPrintTitle)));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() != QDialog::Accepted) return;
  ReportDocument report(QString::fromStdString(ReportHtml()));
  printer.setDocName(report.title());
  QPainter painter;
  if (!painter.begin(&printer)) {
    prompts_.ShowMessage(Cp1251("Не удалось начать печать отчёта."), CaptionWarning(), MessageButtons::Ok);
    return;
  }
  report.Paint(painter, printer);
  painter.end();
}

}  // namespace quandel
