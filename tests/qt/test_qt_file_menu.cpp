// The "Файл" menu's files and the windows that fit the screen, on real widgets: Ctrl+S and Ctrl+O open the
// dialogs of "Сохранить" and "Загрузить", the title names the design's file and marks a change, loading over
// unsaved changes asks first, the recent files survive a restart, and the analysis window stays within the
// screen (run also on a 1366 x 768 screen at scale factors 1, 1.5 and 2, see CMakeLists.txt).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "files/window_settings.h"
#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/help_window.h"
#include "ui/qt/file_menu.h"
#include "ui/qt/main_window.h"
#include "ui/qt/report_menu.h"
#include "ui/qt/startup_messages.h"
#include "ui/qt/window_fit.h"
#include "ui/qt/wound_part_page.h"

namespace quandel::testing {
namespace {

const QString kTitle = QStringLiteral("Quandel - Расчет дросселя бустера / чоппера (Версия 3200)");

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write(kCatalogueFileName, ShippedCatalogue()); }

  QuandelWindow& Open() {
    window_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->startupMessages().pending(); }, 3000));
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    prompts_.messages.clear();  // the start-up's flux warning
    return *window_;
  }
  void Close() {
    window_->reject();
    window_.reset();
  }
  FileMenu& Files() { return *window_->fileMenu(); }
  QWidget* At(int id) { return window_->controls().Widget(id); }
  std::string Text(int id) { return window_->controls().GetText(id); }
  // The title once the window has taken in what happened last.
  QString Title() {
    QTest::qWait(1);
    return window_->windowTitle();
  }
  int Questions() const {
    int asked = 0;
    for (const RecordedMessage& message : prompts_.messages)
      if (message.buttons == MessageButtons::SaveDiscardCancel) ++asked;
    return asked;
  }
  std::string QuestionText() const {
    for (const RecordedMessage& message : prompts_.messages)
      if (message.buttons == MessageButtons::SaveDiscardCancel) return message.text;
    return std::string();
  }
  // Saves the design shown to `name` in the test folder through Ctrl+S.
  void SaveAs(const std::string& name) {
    prompts_.savePaths.push_back(folder_.File(name));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> window_;
};

TEST_F(FileMenuTest, TheKeysOpenTheDialogsOfTheButtonsAndTheWindows) {
  QuandelWindow& window = Open();
  // The same dialogs as the buttons, with the same titles; both cancelled here, which changes nothing.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(prompts_.saveRequests.size(), 1u);
  EXPECT_EQ(prompts_.saveRequests[0].title, Cp1251("Сохранить как . . ."));
  EXPECT_EQ(prompts_.saveRequests[0].initialName, window.dialog().ProposedFileName());
  QTest::keyClick(At(IDC_VOUT), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(prompts_.openRequests.size(), 1u);
  EXPECT_EQ(prompts_.openRequests[0].title, Cp1251("Открыть файл сохранённого расчета"));
  ClickOn(At(IDC_LOAD));
  ASSERT_EQ(prompts_.openRequests.size(), 2u);
  EXPECT_EQ(prompts_.openRequests[1].filters, prompts_.openRequests[0].filters);
  EXPECT_EQ(Title(), kTitle);

  const QList<QAction*> file = window.reportMenu()->menu()->actions();
  ASSERT_GE(file.size(), 4);
  EXPECT_EQ(file[0], Files().saveAction());
  EXPECT_EQ(file[1], Files().loadAction());
  EXPECT_EQ(file[2]->menu(), Files().recentMenu());
  EXPECT_EQ(file.back(), Files().exitAction());
  EXPECT_EQ(Files().exitAction()->text(), QStringLiteral("&Выход"));

  // Ctrl+Shift+A opens the analysis window.
  EXPECT_EQ(window.analysisWindow(), nullptr);
  QTest::keyClick(At(IDC_VOUT), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(window.analysisWindow(), nullptr);
  EXPECT_TRUE(window.analysisWindow()->isVisible());
  bool adviserKey = false;
  for (QAction* action : window.analysisMenu()->actions())
    if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)) adviserKey = true;
  EXPECT_TRUE(adviserKey);
  // Every menu of the bar has its mnemonic.
  for (QAction* item : window.menuBar()->actions())
    if (item->menu()) {
      EXPECT_TRUE(item->text().contains(QLatin1Char('&'))) << item->text().toStdString();
    }
}

