// The analysis window driven as a user drives it: opened from the "Анализ" menu of the main window, it
// follows each calculation, shows nothing for a figure a stopped run did not reach, keeps its own inputs in
// QuandelAnalysis.ini without touching Quandel.ini, and saves its plot as PNG and SVG. The figures themselves
// are tested headless (tests/test_analysis_view.cpp); here they must be the library's for the calculation
// the main window has just shown.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/from_design.h"
#include "texts/analysis_texts.h"
#include "texts/tables.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/analysis_view/analysis_rows.h"
#include "ui/analysis_view/analysis_settings.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/current_plot.h"
#include "ui/qt/main_window.h"
#include "ui/qt/scan_plot.h"

namespace quandel::testing {
namespace {

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces a number box's value as typed: select the number, delete it, type, press Enter.
void EnterInto(QDoubleSpinBox* box, const QString& text) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

QString Cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QStringLiteral("<no item>");
}

// The row whose first cell is `quantity`, -1 when none is.
int RowOf(const QTableWidget* table, const char* quantity) {
  for (int row = 0; row < table->rowCount(); ++row)
    if (Cell(table, row, 0) == QString::fromUtf8(quantity)) return row;
  return -1;
}

// No cell of any table may show a number that is not one.
void ExpectNoBrokenNumber(const AnalysisWindow& window) {
  for (const QTableWidget* table :
       {window.lossTable(), window.windingTable(), window.saturationTable(), window.worstCaseTable(),
        window.scanTable()})
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 0; column < table->columnCount(); ++column)
        for (const char* bad : {"nan", "inf", "\u2014"})
          EXPECT_FALSE(Cell(table, row, column).contains(QString::fromUtf8(bad))) << row << ", " << column;
}

class AnalysisWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder_.Write(kCatalogueFileName, ShippedCatalogue());
    ASSERT_TRUE(folder_.Exists(kCatalogueFileName));
  }

  QuandelWindow& OpenMain() {
    analysis_ = nullptr;
    main_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
    main_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    return *main_;
  }
  QAction* AnalysisItem() {
    QMenu* menu = main_->analysisMenu();
    if (!menu || menu->actions().isEmpty()) return nullptr;
    return menu->actions().front();
  }
  // Chooses "Анализ" > "Потери, нагрев, запас..." and returns the window it shows.
  AnalysisWindow& OpenAnalysis() {
    QAction* item = AnalysisItem();
    EXPECT_NE(item, nullptr);
    if (item) item->trigger();
    analysis_ = main_->findChild<AnalysisWindow*>();
    EXPECT_NE(analysis_, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(analysis_));
    return *analysis_;
  }
  void Calculate() { ClickOn(main_->controls().Widget(IDOK)); }
  // The library's analysis of the calculation the main window shows now, with the window's options.
  analysis::AnalysisResult LibraryResult() {
    const CQuandelDlg& dialog = main_->dialog();
    return analysis::Analyze(analysis::AnalysisInputFromDesign(dialog.lastInputs(), dialog.lastOutcome()),
                             analysis_->options());
  }
  // The loss table shows exactly the library's rows for that calculation.
  void ExpectLossTableOfTheLibrary() {
    const analysis::AnalysisResult expected = LibraryResult();
    const std::vector<LossRow> rows = LossRows(expected);
    const QTableWidget* table = analysis_->lossTable();
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    const std::array<std::string, 2> titles = SupplyColumnTitles(expected);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QString::fromStdString(titles[0]));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QString::fromStdString(titles[1]));
    for (int i = 0; i < table->rowCount(); ++i) {
      const LossRow& row = rows[static_cast<std::size_t>(i)];
      SCOPED_TRACE(row.quantity);
      EXPECT_EQ(Cell(table, i, 0), QString::fromStdString(row.quantity));
      EXPECT_EQ(Cell(table, i, 1), QString::fromStdString(row.atEnds[0]));
      EXPECT_EQ(Cell(table, i, 2), QString::fromStdString(row.atEnds[1]));
      EXPECT_EQ(Cell(table, i, 3), QString::fromStdString(row.model));
    }
    EXPECT_EQ(analysis_->verdictLabel()->text(), QString::fromStdString(texts::VerdictText(expected.verdict)));
  }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> main_;
  AnalysisWindow* analysis_ = nullptr;
};

