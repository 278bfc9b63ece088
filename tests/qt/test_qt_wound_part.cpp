// The analysis window's section "Изготовление и калибровка" and the menu item "Экспорт модели SPICE...",
// driven as a user drives them. The texts themselves are tested headless (tests/test_wound_part_view.cpp);
// here the inputs must reach the analysis, the section must follow every calculation, and the menu item
// must write the model where the user chooses.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "analysis/analysis.h"
#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/analysis_view/analysis_copy.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/main_window.h"
#include "ui/qt/report_menu.h"
#include "ui/qt/wound_part_page.h"

namespace quandel::testing {
namespace {

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces a number box's value as typed: select the number, delete it, type, press Enter.
template <class Box>
void EnterInto(Box* box, const QString& text) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// The value cell of the row `quantity`, "<no row>" when none.
QString ValueOf(const QTableWidget* table, const char* quantity) {
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* item = table->item(row, 0);
    if (item && item->text() == QString::fromUtf8(quantity)) {
      const QTableWidgetItem* value = table->item(row, 1);
      return value ? value->text() : QStringLiteral("<no item>");
    }
  }
  return QStringLiteral("<no row>");
}

class WoundPartTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder_.Write(kCatalogueFileName, ShippedCatalogue());
    main_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
  }
  QAction* Item(const char* text) {
    for (QAction* action : main_->analysisMenu()->actions())
      if (action->text() == QString::fromUtf8(text)) return action;
    return nullptr;
  }
  // Opens the analysis window and shows its section.
  WoundPartPage& OpenSection() {
    Item("Потери, нагрев, запас...")->trigger();
    analysis_ = main_->findChild<AnalysisWindow*>();
    EXPECT_NE(analysis_, nullptr);
    auto* page = analysis_->findChild<WoundPartPage*>();
    EXPECT_NE(page, nullptr);
    analysis_->sections()->setCurrentWidget(page);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(analysis_));
    return *page;
  }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> main_;
  AnalysisWindow* analysis_ = nullptr;
};

TEST_F(WoundPartTest, CurrentLimitAndCalibrationReachTheAnalysis) {
  WoundPartPage& page = OpenSection();
  const int index = analysis_->sections()->indexOf(&page);
  EXPECT_EQ(analysis_->sections()->tabText(index), QString::fromUtf8(WoundPartSectionTitle()));
  // The default design as it starts: the gap ground in one half, Isat(hot) 40.71 A at AL +10 %, no limit, no
  // measurement.
  EXPECT_EQ(ValueOf(page.gapTable(), "Сошлифовать керн одной половины на, мм"), QStringLiteral("0.500"));
  EXPECT_EQ(ValueOf(page.currentLimitTable(), "Предел тока контроллера, А"), QStringLiteral("не задан"));
  EXPECT_EQ(ValueOf(page.windingTable(), "Слоёв"), QStringLiteral("2"));
  EXPECT_TRUE(page.calibrationHint()->isVisible());
  EXPECT_FALSE(page.calibrationTable()->isVisible());
  EXPECT_FALSE(page.inductanceBox()->isEnabled());

  // A limit of 40 A: margin 40.71 / 40 = 1.02, below 1.2; the verdict says so.
  EnterInto(page.currentLimitBox(), QStringLiteral("40"));
  EXPECT_EQ(analysis_->options().currentLimitA, 40.0);
  EXPECT_EQ(ValueOf(page.currentLimitTable(), "Запас Isat/Iпред"), QStringLiteral("1.02 (меньше 1.2)"));
  EXPECT_TRUE(analysis_->verdictLabel()->text().contains(QStringLiteral("Isat(гор.)/Iпред = 1.02")));

  // A spacer instead: half the gap thick.
  page.gapMakingBox()->setFocus();
  QTest::keyClick(page.gapMakingBox(), Qt::Key_Down);
  QTest::keyClick(page.gapMakingBox(), Qt::Key_Down);
  EXPECT_EQ(analysis_->options().gapMaking, analysis::GapMaking::kSpacer);
  EXPECT_EQ(ValueOf(page.gapTable(), "Толщина прокладки (зазор проходится дважды), мм"), QStringLiteral("0.250"));

  // 25 uH measured on 10 test turns: AL 250 nH, 3 turns reach Lmin.
  page.measurementBox()->setFocus();
  QTest::keyClick(page.measurementBox(), Qt::Key_Down);
  EXPECT_TRUE(page.inductanceBox()->isEnabled());
  EXPECT_FALSE(page.alBox()->isEnabled());
  EnterInto(page.testTurnsBox(), QStringLiteral("10"));
  EnterInto(page.inductanceBox(), QStringLiteral("25"));
  EXPECT_EQ(analysis_->options().measuredInductanceUH, 25.0);
  EXPECT_EQ(analysis_->options().measuredTurns, 10.0);
  EXPECT_TRUE(page.calibrationTable()->isVisible());
  EXPECT_FALSE(page.calibrationHint()->isVisible());
  EXPECT_EQ(ValueOf(page.calibrationTable(), "AL измеренный, нГн"), QStringLiteral("250.0"));
  EXPECT_EQ(ValueOf(page.calibrationTable(), "Витков до Lmin 2.058 мкГн"), QStringLiteral("3"));
  EXPECT_EQ(page.cornerTable()->rowCount(), 3);

  // The section follows the next calculation with the same inputs.
  TypeInto(main_->controls().Widget(IDC_VOUT), QStringLiteral("24"));
  ClickOn(main_->controls().Widget(IDOK));
  EXPECT_EQ(analysis_->result().currentLimit.limitA, 40.0);
  ASSERT_TRUE(analysis_->result().calibration);
  EXPECT_EQ(ValueOf(page.calibrationTable(), "AL измеренный, нГн"), QStringLiteral("250.0"));
  EXPECT_EQ(page.cornerTable()->rowCount(), 3);
  // How the gap is made and the limit are kept with the analysis settings, the measurement of one wound
  // sample is not; the window's report shows them.
  EXPECT_EQ(folder_.Read("QuandelAnalysis.ini"),
            "ambient_c=40\nal_tolerance_percent=10\nwire_grade=1\nmax_temperature_c=100\ngap_making=spacer\n"
            "current_limit_a=40\n");
  const std::string report = main_->reportMenu()->ReportHtml();
  EXPECT_NE(report.find("Ограничение тока контроллера 40.00 А"), std::string::npos);
  EXPECT_NE(report.find("Зазор: прокладка под всеми кернами."), std::string::npos);

  // Back to no measurement: the hint returns.
  QTest::keyClick(page.measurementBox(), Qt::Key_Up);
  EXPECT_FALSE(analysis_->result().calibration);
  EXPECT_TRUE(page.calibrationHint()->isVisible());
}