TEST_F(FileMenuTest, TheTitleNamesTheFileAndMarksAChange) {
  QuandelWindow& window = Open();
  EXPECT_EQ(Title(), kTitle);
  // A change before any file: nothing to mark.
  TypeInto(At(IDC_VOUT), QStringLiteral("33"));
  EXPECT_EQ(Title(), kTitle);

  SaveAs("boost 33.sav");
  ASSERT_EQ(window.dialog().lastFileActionEnd(), FileActionEnd::kDone);
  EXPECT_EQ(Title(), QStringLiteral("boost 33.sav - ") + kTitle);
  TypeInto(At(IDC_VOUT), QStringLiteral("34"));
  EXPECT_EQ(Title(), QStringLiteral("boost 33.sav* - ") + kTitle);
  EXPECT_TRUE(Files().modified());
  // Put back as the file holds it: no change left.
  TypeInto(At(IDC_VOUT), QStringLiteral("33"));
  EXPECT_EQ(Title(), QStringLiteral("boost 33.sav - ") + kTitle);
  // A shape button is a change too; saving under another name takes the mark away.
  ClickOn(At(IDC_SHAPE_ETD));
  EXPECT_EQ(Title(), QStringLiteral("boost 33.sav* - ") + kTitle);
  SaveAs("etd");
  EXPECT_EQ(Title(), QStringLiteral("etd.sav - ") + kTitle);

  // Loading names the file loaded.
  prompts_.openPaths.push_back(folder_.File("boost 33.sav"));
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Text(IDC_VOUT), "33");
  EXPECT_EQ(Title(), QStringLiteral("boost 33.sav - ") + kTitle);
}

TEST_F(FileMenuTest, LoadingOverUnsavedChangesAsksFirst) {
  // Another design in the folder: Uвых 48 V.
  Open();
  TypeInto(At(IDC_VOUT), QStringLiteral("48"));
  SaveAs("other.sav");
  Close();
  const struct {
    const char* name;
    std::vector<MessageAnswer> answers;
    const char* savedTo;   // the save the question leads to ("" none)
    bool loaded;           // other.sav (Uвых 48) replaced the inputs
    const char* shownVout;
  } kCases[] = {
      {"cancel keeps the inputs", {MessageAnswer::Cancel}, "", false, "35"},
      {"discard loads", {MessageAnswer::Discard}, "", true, "48"},
      {"save first, then load", {MessageAnswer::Ok}, "mine.sav", true, "48"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    prompts_ = ScriptedPrompts();
    Open();
    TypeInto(At(IDC_VOUT), QStringLiteral("30"));
    SaveAs("mine.sav");
    TypeInto(At(IDC_VOUT), QStringLiteral("35"));
    ASSERT_EQ(Title(), QStringLiteral("mine.sav* - ") + kTitle);
    folder_.Write("mine.sav", "");  // so that a save the question leads to shows
    for (MessageAnswer answer : c.answers) prompts_.answers.push_back(answer);
    if (*c.savedTo) prompts_.savePaths.push_back(folder_.File(c.savedTo));
    prompts_.openPaths.push_back(folder_.File("other.sav"));
    const size_t opened = prompts_.openRequests.size();
    ClickOn(At(IDC_LOAD));
    ASSERT_EQ(Questions(), 1);
    EXPECT_NE(QuestionText().find("mine.sav"), std::string::npos);
    EXPECT_EQ(prompts_.openRequests.size(), opened + (c.loaded ? 1 : 0));
    EXPECT_EQ(Text(IDC_VOUT), c.shownVout);
    if (*c.savedTo) {
      EXPECT_FALSE(folder_.Read(c.savedTo).empty());
    } else {
      EXPECT_TRUE(folder_.Read("mine.sav").empty());
    }
    EXPECT_EQ(Title(), c.loaded ? QStringLiteral("other.sav - ") + kTitle : QStringLiteral("mine.sav* - ") + kTitle);
    // Closing asks nothing: the inputs go to Quandel.ini as ever.
    const int asked = Questions();
    Close();
    EXPECT_EQ(Questions(), asked);
  }
  // No file, no question: a changed design that came from no file is loaded over as the button always did.
  prompts_ = ScriptedPrompts();
  Open();
  TypeInto(At(IDC_VOUT), QStringLiteral("36"));
  prompts_.openPaths.push_back(folder_.File("other.sav"));
  ClickOn(At(IDC_LOAD));
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(Text(IDC_VOUT), "48");
}

TEST_F(FileMenuTest, TheRecentFilesSurviveARestart) {
  Open();
  SaveAs("a.sav");
  TypeInto(At(IDC_VOUT), QStringLiteral("40"));
  SaveAs("b.sav");
  SaveAs("a.sav");  // again: first, once
  EXPECT_EQ(Files().RecentFiles(), (std::vector<std::string>{folder_.File("a.sav"), folder_.File("b.sav")}));
  Close();
  EXPECT_FALSE(folder_.Read(kSettingsFileName).empty());  // Quandel.ini as ever, beside the window settings

  Open();
  EXPECT_EQ(Title(), kTitle);
  emit Files().recentMenu()->aboutToShow();
  const QList<QAction*> items = Files().recentMenu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + QString::fromStdString(folder_.File("a.sav")));
  EXPECT_EQ(items[1]->text(), QStringLiteral("&2 ") + QString::fromStdString(folder_.File("b.sav")));
  items[1]->trigger();
  EXPECT_EQ(Text(IDC_VOUT), "40");
  EXPECT_EQ(Title(), QStringLiteral("b.sav - ") + kTitle);
  EXPECT_EQ(Files().RecentFiles().front(), folder_.File("b.sav"));

  // A file gone since is said so and taken off the list.
  std::remove(folder_.File("a.sav").c_str());
  prompts_.messages.clear();
  emit Files().recentMenu()->aboutToShow();
  Files().recentMenu()->actions()[1]->trigger();
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_NE(prompts_.messages[0].text.find("a.sav"), std::string::npos);
  EXPECT_EQ(Files().RecentFiles(), std::vector<std::string>{folder_.File("b.sav")});
  EXPECT_EQ(Title(), QStringLiteral("b.sav - ") + kTitle);
}