TEST_F(AnalysisWindowTest, TheMenuOpensOneWindowThatFollowsEveryCalculation) {
  QuandelWindow& main = OpenMain();
  ASSERT_NE(AnalysisItem(), nullptr);
  EXPECT_EQ(AnalysisItem()->text(), QStringLiteral("Потери, нагрев, запас..."));
  EXPECT_EQ(main.findChild<AnalysisWindow*>(), nullptr);  // made when first asked for

  AnalysisWindow& window = OpenAnalysis();
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.windowModality(), Qt::NonModal);
  EXPECT_TRUE(main.isVisible());
  // At once it shows the start-up calculation: the default design. Peak and RMS current at both ends as
  // models.md works them out (23.135 / 17.756 A, 13.86 / 10.48 A).
  const QTableWidget* losses = window.lossTable();
  const int peak = RowOf(losses, "Пиковый ток, А"), rms = RowOf(losses, "Действующий ток, А");
  ASSERT_GE(peak, 0);
  ASSERT_GE(rms, 0);
  EXPECT_EQ(Cell(losses, peak, 1), QStringLiteral("23.14"));
  EXPECT_EQ(Cell(losses, peak, 2), QStringLiteral("17.76"));
  EXPECT_EQ(Cell(losses, rms, 1), QStringLiteral("13.86"));
  EXPECT_EQ(Cell(losses, rms, 2), QStringLiteral("10.48"));
  // The design reaches 0.2015 T against its 0.200 T, and 0.212 T at Vin min with AL +10 % (models.md): it
  // fails, on red, in words.
  EXPECT_TRUE(window.verdictLabel()->text().startsWith(QStringLiteral("Не годится: индукция 0.202 Тл")));
  EXPECT_TRUE(window.verdictLabel()->text().contains(QStringLiteral("На пределе: индукция 0.212 Тл")));
  EXPECT_TRUE(window.verdictLabel()->styleSheet().contains(QStringLiteral("#f6d2cf")));
  EXPECT_EQ(Cell(window.worstCaseTable(), 5, kColumnMark), QString::fromUtf8(BindingCornerWord()));
  ExpectLossTableOfTheLibrary();
  EXPECT_EQ(window.plot()->data().series.size(), 2u);

  // A new output voltage, calculated in the main window: the analysis follows.
  TypeInto(main.controls().Widget(IDC_VOUT), QStringLiteral("24"));
  Calculate();
  EXPECT_EQ(main.dialog().lastOutcome().end, CalculationEnd::kCompleted);
  EXPECT_NE(Cell(losses, peak, 1), QStringLiteral("23.14"));
  ExpectLossTableOfTheLibrary();
  ExpectNoBrokenNumber(window);

  // Keys pressed in it stay in it: Enter does not calculate, Escape does not end the program.
  const double vinMin = main.dialog().lastInputs().vinMin;
  TypeInto(main.controls().Widget(IDC_VIN_MIN), QStringLiteral("11"));
  QTest::keyClick(&window, Qt::Key_Return);
  QTest::keyClick(window.lossTable(), Qt::Key_Escape);
  EXPECT_EQ(main.dialog().lastInputs().vinMin, vinMin);
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(files_.writes, 0);  // the main window did not close (it writes Quandel.ini when it does)
  TypeInto(main.controls().Widget(IDC_VIN_MIN), QStringLiteral("10.8"));

  // Choosing the item again shows the same window, also after it was closed.
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(&OpenAnalysis(), &window);
  EXPECT_EQ(main.findChildren<AnalysisWindow*>().size(), 1);
  // A closed window still follows.
  window.close();
  TypeInto(main.controls().Widget(IDC_VOUT), QStringLiteral("19"));
  Calculate();
  EXPECT_EQ(Cell(losses, peak, 1), QStringLiteral("23.14"));
}

