// The window's comforts, driven by real widget events: results that can be
// selected and copied, stale results greyed, invalid numbers framed, the help page.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMap>
#include <QPalette>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/dialog/input_check.h"
#include "ui/qt/help_window.h"
#include "ui/qt/input_state.h"
#include "ui/qt/main_window.h"
#include "ui/qt/startup_messages.h"
#include "ui/qt/tool_tips.h"
#include "ui/dialog/result_copy.h"
#include "ui/dialog/shown_design.h"
#include "ui/dialog/tooltips.h"

namespace quandel::testing {
namespace {

class ComfortsTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
    folder_.Write(kCatalogueFileName, std::string(std::istreambuf_iterator<char>(in), {}));
    window_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->startupMessages().pending(); }, 3000));
  }

  QtControls& C() { return window_->controls(); }
  QWidget* At(int id) { return C().Widget(id); }
  // Whether every result text is drawn in the greyed colour.
  bool ResultsGreyed() {
    bool all = true;
    for (int id : ResultControls()) {
      const QPalette palette = At(id)->palette();
      if (palette.color(QPalette::Active, QPalette::WindowText) != palette.color(QPalette::Disabled, QPalette::WindowText))
        all = false;
    }
    return all;
  }
  // The verdict's red (a style of the box's own, ui/qt/main_window.h) aside.
  bool ResultsInTheirOwnColour() {
    for (int id : ResultControls())
      if (!At(id)->styleSheet().contains(QStringLiteral("#c00000")) && At(id)->palette().color(QPalette::Active, QPalette::WindowText) !=
          window_->palette().color(QPalette::Active, QPalette::WindowText))
        return false;
    return true;
  }
  void PressCalculate() { ClickOn(At(IDOK)); }
  // The first item of the menu bar's menu `title`; nullptr when there is none.
  QAction* FirstItemOf(const QString& title) {
    for (QAction* item : window_->menuBar()->actions())
      if (item->text() == title && item->menu() && !item->menu()->actions().isEmpty())
        return item->menu()->actions().front();
    return nullptr;
  }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> window_;
};

