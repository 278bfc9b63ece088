// The report on paper: the rich-text document with its pictures as images, a one-page A4 PDF with its font
// embedded (however long the report), and the window's "Файл" menu: "Отчёт..." with Ctrl+P through the save
// dialog (PDF, HTML by the name, cancel, a failed write), "Печать..." only where a printer exists.
#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "tests/report/report_test_support.h"
#include "ui/report/design_report.h"
#include "ui/qt/main_window.h"
#include "ui/qt/report_menu.h"
#include "ui/pdf/report_pdf.h"

namespace quandel::testing {
namespace {

QByteArray ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pages of a PDF as Qt writes it: one "/Type /Page" object each (the page tree is "/Type /Pages").
int PageCount(const QByteArray& pdf) {
  return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

QString DefaultReportHtml() {
  DefaultDesignSession design;
  return QString::fromStdString(DesignReportHtml(design.session().dialog(), design.session().controls(),
                                                 analysis::AnalysisOptions(), std::time(nullptr)));
}

TEST(ReportPdf, TheDocumentShowsThePicturesAsImages) {
  ReportDocument report(DefaultReportHtml());
  EXPECT_EQ(report.pictureCount(), 3);  // the core, the waveform and the supply range
  const QString text = report.document().toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Условия работы")));
  EXPECT_FALSE(text.contains(QStringLiteral("мкс")));  // the plot's axis name is inside its image
  EXPECT_TRUE(report.title().startsWith(QStringLiteral("EI 28.0x17.0x10.7x7.2 PC40")));
  // The core picture (112.5 x 87.75 CSS px) and the plot (330 x 180), each rendered at four times the size.
  const QImage core = report.document().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("quandel-picture:0"))).value<QImage>();
  const QImage plot = report.document().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("quandel-picture:2"))).value<QImage>();
  const QImage scan = report.document().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("quandel-picture:1"))).value<QImage>();
  EXPECT_EQ(core.size(), QSize(450, 351));
  EXPECT_EQ(plot.size(), QSize(1320, 720));
  EXPECT_EQ(scan.size(), QSize(1320, 680));  // 330 x 170
}

TEST(ReportPdf, AReportFillsOneA4PageUnlessThatWouldMakeItTooSmallToRead) {
  // The default report fits one page, hardly shrunk; one with five more warnings is shrunk further onto the
  // same page; one with two hundred would have to shrink below the smallest scale, so it keeps that scale and
  // takes more pages.
  auto withWarnings = [](int count) {
    QString html = DefaultReportHtml();
    QString warnings;
    for (int i = 0; i < count; ++i) warnings += QStringLiteral("<p class=\"warn\">Предупреждение %1</p>\n").arg(i);
    return html.replace(QStringLiteral("</body>"), warnings + QStringLiteral("</body>"));
  };
  const struct {
    const char* name;
    QString html;
    double lowestScale, highestScale;
    int fewestPages, mostPages;
  } cases[] = {{"default design", DefaultReportHtml(), kSmallestReportScale, 1.0, 1, 1},
               {"five warnings", withWarnings(5), kSmallestReportScale, 0.85, 1, 2},
               {"two hundred warnings", withWarnings(200), kSmallestReportScale, kSmallestReportScale, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    double scale = 0;
    int pages = 0;
    {
      QPdfWriter writer(&buffer);
      SetReportPage(writer);
      ReportDocument report(c.html);
      QPainter painter(&writer);
      scale = report.Paint(painter, writer);
      pages = report.pageCount();
    }
    EXPECT_GE(scale, c.lowestScale);
    EXPECT_LE(scale, c.highestScale);
    EXPECT_EQ(PageCount(pdf), pages);
    EXPECT_GE(pages, c.fewestPages);
    EXPECT_LE(pages, c.mostPages);
    if (pages > 1) EXPECT_EQ(scale, kSmallestReportScale);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.000000 842.000000]"));  // A4: 210 x 297 mm in points
    EXPECT_TRUE(pdf.contains("DejaVuSans"));
    EXPECT_TRUE(pdf.contains("/FontFile2"));  // the TrueType font itself, not a reference to it
  }
}