TEST_F(AnalysisWindowTest, AStoppedRunLeavesEveryFigureEmpty) {
  QuandelWindow& main = OpenMain();
  AnalysisWindow& window = OpenAnalysis();
  // 5 V out of a 10.8 ... 14.4 V supply: a boost cannot; the calculation stops with a message.
  TypeInto(main.controls().Widget(IDC_VOUT), QStringLiteral("5"));
  Calculate();
  ASSERT_EQ(main.dialog().lastOutcome().end, CalculationEnd::kVoltageError);

  const QTableWidget* losses = window.lossTable();
  for (int row = 0; row < losses->rowCount(); ++row) {
    SCOPED_TRACE(Cell(losses, row, 0).toStdString());
    if (Cell(losses, row, 0) == QStringLiteral("Тепловое сопротивление, К/Вт")) continue;  // from Ve alone
    EXPECT_EQ(Cell(losses, row, 1), QString());
    EXPECT_EQ(Cell(losses, row, 2), QString());
  }
  for (int row = 0; row < window.windingTable()->rowCount(); ++row)
    EXPECT_EQ(Cell(window.windingTable(), row, 1), QString()) << row;
  const QTableWidget* worst = window.worstCaseTable();
  for (int row = 0; row < worst->rowCount(); ++row)
    for (int column = kColumnInductance; column < static_cast<int>(kWorstCaseColumnCount); ++column)
      EXPECT_EQ(Cell(worst, row, column), QString()) << row << ", " << column;
  EXPECT_EQ(window.bindingLabel()->text(), QString());
  EXPECT_EQ(window.verdictLabel()->text(), QStringLiteral("Анализ невозможен: нет результатов расчёта."));
  EXPECT_TRUE(window.plot()->data().series.empty());
  ExpectNoBrokenNumber(window);
  ExpectLossTableOfTheLibrary();

  // The next completed run fills it again.
  TypeInto(main.controls().Widget(IDC_VOUT), QStringLiteral("19"));
  Calculate();
  EXPECT_EQ(Cell(losses, RowOf(losses, "Пиковый ток, А"), 1), QStringLiteral("23.14"));
}

TEST_F(AnalysisWindowTest, TheSupplyRangeTabShowsTheScanBesideItsPlotWithTheFiguresSources) {
  QuandelWindow& main = OpenMain();
  AnalysisWindow& window = OpenAnalysis();
  int tab = -1;
  for (int i = 0; i < window.sections()->count(); ++i)
    if (window.sections()->widget(i)->isAncestorOf(window.scanTable())) tab = i;
  ASSERT_GE(tab, 0);
  EXPECT_TRUE(window.sections()->widget(tab)->isAncestorOf(window.scanPlot()));
  EXPECT_TRUE(window.sections()->widget(tab)->isAncestorOf(window.scanSourcesLabel()));
  // The library's rows for the default design, the report's picture of them, and the area the flux is over
  // (EI 28 has no standard narrowest section: Ae = 86 mm2) with the core loss's model (PC40: its table).
  const analysis::AnalysisResult expected = LibraryResult();
  const std::vector<ScanRow> rows = ScanRows(expected);
  const QTableWidget* table = window.scanTable();
  ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
  ASSERT_GE(rows.size(), 9u);
  for (int i = 0; i < table->rowCount(); ++i)
    for (std::size_t c = 0; c < kScanColumnCount; ++c)
      EXPECT_EQ(Cell(table, i, static_cast<int>(c)), QString::fromStdString(rows[static_cast<std::size_t>(i)].texts[c]))
          << i << ", " << c;
  EXPECT_TRUE(window.scanPlot()->hasPicture());
  const QString sources = window.scanSourcesLabel()->text();
  EXPECT_EQ(sources, QString::fromStdString(texts::ScanSourcesText(expected.supplyScan, expected.saturation, 86)));
  EXPECT_TRUE(sources.contains(QStringLiteral("Ae = 86.0"))) << sources.toStdString();
  EXPECT_TRUE(sources.contains(QString::fromUtf8(texts::Text(texts::Phrase::kScanLossTable))));
  window.sections()->setCurrentIndex(tab);
  QImage shot(window.scanPlot()->size(), QImage::Format_RGB32);
  shot.fill(Qt::white);
  window.scanPlot()->render(&shot);
  int inked = 0;  // the picture is drawn: its lines and labels
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) inked += shot.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(inked, shot.width() * shot.height() / 50);

  // A stopped run reaches no point: the rows keep their supply voltages only, there is nothing to draw, and
  // the line under the table says why the figures are missing.
  TypeInto(main.controls().Widget(IDC_VOUT), QStringLiteral("5"));
  Calculate();
  ASSERT_EQ(main.dialog().lastOutcome().end, CalculationEnd::kVoltageError);
  ASSERT_GT(table->rowCount(), 0);
  for (int i = 0; i < table->rowCount(); ++i) {
    EXPECT_FALSE(Cell(table, i, kScanVin).isEmpty());
    for (std::size_t c = kScanMode; c < kScanColumnCount; ++c) EXPECT_EQ(Cell(table, i, static_cast<int>(c)), QString());
  }
  EXPECT_FALSE(window.scanPlot()->hasPicture());
  EXPECT_EQ(window.scanSourcesLabel()->text(), QString::fromUtf8(texts::Text(texts::Phrase::kScanUnknownFigure)));
}