TEST_F(ComfortsTest, CopyPutsEveryInputAndResultOnTheClipboard) {
  const struct {
    const char* name;
    std::function<void(ComfortsTest&)> copy;
  } ways[] = {
      {"Ctrl+Shift+C in an edit box", [](ComfortsTest& t) { QTest::keyClick(t.At(IDC_VOUT), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"Ctrl+Shift+C on a button",
       [](ComfortsTest& t) {
         t.At(IDC_SAVE)->setFocus();
         QTest::keyClick(t.At(IDC_SAVE), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"the menu command", [](ComfortsTest& t) { t.FirstItemOf(QStringLiteral("&Правка"))->trigger(); }},
  };
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    way.copy(*this);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, FromCp1251(ResultsTable(C())));
    // Results and their units, as the window shows them after the start-up calculation.
    EXPECT_TRUE(copied.contains(QStringLiteral("\nЧисло витков дросселя\t3\t\n"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("\nИндуктивность дросселя\t2.247\tмкГн\n")));
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Преобразователь\tПовышающий (бустер)\t\n")));
  }
  QAction* copy = FirstItemOf(QStringLiteral("&Правка"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), QStringLiteral("Копировать результаты"));
  EXPECT_EQ(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
}

// The second copy: the described copy unchanged, then the analysis of the calculation, every line a section
// and its cells separated by tabs, every number finite.
TEST_F(ComfortsTest, TheSecondCopyAddsTheAnalysisAsTabSeparatedLines) {
  QAction* copy = window_->copyWithAnalysisAction();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), QStringLiteral("Копировать результаты и анализ"));
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  copy->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  const QString described = FromCp1251(ResultsTable(C()));
  ASSERT_TRUE(copied.startsWith(described + QLatin1Char('\n'))) << copied.toStdString();
  const QStringList lines = copied.mid(described.size() + 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  int numbers = 0;
  QMap<QString, int> sections;
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const QStringList cells = line.split(QLatin1Char('\t'));
    ASSERT_GE(cells.size(), 2);
    ++sections[cells.front()];
    for (const QString& cell : cells.mid(1)) {
      bool isNumber = false;
      const double value = cell.toDouble(&isNumber);
      if (isNumber) {
        EXPECT_TRUE(std::isfinite(value));
        ++numbers;
      }
      EXPECT_FALSE(cell.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
      EXPECT_FALSE(cell.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    }
  }
  EXPECT_GE(sections.value(QStringLiteral("Вывод")), 1);
  EXPECT_GE(sections.value(QStringLiteral("Потери и нагрев")), 4);
  EXPECT_GE(sections.value(QStringLiteral("Обмотка")), 3);
  EXPECT_GE(sections.value(QStringLiteral("Примечания")), 1);
  // The title line and the corners: two supply ends, three AL corners, two temperatures.
  EXPECT_EQ(sections.value(QStringLiteral("Худший случай")), 1 + 12);
  EXPECT_TRUE(copied.contains(QStringLiteral("\nНасыщение\tТок насыщения в горячем углу, А\t")));
  EXPECT_GT(numbers, 30);
}

TEST_F(ComfortsTest, AResultTextCanBeSelectedWithTheMouse) {
  auto* turns = qobject_cast<QLabel*>(At(IDC_BPK));
  ASSERT_NE(turns, nullptr);
  ASSERT_EQ(turns->text(), QStringLiteral("0.202"));
  for (int id : ResultControls()) {
    SCOPED_TRACE(id);
    auto* label = qobject_cast<QLabel*>(At(id));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
  // A double click selects the number under the mouse.
  const QFontMetrics metrics(turns->font());
  const QPoint onText(turns->width() - metrics.horizontalAdvance(turns->text()) / 2, turns->height() / 2);
  QTest::mouseDClick(turns, Qt::LeftButton, Qt::NoModifier, onText);
  EXPECT_FALSE(turns->selectedText().isEmpty());
  EXPECT_TRUE(QStringLiteral("0.202").contains(turns->selectedText())) << turns->selectedText().toStdString();
}

TEST_F(ComfortsTest, ResultsAreGreyedFromAnInputChangeUntilTheNextCalculation) {
  ASSERT_TRUE(ResultsInTheirOwnColour());
  const struct {
    const char* name;
    std::function<void(ComfortsTest&)> change;
    std::function<void(ComfortsTest&)> calculate;
  } cases[] = {
      {"typing into an input", [](ComfortsTest& t) { TypeInto(t.At(IDC_VOUT), QStringLiteral("20")); },
       [](ComfortsTest& t) { t.PressCalculate(); }},
      {"the topology radio", [](ComfortsTest& t) { ClickOn(t.At(IDC_STEP_DOWN)); },
       [](ComfortsTest& t) {
         ClickOn(t.At(IDC_STEP_UP));  // back to the step-up converter the inputs fit
         QTest::keyClick(t.At(IDC_GAP), Qt::Key_Return);
       }},
      {"the material list", [](ComfortsTest& t) { PickInList(static_cast<QComboBox*>(t.At(IDC_MATERIAL)), 0); },
       [](ComfortsTest& t) { QTest::keyClick(t.At(IDC_VOUT), Qt::Key_Return); }},
      {"the gap", [](ComfortsTest& t) { TypeInto(t.At(IDC_GAP), QStringLiteral("0,6")); },
       [](ComfortsTest& t) { t.window_->dialog().OnCalculate(); }},  // a calculation the program runs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*this);
    EXPECT_TRUE(window_->inputState().resultsStale());
    EXPECT_TRUE(ResultsGreyed());
    c.calculate(*this);
    ASSERT_EQ(window_->dialog().lastCalculationEnd(), CalculationEnd::kCompleted);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->inputState().resultsStale(), 1000);
    EXPECT_TRUE(ResultsInTheirOwnColour());
  }
  // A run stopped by a message does not refresh the results: they stay greyed.
  TypeInto(At(IDC_VOUT), QStringLiteral("5"));
  PressCalculate();
  ASSERT_EQ(window_->dialog().lastCalculationEnd(), CalculationEnd::kVoltageError);
  EXPECT_TRUE(ResultsGreyed());
  // Choosing a core calculates it: fresh at once.
  TypeInto(At(IDC_VOUT), QStringLiteral("19"));
  ClickOn(At(IDC_SHAPE_E));
  EXPECT_TRUE(ResultsInTheirOwnColour());
}

TEST_F(ComfortsTest, AnInputThatIsNoNumberGetsARedFrameAndSaysWhy) {
  InputStateView& state = window_->inputState();
  const struct {
    const char* name;
    int id;
    QString typed;
    bool marked;
    const char* problem;  // UTF-8, the message; "" when not marked
  } cases[] = {
      {"letters", IDC_VOUT, QStringLiteral("abc"), true, "«abc» не число: расчёт возьмёт здесь 0."},
      {"a number with a tail", IDC_VOUT, QStringLiteral("12abc"), true,
       "Расчёт прочтёт здесь только «12»: остаток «abc» не входит в число."},
      {"a number", IDC_VOUT, QStringLiteral("12"), false, ""},
      {"a decimal comma", IDC_IOUT, QStringLiteral("6,8"), false, ""},
      {"an empty input", IDC_FREQ, QString(), true, "Поле пустое: расчёт возьмёт здесь 0."},
      {"the gap", IDC_GAP, QStringLiteral("0.5 мм"), true,
       "Расчёт прочтёт здесь только «0.5»: остаток «мм» не входит в число."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TypeInto(At(c.id), c.typed);
    ASSERT_NE(state.frameOf(c.id), nullptr);
    EXPECT_EQ(state.frameOf(c.id)->isVisible(), c.marked);
    EXPECT_EQ(state.problemOf(c.id), QString::fromUtf8(c.problem));
    if (c.marked) {
      EXPECT_EQ(At(c.id)->toolTip(), ToolTipMarkup(QString::fromUtf8(c.problem), QToolTip::font(), kToolTipMaxWidthPx));
      // The frame is red where the box's border is.
      const QImage box = At(c.id)->grab().toImage();
      EXPECT_EQ(box.pixelColor(0, box.height() / 2), QColor(220, 0, 0));
    } else {
      EXPECT_TRUE(At(c.id)->toolTip().isEmpty());
    }
    TypeInto(At(c.id), c.id == IDC_FREQ ? QStringLiteral("100") : c.id == IDC_GAP ? QStringLiteral("0.5")
                                                           : c.id == IDC_IOUT ? QStringLiteral("6.8")
                                                                              : QStringLiteral("19"));
    EXPECT_FALSE(state.frameOf(c.id)->isVisible());
  }

  // A disabled box is not an input of the moment: the computed saturation voltage is never marked, and
  // the emptied data boxes of a new core wait for their values.
  ASSERT_FALSE(At(IDC_USAT)->isEnabled());
  C().SetText(IDC_USAT, "abc");
  state.Refresh();
  EXPECT_TRUE(state.problemOf(IDC_USAT).isEmpty());
  ClickOn(At(IDC_ADD_BY_DATA));
  ASSERT_TRUE(At(IDC_AE)->isEnabled());
  ASSERT_TRUE(C().GetText(IDC_AE).empty());
  EXPECT_TRUE(state.problemOf(IDC_AE).isEmpty());
  TypeInto(At(IDC_AE), QStringLiteral("5O"));  // a letter O for a zero
  EXPECT_EQ(state.problemOf(IDC_AE), QStringLiteral("Расчёт прочтёт здесь только «5»: остаток «O» не входит в число."));
  TypeInto(At(IDC_MU), QStringLiteral("1500.5"));  // the permeability is read as a whole number
  EXPECT_FALSE(state.problemOf(IDC_MU).isEmpty());
}

TEST_F(ComfortsTest, TheTooltipOfAnInvalidBoxSaysWhatIsWrongAndTheOwnTipReturns) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  auto tipOver = [this](int id) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    QTest::mouseMove(window_->clientArea(), At(id)->geometry().center() + QPoint(1, 0));
    QTest::mouseMove(window_->clientArea(), At(id)->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    return QToolTip::text();
  };
  TypeInto(At(IDC_GAP), QStringLiteral("x"));
  EXPECT_EQ(tipOver(IDC_GAP),
            ToolTipMarkup(QStringLiteral("«x» не число: расчёт возьмёт здесь 0."), QToolTip::font(), kToolTipMaxWidthPx));
  TypeInto(At(IDC_GAP), QStringLiteral("0.5"));
  EXPECT_EQ(tipOver(IDC_GAP), ToolTipMarkup(QString::fromUtf8(MainToolTips()[1].text), QToolTip::font(), kToolTipMaxWidthPx));
  QToolTip::hideText();
}

// A selectable result takes the mouse, yet the tips of the bands behind it still show there.
TEST_F(ComfortsTest, TheBandTipsShowOverSelectableResults) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  const struct {
    int result;
    QString tip;
  } cases[] = {
      {IDC_AL, FromCp1251(C().GetToolText(IDC_AL))},
      {IDC_GAP_REQUIRED, QString::fromUtf8(MainToolTips()[9].text)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ASSERT_FALSE(c.tip.isEmpty());
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    QWidget* label = At(c.result);
    QTest::mouseMove(label, label->rect().center() + QPoint(1, 0));
    QTest::mouseMove(label, label->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), ToolTipMarkup(c.tip, QToolTip::font(), kToolTipMaxWidthPx));
  }
  QToolTip::hideText();
}

// The marks only show: the calculation reads the texts as it always did ("12abc" is 12).
TEST_F(ComfortsTest, TheCalculationReadsTheTextsAsBefore) {
  TypeInto(At(IDC_VOUT), QStringLiteral("24"));
  PressCalculate();
  const std::string dutyOfANumber = C().GetText(IDC_DUTY_LO);
  TypeInto(At(IDC_VOUT), QStringLiteral("24 В"));
  PressCalculate();
  EXPECT_EQ(C().GetText(IDC_DUTY_LO), dutyOfANumber);
  EXPECT_EQ(window_->dialog().m_strVout, ToCp1251(QStringLiteral("24 В")));
  EXPECT_FALSE(window_->inputState().problemOf(IDC_VOUT).isEmpty());
}

// Under the results, a line with the analysis's verdict and its first reason, found just after the results
// are shown; a failing figure the window shows is red, the message boxes are the described ones, and the
// next passing calculation takes the red away.
TEST_F(ComfortsTest, TheStatusLineShowsTheVerdictAndAFailingFigureIsRed) {
  const auto red = [this](int id) { return At(id)->styleSheet().contains(QStringLiteral("#c00000")); };
  // The default design reaches 0.2015 T against its 0.200 T (the described flux warning says so too).
  const std::size_t messagesBefore = prompts_.messages.size();
  PressCalculate();
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->verdictLine()->isVisible(); }, 3000));
  EXPECT_EQ(window_->verdictLine()->text(),
            QStringLiteral("Не годится: индукция 0.202 Тл при Uвх 10.8 В выше допустимой по потерям 0.200 Тл"));
  EXPECT_TRUE(window_->verdictLine()->styleSheet().contains(QStringLiteral("#f6d2cf")));
  EXPECT_TRUE(red(IDC_BPK));
  EXPECT_FALSE(red(IDC_FILL));  // 0.146 of 0.4
  EXPECT_EQ(prompts_.messages.size(), messagesBefore + 1);  // the described flux warning, as before
  EXPECT_TRUE(ResultsInTheirOwnColour());

  // An input changed: the results are stale and grey, the red goes with them.
  TypeInto(At(IDC_VOUT), QStringLiteral("20"));
  EXPECT_FALSE(red(IDC_BPK));
  EXPECT_TRUE(ResultsGreyed());
}