TEST(ReportPdf, AFileThatCannotBeWrittenIsReported) {
  TempFolder folder;
  QString error;
  EXPECT_FALSE(WriteReportPdf(DefaultReportHtml(), folder.File("no/such/folder/card.pdf"),
                              &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(WriteReportPdf(DefaultReportHtml(), folder.File("card.pdf"), &error));
  EXPECT_EQ(PageCount(ReadAll(folder.File("card.pdf"))), 1);
}

TEST(ReportPdf, NeverGoesOverAPipeADeviceOrAProtectedFile) {
  // Made in the test's own folder; as root too, the file without write bits stays as it was.
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.File("pipe.pdf").c_str(), 0666), 0);
  const bool device = ::mknod(folder.File("null.pdf").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  folder.Write("protected.pdf", "old");
  ASSERT_EQ(::chmod(folder.File("protected.pdf").c_str(), 0444), 0);
  QString error;
  EXPECT_FALSE(WriteReportPdf(DefaultReportHtml(), folder.File("pipe.pdf"), &error));
  EXPECT_EQ(error, QStringLiteral("это не обычный файл"));
  if (device) {
    EXPECT_FALSE(WriteReportPdf(DefaultReportHtml(), folder.File("null.pdf"), &error));
  }
  EXPECT_FALSE(WriteReportPdf(DefaultReportHtml(), folder.File("protected.pdf"), &error));
  EXPECT_EQ(error, QStringLiteral("файл защищён от записи"));
  EXPECT_EQ(folder.Read("protected.pdf"), "old");
  struct stat st {};
  ASSERT_EQ(::lstat(folder.File("pipe.pdf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

class ReportMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write(kCatalogueFileName, ShippedCatalogue());
    window_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    prompts_.messages.clear();  // the start-up's flux warning
  }
  ReportMenu& menu() { return *window_->reportMenu(); }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  std::unique_ptr<QuandelWindow> window_;
};

TEST_F(ReportMenuTest, TheFileMenuComesFirstWithTheReportOnCtrlP) {
  const QList<QAction*> bar = window_->menuBar()->actions();
  ASSERT_FALSE(bar.isEmpty());
  EXPECT_EQ(bar.first()->menu(), menu().menu());
  EXPECT_EQ(bar.first()->text(), QStringLiteral("&Файл"));
  EXPECT_EQ(menu().reportAction()->text(), QStringLiteral("Отчёт..."));
  EXPECT_EQ(menu().reportAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(menu().printAction()->text(), QStringLiteral("Печать..."));
  // Printers are looked up when the menu opens, not at start-up.
  EXPECT_FALSE(menu().printAction()->isVisible());
  emit menu().menu()->aboutToShow();
  EXPECT_EQ(menu().printAction()->isVisible(), ReportMenu::PrinterAvailable());

  prompts_.savePaths.push_back(folder_.File("by-key.html"));
  QTest::keyClick(window_.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(folder_.Exists("by-key.html"));
}

TEST_F(ReportMenuTest, SavesAPdfOrHtmlByTheNameChosen) {
  // A name without an extension gets ".pdf"; ".html" (any letter case) gets the HTML.
  prompts_.savePaths = {folder_.File("card"), folder_.File("card.HTML")};
  EXPECT_TRUE(menu().SaveReport());
  EXPECT_TRUE(menu().SaveReport());
  ASSERT_EQ(prompts_.saveRequests.size(), 2u);
  const FileDialogRequest& request = prompts_.saveRequests.front();
  EXPECT_EQ(request.initialName, window_->dialog().ProposedFileName());
  EXPECT_EQ(request.defaultExtension, "pdf");
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].second, "*.pdf");
  EXPECT_EQ(request.filters[1].second, "*.html");
  const QByteArray pdf = ReadAll(folder_.File("card.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(PageCount(pdf), 1);
  const QByteArray html = ReadAll(folder_.File("card.HTML"));
  EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(html.contains("<td>Сердечник</td><td class=\"v\" align=\"right\">EI 28.0/17.0/10.7/7.2 PC40</td>"));
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(ReportMenuTest, UsesTheOptionsTheAnalysisWindowKeeps) {
  // An ambient of 25 degC and a tolerance of 5 % in the analysis window's settings file; the report shows them,
  // and the AL range follows: 249.718 nH x 0.95 and x 1.05.
  folder_.Write("QuandelAnalysis.ini", "ambient_c=25\nal_tolerance_percent=5\n");
  prompts_.savePaths = {folder_.File("card.html")};
  ASSERT_TRUE(menu().SaveReport());
  const std::string html = ReadAll(folder_.File("card.html")).toStdString();
  EXPECT_EQ(RowCells(html, "Температура окружающей среды, °C"), std::vector<std::string>{"25"});
  EXPECT_EQ(RowCells(html, "AL с допуском, нГн/виток^2"), std::vector<std::string>{"237.2 &#8230; 262.2"});
}

TEST_F(ReportMenuTest, CancellingWritesNothingAndAFailedWriteSaysWhy) {
  EXPECT_FALSE(menu().SaveReport());  // the dialog is cancelled: no path
  EXPECT_EQ(prompts_.saveRequests.size(), 1u);
  EXPECT_TRUE(prompts_.messages.empty());

  prompts_.savePaths = {folder_.File("missing/card.pdf")};
  EXPECT_FALSE(menu().SaveReport());
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text.rfind(Cp1251("Не удалось сохранить отчёт в файл «"), 0), 0u);
  EXPECT_NE(prompts_.messages[0].text.find(Cp1251("card.pdf»")), std::string::npos);
}

}  // namespace
}  // namespace quandel::testing