// A measurement belongs to the wound sample it was taken on: once the main window's gap or core is another,
// it is shown greyed with the core and gap it was taken on, and feeds no figure until it is entered again.
TEST_F(WoundPartTest, ACalibrationGoesStaleWhenTheCoreOrTheGapChanges) {
  WoundPartPage& page = OpenSection();
  QComboBox* cores = qobject_cast<QComboBox*>(main_->controls().Widget(IDC_CORE_LIST));
  ASSERT_NE(cores, nullptr);
  struct Case {
    const char* change;
    std::function<void()> act;
  } const cases[] = {
      {"another gap", [&] {
         TypeInto(main_->controls().Widget(IDC_GAP), QStringLiteral("0.6"));
         ClickOn(main_->controls().Widget(IDOK));
       }},
      {"another core", [&] { PickInList(cores, cores->currentIndex() > 0 ? 0 : 1); }},
  };
  page.measurementBox()->setFocus();
  QTest::keyClick(page.measurementBox(), Qt::Key_Down);
  QTest::keyClick(page.measurementBox(), Qt::Key_Down);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Entered on the sample shown now.
    EnterInto(page.alBox(), page.alBox()->value() == 250.0 ? QStringLiteral("260") : QStringLiteral("250"));
    const double al = page.alBox()->value();
    ASSERT_EQ(analysis_->options().measuredAlNH, al);
    ASSERT_TRUE(analysis_->result().calibration);
    EXPECT_FALSE(analysis_->staleCalibration());
    const std::string core = main_->dialog().m_strCoreName;
    const double gapMm = main_->dialog().lastInputs().gapMm;
    c.act();
    ASSERT_TRUE(analysis_->staleCalibration());
    EXPECT_EQ(analysis_->staleCalibration()->coreName, core);
    EXPECT_EQ(analysis_->staleCalibration()->gapMm, gapMm);
    // It feeds nothing: no calibration, the same figures as with no measurement at all.
    EXPECT_FALSE(analysis_->options().measuredAlNH);
    EXPECT_FALSE(analysis_->result().calibration);
    analysis::AnalysisOptions none = analysis_->options();
    none.measuredAlNH.reset();
    none.measuredInductanceUH.reset();
    none.measuredTurns.reset();
    const analysis::AnalysisResult plain = analysis::Analyze(analysis_->input(), none);
    EXPECT_EQ(AnalysisTable(analysis_->input(), analysis_->result()), AnalysisTable(analysis_->input(), plain));
    // Greyed, and saying what it was taken on.
    EXPECT_TRUE(page.calibrationHint()->isVisible());
    const QString hint = page.calibrationHint()->text();
    EXPECT_TRUE(hint.contains(FromCp1251(core))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QString::number(gapMm, 'f', 3))) << hint.toStdString();
    EXPECT_TRUE(page.alBox()->styleSheet().contains(QStringLiteral("gray")));
    // A change of something else (the current limit) does not bring it back.
    EnterInto(page.currentLimitBox(), QStringLiteral("50"));
    EXPECT_FALSE(analysis_->result().calibration);
    EXPECT_TRUE(analysis_->staleCalibration());
  }
}

TEST_F(WoundPartTest, TheMenuExportsTheSpiceModel) {
  QAction* item = Item("Экспорт модели SPICE...");
  ASSERT_NE(item, nullptr);
  // (The start-up calculation's flux warning was a message already.)
  const std::size_t messages = prompts_.messages.size();
  prompts_.savePaths.push_back(folder_.File("choke.cir"));
  item->trigger();
  ASSERT_EQ(prompts_.saveRequests.size(), 1u);
  EXPECT_EQ(prompts_.messages.size(), messages);
  const std::string text = folder_.Read("choke.cir");
  EXPECT_NE(text.find("* Design: EI 28.0/17.0/10.7/7.2 PC40\n"), std::string::npos);
  EXPECT_NE(text.find("\n.subckt QUANDEL_CHOKE 1 2\n"), std::string::npos);
  EXPECT_NE(text.find("BL 3 2 I=V(FLUX)/2.2474633+"), std::string::npos);  // L = AL N^2 of the start-up design
}

}  // namespace
}  // namespace quandel::testing