TEST_F(ComfortsTest, F1AndTheMenuOpenTheHelpBesideTheWindow) {
  EXPECT_EQ(window_->helpWindow(), nullptr);
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(At(IDC_VOUT), Qt::Key_F1);
  HelpWindow* help = window_->helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Справка Quandel"));
  const QString page = help->browser()->toPlainText();
  for (const char* heading : {"Исходные данные", "Выбор сердечника", "Анализ и подбор сердечника", "Отчёт",
                              "Где лежат файлы", "Что означают предупреждения"}) {
    SCOPED_TRACE(heading);
    EXPECT_TRUE(page.contains(QString::fromUtf8(heading)));
  }
  // The window goes on taking input while the help is open.
  TypeInto(At(IDC_VOUT), QStringLiteral("21"));
  EXPECT_EQ(C().GetText(IDC_VOUT), "21");
  help->close();
  QAction* item = FirstItemOf(QStringLiteral("&Справка"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Справка по Quandel"));
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
  item->trigger();
  EXPECT_EQ(window_->helpWindow(), help);  // the same window again
  EXPECT_TRUE(help->isVisible());
  // A link inside the page moves to its section.
  help->browser()->setSource(QUrl(QStringLiteral("qrc:/help/help_ru.html#files")));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("BaseCores.txt")));
}

}  // namespace
}  // namespace quandel::testing