TEST_F(AnalysisWindowTest, ItsInputsLiveInTheirOwnFileAndReRunTheAnalysis) {
  // A Quandel.ini as the main window writes it when it closes.
  OpenMain();
  ClickOn(main_->controls().Widget(IDCANCEL));
  ASSERT_TRUE(folder_.Exists(kSettingsFileName));
  const std::string settingsBytes = folder_.Read(kSettingsFileName);

  OpenMain();
  AnalysisWindow& window = OpenAnalysis();
  EXPECT_FALSE(folder_.Exists(kAnalysisSettingsFileName));  // nothing changed, nothing written
  EXPECT_EQ(window.ambientBox()->value(), 40);
  EXPECT_EQ(window.toleranceBox()->value(), 10);
  EXPECT_EQ(window.wireGradeBox()->currentText(), QStringLiteral("1"));
  EXPECT_EQ(window.maxTemperatureBox()->value(), 100);
  const QTableWidget* losses = window.lossTable();
  const int rise = RowOf(losses, "Перегрев, К"), temperature = RowOf(losses, "Температура дросселя, \u00B0C");
  ASSERT_GE(rise, 0);
  ASSERT_GE(temperature, 0);

  // Each input, as typed or chosen: the file follows, and the analysis runs again with it.
  EnterInto(window.ambientBox(), QStringLiteral("25"));
  EXPECT_EQ(window.options().ambientC, 25);
  // The temperature is the new ambient plus the rise (to a degree).
  EXPECT_NEAR(Cell(losses, temperature, 1).toDouble(), 25 + Cell(losses, rise, 1).toDouble(), 0.51);
  EnterInto(window.toleranceBox(), QStringLiteral("5"));
  EXPECT_EQ(Cell(window.worstCaseTable(), 4, kColumnInductanceCorner), QStringLiteral("AL +5 %"));
  PickInList(window.wireGradeBox(), 1);
  EXPECT_EQ(RowOf(window.windingTable(), "С эмалью, класс 2, мм") >= 0, true);
  EnterInto(window.maxTemperatureBox(), QStringLiteral("150"));
  EXPECT_EQ(Cell(window.worstCaseTable(), 1, kColumnTemperature), QStringLiteral("150"));
  EXPECT_EQ(folder_.Read(kAnalysisSettingsFileName),
            "ambient_c=25\nal_tolerance_percent=5\nwire_grade=2\nmax_temperature_c=150\n");
  ExpectLossTableOfTheLibrary();
  // Quandel.ini keeps its bytes.
  EXPECT_EQ(folder_.Read(kSettingsFileName), settingsBytes);

  // A write that fails is said in the window; the analysis still uses the new value.
  files_.failWrites = true;
  EnterInto(window.ambientBox(), QStringLiteral("0"));
  EXPECT_TRUE(window.statusLabel()->isVisibleTo(&window));
  EXPECT_TRUE(window.statusLabel()->text().startsWith(QStringLiteral("Настройки анализа не сохранены")));
  EXPECT_EQ(window.options().ambientC, 0);
  files_.failWrites = false;

  // The next start reads them back.
  main_.reset();
  OpenMain();
  AnalysisWindow& again = OpenAnalysis();
  EXPECT_EQ(again.ambientBox()->value(), 25);
  EXPECT_EQ(again.toleranceBox()->value(), 5);
  EXPECT_EQ(again.wireGradeBox()->currentText(), QStringLiteral("2"));
  EXPECT_EQ(again.maxTemperatureBox()->value(), 150);
  EXPECT_EQ(again.options().maxTemperatureC, 150);
  EXPECT_FALSE(again.statusLabel()->isVisibleTo(&again));
}

TEST_F(AnalysisWindowTest, TypedNumbersTakeADecimalCommaOrPoint) {
  // In every locale: "33,5" is 33.5, never 335.
  const QLocale previous;
  for (const QLocale& desktop : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::German, QLocale::Germany),
                                 QLocale(QLocale::English, QLocale::UnitedStates)}) {
    SCOPED_TRACE(desktop.name().toStdString());
    QLocale::setDefault(desktop);
    OpenMain();
    AnalysisWindow& window = OpenAnalysis();
    EnterInto(window.ambientBox(), QStringLiteral("33,5"));
    EXPECT_EQ(window.options().ambientC, 33.5);
    EnterInto(window.ambientBox(), QStringLiteral("31.5"));
    EXPECT_EQ(window.options().ambientC, 31.5);
    EnterInto(window.toleranceBox(), QStringLiteral("1,5"));
    EXPECT_EQ(window.options().alTolerancePercent, 1.5);
    EnterInto(window.maxTemperatureBox(), QStringLiteral("120,5"));
    EXPECT_EQ(window.options().maxTemperatureC, 120.5);
    EXPECT_EQ(ParseAnalysisSettings(folder_.Read(kAnalysisSettingsFileName)).ambientC, 31.5);
    main_.reset();
  }
  QLocale::setDefault(previous);
}