// Whether the whole of `window`, frame included, lies on the screen's available area.
::testing::AssertionResult WithinScreen(const QWidget* window) {
  const QRect room = AvailableRoom(window);
  const QRect framed(window->pos(), window->size() + FrameAllowance(window));
  if (room.contains(framed)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "window " << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                       << framed.height() << " outside " << room.x() << "," << room.y() << " "
                                       << room.width() << "x" << room.height();
}

TEST_F(FileMenuTest, TheAnalysisWindowStaysWithinTheScreen) {
  QuandelWindow& window = Open();
  window.analysisMenu()->actions().front()->trigger();
  AnalysisWindow* analysis = window.analysisWindow();
  ASSERT_NE(analysis, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis));
  EXPECT_TRUE(WithinScreen(analysis));
  // Beside the main window where the screen has room for it, else over it: never off the screen.
  const QRect main = window.frameGeometry();
  const bool beside = analysis->pos().x() > main.right() || analysis->pos().x() + analysis->width() < main.left();
  const bool room = AvailableRoom(&window).width() >= main.width() + analysis->width() + FrameAllowance(analysis).width();
  if (room) {
    EXPECT_TRUE(beside);
  }

  // A measurement makes the section taller: the window scrolls, it does not grow.
  const QSize before = analysis->size();
  auto* page = analysis->findChild<WoundPartPage*>();
  ASSERT_NE(page, nullptr);
  analysis->sections()->setCurrentWidget(page);
  page->measurementBox()->setFocus();
  QTest::keyClick(page->measurementBox(), Qt::Key_Down);
  page->testTurnsBox()->setValue(10);
  page->inductanceBox()->setValue(25);
  QTest::qWait(20);
  EXPECT_TRUE(page->calibrationTable()->isVisibleTo(analysis));
  EXPECT_LE(analysis->height(), before.height());
  EXPECT_TRUE(WithinScreen(analysis));

  // Taken in as a panel and out again, remembered for the next start.
  window.dockAction()->setChecked(true);
  EXPECT_FALSE(analysis->isWindow());
  EXPECT_EQ(analysis->parentWidget(), &window);
  EXPECT_LE(analysis->height(), window.clientArea()->height());
  EXPECT_TRUE(ReadWindowSettings(files_, folder_.path()).analysisDocked);
  window.dockAction()->setChecked(false);
  EXPECT_TRUE(analysis->isWindow());
  EXPECT_TRUE(analysis->isVisible());
  EXPECT_TRUE(WithinScreen(analysis));
  EXPECT_FALSE(ReadWindowSettings(files_, folder_.path()).analysisDocked);

  // Its place is kept on closing and taken again by the next window.
  analysis->resize(400, 300);
  analysis->move(AvailableRoom(analysis).topLeft() + QPoint(10, 20));
  const QPoint place = analysis->pos();
  analysis->close();
  Close();
  Open();
  window_->analysisMenu()->actions().front()->trigger();
  ASSERT_NE(window_->analysisWindow(), nullptr);
  EXPECT_EQ(window_->analysisWindow()->pos(), place);
  EXPECT_EQ(window_->analysisWindow()->size(), QSize(400, 300));
  EXPECT_TRUE(WithinScreen(window_->analysisWindow()));
}

TEST_F(FileMenuTest, TheAdviserAndTheHelpStayWithinTheScreen) {
  QuandelWindow& window = Open();
  QTest::keyClick(At(IDC_VOUT), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  window.ShowHelp();
  for (QWidget* shown : {static_cast<QWidget*>(window.findChild<AdviserWindow*>()),
                         static_cast<QWidget*>(window.helpWindow())}) {
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_TRUE(WithinScreen(shown)) << shown->metaObject()->className();
  }
}

}  // namespace
}  // namespace quandel::testing