TEST_F(AnalysisWindowTest, TwoWindowsOnOneFolderKeepEachOthersSettings) {
  OpenMain();
  AnalysisWindow& first = OpenAnalysis();
  AnalysisWindow second(folder_.path(), files_);  // started before the first one changes anything
  EnterInto(first.ambientBox(), QStringLiteral("30"));
  EnterInto(second.toleranceBox(), QStringLiteral("5"));
  EnterInto(first.maxTemperatureBox(), QStringLiteral("120"));
  const analysis::AnalysisOptions kept = ParseAnalysisSettings(folder_.Read(kAnalysisSettingsFileName));
  EXPECT_EQ(kept.ambientC, 30);
  EXPECT_EQ(kept.alTolerancePercent, 5);
  EXPECT_EQ(kept.maxTemperatureC, 120);
}

TEST_F(AnalysisWindowTest, ThePlotIsNeverWrittenOverAPipeOrAProtectedFile) {
  OpenMain();
  AnalysisWindow& window = OpenAnalysis();
  const std::string pipe = folder_.File("plot.png");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  folder_.Write("plot.svg", "old");
  ASSERT_EQ(::chmod(folder_.File("plot.svg").c_str(), 0444), 0);
  QString reason;
  EXPECT_FALSE(window.plot()->SaveAs(QString::fromStdString(pipe), &reason));
  EXPECT_TRUE(reason.endsWith(QStringLiteral("это не обычный файл"))) << reason.toStdString();
  struct stat st {};
  ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(window.plot()->SaveAs(QString::fromStdString(folder_.File("plot.svg")), &reason));
  EXPECT_TRUE(reason.endsWith(QStringLiteral("файл защищён от записи"))) << reason.toStdString();
  EXPECT_EQ(folder_.Read("plot.svg"), "old");
}

TEST_F(AnalysisWindowTest, ThePlotSavesAsPngAndSvg) {
  OpenMain();
  AnalysisWindow& window = OpenAnalysis();
  const CurrentPlot& plot = *window.plot();
  QString reason;

  const QString png = QString::fromStdString(folder_.File("plot.png"));
  ASSERT_TRUE(plot.SaveAs(png, &reason)) << reason.toStdString();
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(CurrentPlot::kExportWidth, CurrentPlot::kExportHeight));
  // Drawn, not blank: the two waveforms' colours are there.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
  EXPECT_GT(colours.size(), 50);
  EXPECT_TRUE(colours.contains(qRgb(31, 95, 191)));   // Vin min
  EXPECT_TRUE(colours.contains(qRgb(217, 115, 13)));  // Vin max

  const QString svg = QString::fromStdString(folder_.File("plot.SVG"));
  ASSERT_TRUE(plot.SaveAs(svg, &reason)) << reason.toStdString();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, CurrentPlot::kExportWidth, CurrentPlot::kExportHeight));
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The texts are SVG text, split where the script changes (Latin, Cyrillic): joined, they read as drawn.
  QString text;
  const QRegularExpression run(QStringLiteral(">([^<]*)</text>"));
  for (const QRegularExpressionMatch& m : run.globalMatch(QString::fromUtf8(file.readAll()))) text += m.captured(1);
  for (const char* label : {"Ток дросселя i, А", "Индукция B, Тл", "Время t, мкс", "I при Bmax = 0.200 Тл: 22.96 А"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;

  // Where nothing can be written, the reason says so and nothing is left.
  for (const char* name : {"/no such folder/plot.png", "/no such folder/plot.svg"}) {
    SCOPED_TRACE(name);
    const QString path = QString::fromStdString(folder_.path() + name);
    reason.clear();
    EXPECT_FALSE(plot.SaveAs(path, &reason));
    EXPECT_TRUE(reason.contains(path));
    EXPECT_FALSE(QFile::exists(path));
  }
}

}  // namespace
}  // namespace quandel::testing
