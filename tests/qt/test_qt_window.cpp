// The main window driven by real widget events: start-up in a work folder, the shape radios and the
// picture, adding and removing a core, Enter, the ways of closing, the tooltips and the About command.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QSvgRenderer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "files/design_record.h"
#include "res/resource_ids.h"
#include "platform/file_lock.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "texts/phrase.h"
#include "texts/tables.h"
#include "ui/qt/lock_wait_note.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/startup_messages.h"
#include "ui/qt/tool_tips.h"
#include "ui/dialog/tooltips.h"

namespace quandel::testing {
namespace {

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Entry(const std::string& name, const char* ae, const char* an, const char* le, const char* ve,
                  const char* mu) {
  return "[" + name + "]\r\nAe = " + ae + "\r\nAn = " + an + "\r\nle = " + le + "\r\nVe = " + ve + "\r\nmu = " + mu +
         "\r\n\r\n";
}

// Prompts that note whether the window was already on screen when each message came.
class WatchingPrompts final : public Prompts {
 public:
  MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons) override {
    shownWhileVisible.push_back(window && window->isVisible());
    return script.ShowMessage(text, caption, buttons);
  }
  bool AskSavePath(const FileDialogRequest& request, std::string& path) override {
    return script.AskSavePath(request, path);
  }
  bool AskOpenPath(const FileDialogRequest& request, std::string& path) override {
    return script.AskOpenPath(request, path);
  }
  void ShowAbout() override { script.ShowAbout(); }

  ScriptedPrompts script;
  QWidget* window = nullptr;
  std::vector<bool> shownWhileVisible;
};

class WindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    catalogue_ = ShippedCatalogue();
    ASSERT_FALSE(catalogue_.empty());
    folder_.Write(kCatalogueFileName, catalogue_);
  }

  // A new window over the test folder, shown; `ownPrompts` gives it the real message boxes.
  QuandelWindow& Open(bool ownPrompts = false) {
    window_ = std::make_unique<QuandelWindow>(folder_.path(), ownPrompts ? nullptr : &prompts_, &files_);
    prompts_.window = window_.get();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The start-up's message boxes follow the window; the tests act once they have been answered.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->startupMessages().pending(); }, 3000));
    return *window_;
  }
  QtControls& C() { return window_->controls(); }
  QWidget* At(int id) { return window_->controls().Widget(id); }
  std::vector<std::string> ListItems() {
    std::vector<std::string> items;
    for (int i = 0; i < C().GetCount(IDC_CORE_LIST); ++i) items.push_back(C().GetItemText(IDC_CORE_LIST, i));
    return items;
  }
  // Colours inside the picture rectangle as the window draws it now.
  int PictureColours() {
    const QImage shot = window_->clientArea()->grab(C().PictureRect()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) colours.insert(shot.pixel(x, y));
    return static_cast<int>(colours.size());
  }

  TempFolder folder_;
  std::string catalogue_;
  WatchingPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> window_;
};

// Answers every modal window that shows while it lives: `answer` (when given) decides, otherwise the
// window is closed (a message box answers with its escape button).
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<void(QWidget*)> answer = nullptr) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (answer_)
        answer_(modal);
      else
        modal->close();
    });
    timer_.start(10);
  }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
};

TEST_F(WindowTest, StartsUpInItsFolderBeforeItAppearsAndWarnsOverIt) {
  QuandelWindow& window = Open();
  EXPECT_TRUE(C().IsChecked(IDC_SHAPE_EI));
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"EI 12.5 PC40", "EI 28.0/17.0/10.7/7.2 PC40"}));
  EXPECT_EQ(C().GetCurSel(IDC_CORE_LIST), 1);
  EXPECT_EQ(static_cast<QComboBox*>(At(IDC_CORE_LIST))->lineEdit()->text(), QStringLiteral("EI 28.0/17.0/10.7/7.2 PC40"));
  EXPECT_EQ(static_cast<QComboBox*>(At(IDC_MATERIAL))->currentText(), QStringLiteral("PC40"));
  EXPECT_FALSE(C().GetText(IDC_TURNS).empty());
  EXPECT_EQ(C().GetText(IDC_IOUT), "6.8");
  for (int id : {IDC_DIM_A, IDC_DIM_I, IDC_AE, IDC_VE, IDC_MU, IDC_USAT}) EXPECT_FALSE(At(id)->isEnabled()) << id;
  EXPECT_TRUE(At(IDC_RDS)->isEnabled());
  EXPECT_EQ(window.focusWidget(), At(IDOK));
  // The first calculation's warnings come once the window is on screen, over it: the same texts in the
  // same order and number as the start-up raises them (the same start-up on controls in memory).
  QTRY_VERIFY_WITH_TIMEOUT(!window.startupMessages().pending(), 3000);
  ASSERT_FALSE(prompts_.shownWhileVisible.empty());
  for (bool visible : prompts_.shownWhileVisible) EXPECT_TRUE(visible);
  ScriptedPrompts reference;
  MemoryControls memory(MainDialogTemplate());
  FailableFileStore referenceFiles;
  CQuandelDlg headless(memory, reference, referenceFiles, folder_.path());
  headless.OnInitDialog();
  ASSERT_EQ(prompts_.script.messages.size(), reference.messages.size());
  for (size_t i = 0; i < reference.messages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(prompts_.script.messages[i].text, reference.messages[i].text);
    EXPECT_EQ(prompts_.script.messages[i].caption, reference.messages[i].caption);
    EXPECT_EQ(prompts_.script.messages[i].buttons, MessageButtons::Ok);
  }

  // Showing the window again does not start it up again.
  const size_t messages = prompts_.script.messages.size();
  TypeInto(At(IDC_VOUT), QStringLiteral("33"));
  window.hide();
  window.show();
  EXPECT_EQ(prompts_.script.messages.size(), messages);
  EXPECT_EQ(C().GetText(IDC_VOUT), "33");
}

TEST_F(WindowTest, AShapeRadioRefillsTheListAndRedrawsThePicture) {
  QuandelWindow& window = Open();
  EXPECT_EQ(window.PictureToShow(), 131);
  const QImage before = window.clientArea()->grab(C().PictureRect()).toImage();
  const struct {
    int radio;
    const char* shown;
    int count;
    int picture;
  } cases[] = {
      // The list position (the second entry at start-up) survives the change, not the core.
      {IDC_SHAPE_E, "E 13/7/4 N87", 5, 129},  {IDC_SHAPE_ETD, "ETD 29/16/10 N87", 7, 133},
      {IDC_SHAPE_OTHER, "PM 87/70 N87", 5, 135}, {IDC_SHAPE_EI, "EI 28.0/17.0/10.7/7.2 PC40", 2, 131},
      {IDC_SHAPE_ER, "", 0, 133},  // no ER core in the catalogue: nothing selected
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ClickOn(At(c.radio));
    EXPECT_TRUE(C().IsChecked(c.radio));
    EXPECT_EQ(C().GetCount(IDC_CORE_LIST), c.count);
    EXPECT_EQ(C().GetText(IDC_CORE_LIST), c.shown);
    EXPECT_EQ(window.PictureToShow(), c.picture);
    EXPECT_GT(PictureColours(), 20);
  }
  ClickOn(At(IDC_SHAPE_E));
  EXPECT_NE(window.clientArea()->grab(C().PictureRect()).toImage(), before);
}

TEST_F(WindowTest, ThePictureIsChosenFromTheButtonsAtPaintTime) {
  QuandelWindow& window = Open();
  const int shapes[] = {IDC_SHAPE_E, IDC_SHAPE_EI, IDC_SHAPE_ER, IDC_SHAPE_ETD, IDC_SHAPE_OTHER};
  const struct {
    int shape;  // index into shapes, -1 for none checked
    bool byDimensions, byData;
    int picture;
  } cases[] = {
      {0, false, false, 129}, {0, true, false, 130}, {1, true, true, 132}, {2, false, true, 133},
      {3, true, false, 134},  {4, true, false, 135}, {4, false, true, 136}, {-1, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    for (int i = 0; i < 5; ++i) C().SetChecked(shapes[i], i == c.shape);
    C().SetChecked(IDC_ADD_BY_DIMENSIONS, c.byDimensions);
    C().SetChecked(IDC_ADD_BY_DATA, c.byData);
    EXPECT_EQ(window.PictureToShow(), c.picture);
    if (c.picture == 0) {
      EXPECT_EQ(PictureColours(), 1);  // the window's plain background
    } else {
      EXPECT_GT(PictureColours(), 20);
    }
  }
}

TEST_F(WindowTest, EveryPictureIsThere) {
  for (int id = 129; id <= 136; ++id) {
    SCOPED_TRACE(id);
    QSvgRenderer renderer(PictureResource(id));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(kPictureWidthPx, kPictureHeightPx));
  }
  EXPECT_TRUE(PictureResource(128).isEmpty());
  EXPECT_TRUE(PictureResource(137).isEmpty());
  EXPECT_FALSE(AppIcon().pixmap(32, 32).isNull());
}

TEST_F(WindowTest, AddingACoreByItsData) {
  Open();
  ClickOn(At(IDC_ADD_BY_DATA));
  ASSERT_TRUE(C().IsChecked(IDC_ADD_BY_DATA));
  TypeInto(At(IDC_CORE_LIST), QStringLiteral("Test 1"));
  const struct {
    int id;
    const char* text;
  } data[] = {{IDC_AE, "50"}, {IDC_AN, "40,5"}, {IDC_LE, "30"}, {IDC_VE, "2"}, {IDC_MU, "1500"}};
  for (const auto& d : data) TypeInto(At(d.id), QString::fromLatin1(d.text));
  ClickOn(At(IDC_ADD_CORE));
  EXPECT_EQ(folder_.Read(kCatalogueFileName), catalogue_ + Entry("EI Test 1 PC40", "50", "40,5", "30", "2", "1500"));
  EXPECT_FALSE(C().IsChecked(IDC_ADD_BY_DATA));
  EXPECT_EQ(C().GetText(IDC_CORE_LIST), "EI Test 1 PC40");
  EXPECT_EQ(C().GetText(IDC_AN), "40.5");
  EXPECT_FALSE(At(IDC_AE)->isEnabled());
}

// Another program holds the catalogue's lock (flock on its lock file, as every Quandel program takes it):
// "Добавить в базу" waits without freezing the window, which keeps running its events and says it is
// waiting, and the entry is written as soon as the lock is let go.
TEST_F(WindowTest, AddingWaitsForAnotherProgramsLockWithTheWindowAnswering) {
  Open();
  ClickOn(At(IDC_ADD_BY_DATA));
  TypeInto(At(IDC_CORE_LIST), QStringLiteral("Test 1"));
  for (const int id : {IDC_AE, IDC_AN, IDC_LE, IDC_VE, IDC_MU}) TypeInto(At(id), QStringLiteral("50"));

  const std::string lockPath = FileLock::LockPathFor(folder_.File(kCatalogueFileName));
  const int other = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  // Events that run during the wait: timer ticks, and the moment the note is seen; then the lock goes.
  int ticks = 0;
  bool noteSeen = false, windowDisabledMeanwhile = false, writtenWhileLocked = false, released = false;
  const auto release = [&] {
    if (!released) ::close(other);
    released = true;
  };
  QTimer ticker, lastResort;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    const QLabel* note = window_->lockWait().note();
    if (!noteSeen && note != nullptr) {
      noteSeen = true;
      EXPECT_EQ(note->text().toStdString(), texts::Text(texts::Phrase::kWaitingForFileLock));
      windowDisabledMeanwhile = !window_->isEnabled();
      writtenWhileLocked = folder_.Read(kCatalogueFileName) != catalogue_;
      release();
    }
  });
  ticker.start(10);
  lastResort.setSingleShot(true);
  QObject::connect(&lastResort, &QTimer::timeout, release);  // a window that never shows the note fails
  lastResort.start(5000);
  ClickOn(At(IDC_ADD_CORE));
  ticker.stop();
  release();

  EXPECT_TRUE(noteSeen);
  EXPECT_GE(ticks, 10);  // the 150 ms before the note, at least, ran the window's events
  EXPECT_TRUE(windowDisabledMeanwhile);
  EXPECT_FALSE(writtenWhileLocked);
  EXPECT_EQ(folder_.Read(kCatalogueFileName), catalogue_ + Entry("EI Test 1 PC40", "50", "50", "50", "50", "50"));
  EXPECT_EQ(window_->lockWait().note(), nullptr);
  EXPECT_FALSE(window_->lockWait().waiting());
  EXPECT_TRUE(window_->isEnabled());
}

TEST_F(WindowTest, RemovingAsksInARealMessageBox) {
  QStringList asked;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  const QString question = QStringLiteral("Вы уверены в удалении этого сердечника из базы?");
  // The calculations' warnings are closed; the removal question gets `answer`.
  const ModalAnswerer answerer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || box->text() != question) {
      modal->close();
      return;
    }
    asked.push_back(box->windowTitle());
    box->button(answer)->click();
  });
  Open(/*ownPrompts=*/true);
  ClickOn(At(IDC_SHAPE_E));
  PickInList(static_cast<QComboBox*>(At(IDC_CORE_LIST)), 1);  // E 13/7/4 N87
  ASSERT_EQ(C().GetText(IDC_CORE_LIST), "E 13/7/4 N87");
  const std::string removed = Entry("E 13/7/4 N87", "12.40", "21.02", "29.6", "0.367", "1615");
  ASSERT_NE(catalogue_.find(removed), std::string::npos);

  ClickOn(At(IDC_DELETE_CORE));
  EXPECT_EQ(asked, QStringList{QStringLiteral("Внимание!")});
  EXPECT_EQ(folder_.Read(kCatalogueFileName), catalogue_);

  answer = QMessageBox::Ok;
  ClickOn(At(IDC_DELETE_CORE));
  EXPECT_EQ(asked.size(), 2);
  std::string expected = catalogue_;
  expected.erase(expected.find(removed), removed.size());
  EXPECT_EQ(folder_.Read(kCatalogueFileName), expected);
  EXPECT_EQ(ListItems(), (std::vector<std::string>{"E 13/7/4 N27", "E 65/32/27 N27", "E 65/32/27 N87", "E 70/33/32 N87"}));
}

TEST_F(WindowTest, EnterRecalculatesWhereverTheFocusIs) {
  Open();
  const struct {
    int focus;
    const char* volts;  // a new output voltage each round
  } cases[] = {{IDC_VOUT, "20"}, {IDC_CORE_LIST, "21"}, {IDC_STEP_UP, "22"}, {IDC_ADD_BY_DIMENSIONS, "23"}};
  for (const auto& [id, volts] : cases) {
    SCOPED_TRACE(id);
    const std::string dutyBefore = C().GetText(IDC_DUTY_LO);
    TypeInto(At(IDC_VOUT), QString::fromLatin1(volts));
    QWidget* target = At(id);
    if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_NE(C().GetText(IDC_DUTY_LO), dutyBefore);
    EXPECT_EQ(window_->dialog().m_strVout, volts);
    EXPECT_TRUE(window_->isVisible());
  }
  EXPECT_EQ(files_.writes, 0);
  EXPECT_FALSE(folder_.Exists(kSettingsFileName));
}

TEST_F(WindowTest, EveryWayOfClosingWritesTheSettingsOnce) {
  const struct {
    const char* name;
    std::function<void(WindowTest&)> close;
  } ways[] = {
      {"the Exit button", [](WindowTest& t) { ClickOn(t.At(IDCANCEL)); }},
      {"Escape", [](WindowTest& t) { QTest::keyClick(t.At(IDC_GAP), Qt::Key_Escape); }},
      {"the close box", [](WindowTest& t) { t.window_->close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    files_.writes = 0;
    std::remove(folder_.File(kSettingsFileName).c_str());
    Open();
    TypeInto(At(IDC_VOUT), QStringLiteral("31"));
    way.close(*this);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->result(), IDCANCEL);
    // Later requests, whichever way they come, change nothing.
    window_->close();
    window_->reject();
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    EXPECT_EQ(files_.writes, 1);
    DesignRecord written;
    ASSERT_TRUE(DecodeDesignRecord(folder_.Read(kSettingsFileName), written, nullptr));
    EXPECT_EQ(written.vout, "31");
    EXPECT_EQ(written.coreName, "EI 28.0/17.0/10.7/7.2 PC40");
  }
}

TEST_F(WindowTest, TheModalRunEndsWithTheExitButton) {
  window_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
  QTimer::singleShot(50, window_.get(), [this] { ClickOn(At(IDCANCEL)); });
  EXPECT_EQ(window_->exec(), IDCANCEL);
  EXPECT_TRUE(folder_.Exists(kSettingsFileName));
}

TEST_F(WindowTest, ToolsLieOverTheirControlsAndBands) {
  QuandelWindow& window = Open();
  const ToolTipPresenter& tips = window.toolTips();
  const QRect gap = At(IDC_GAP_REQUIRED)->geometry();
  const QRect factor = At(IDC_AL)->geometry();
  const QRect diameterLabel = C().units().Rect(15, 176, 90, 8);
  const struct {
    const char* where;
    QPoint at;
    int tool;
  } cases[] = {
      {"ripple edit", At(IDC_RIPPLE)->geometry().center(), IDC_RIPPLE},
      {"gap edit", At(IDC_GAP)->geometry().center(), IDC_GAP},
      {"save button", At(IDC_SAVE)->geometry().center(), IDC_SAVE},
      {"core list field", At(IDC_CORE_LIST)->geometry().topLeft() + QPoint(10, 8), IDC_CORE_LIST},
      {"dimension box", At(IDC_ADD_BY_DIMENSIONS)->geometry().center(), IDC_ADD_BY_DIMENSIONS},
      {"other shape", At(IDC_SHAPE_OTHER)->geometry().center(), IDC_SHAPE_OTHER},
      {"required gap value", gap.center(), IDC_GAP_REQUIRED},
      {"required gap, far left", QPoint(10, gap.center().y()), IDC_GAP_REQUIRED},
      {"required gap, left of the band", QPoint(9, gap.center().y()), 0},
      {"required gap, 19 px right", QPoint(gap.right() + 20, gap.center().y()), IDC_GAP_REQUIRED},
      {"required gap, 20 px right", QPoint(gap.right() + 21, gap.center().y()), 0},
      {"required gap, below", QPoint(gap.center().x(), gap.bottom() + 1), 0},
      {"factor value", factor.center(), IDC_AL},
      {"factor label", C().units().Rect(240, 45, 144, 8).center(), IDC_AL},
      {"factor, 270 px left", QPoint(factor.right() + 1 - 270, factor.center().y()), IDC_AL},
      {"factor, 271 px left", QPoint(factor.right() - 270, factor.center().y()), 0},
      {"an edit without a tip", At(IDC_VIN_MIN)->geometry().center(), 0},
      {"a label without a tip", diameterLabel.center(), 0},
      {"the picture", C().PictureRect().center(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(tips.ToolAt(c.at), c.tool);
  }
  EXPECT_EQ(tips.ToolRect(IDC_GAP_REQUIRED), QRect(QPoint(10, gap.top()), QPoint(gap.right() + 20, gap.bottom())));
  EXPECT_EQ(tips.ToolRect(IDC_AL), QRect(QPoint(factor.right() + 1 - 270, factor.top()), factor.bottomRight()));
  EXPECT_EQ(tips.ToolRect(IDC_GAP), At(IDC_GAP)->geometry());
  EXPECT_TRUE(tips.ToolRect(IDC_VIN_MIN).isEmpty());
}

TEST_F(WindowTest, RestingTheMouseShowsTheTipOfThatMoment) {
  QuandelWindow& window = Open();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), kToolTipInitialDelayMs);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 240, 160));

  // The permeability tip holds the result of the start-up calculation.
  const QString factorTip = FromCp1251(C().GetToolText(IDC_AL));
  ASSERT_TRUE(factorTip.startsWith(QStringLiteral("Эффективная магнитная проницаемость ")));
  ASSERT_GT(factorTip.size(), QStringLiteral("Эффективная магнитная проницаемость ").size());

  const struct {
    const char* where;
    QPoint at;
    QString text;
  } cases[] = {
      {"gap edit", At(IDC_GAP)->geometry().center(), QString::fromUtf8(MainToolTips()[1].text)},
      {"factor label", C().units().Rect(240, 45, 144, 8).center(), factorTip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    QToolTip::hideText();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);
    QTest::mouseMove(window.clientArea(), c.at);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    EXPECT_EQ(QToolTip::text(), ToolTipMarkup(c.text, QToolTip::font(), kToolTipMaxWidthPx));
  }
  QToolTip::hideText();
}

TEST(ToolTipMarkup, ShowsEveryTextAsGivenWithinTheWidth) {
  const QFont font = TextFont();
  const QFontMetrics metrics(font);
  std::vector<QString> texts;
  for (const ToolTipEntry& tool : MainToolTips()) texts.push_back(QString::fromUtf8(tool.text));
  texts.push_back(QStringLiteral("a < b && c > \"d\"\n  two blanks, <i>no markup</i>"));
  texts.push_back(QStringLiteral("Эффективная магнитная проницаемость 111.6"));
  texts.push_back(QString(80, QLatin1Char('W')));  // one word wider than a tip
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const QString wrapped = WrapToolTipText(text, font, kToolTipMaxWidthPx);
    // Only line breaks are added; the given ones stay.
    EXPECT_EQ(QString(wrapped).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    EXPECT_GE(wrapped.count(QLatin1Char('\n')), text.count(QLatin1Char('\n')));
    bool fits = true;
    for (const QString& line : text.split(QLatin1Char('\n')))
      if (metrics.horizontalAdvance(line) > kToolTipMaxWidthPx) fits = false;
    if (fits) {
      EXPECT_EQ(wrapped, text);
    }
    for (QString line : wrapped.split(QLatin1Char('\n'))) {
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);  // the blank a line was broken at
      EXPECT_LE(metrics.horizontalAdvance(line), kToolTipMaxWidthPx) << line.toStdString();
    }
    // The markup shows exactly the wrapped text: markup characters, blanks and breaks as they are.
    QTextDocument document;
    document.setDefaultFont(font);
    document.setHtml(ToolTipMarkup(text, font, kToolTipMaxWidthPx));
    EXPECT_EQ(document.toPlainText(), wrapped);
    // (A line broken at a blank keeps it at its end, where it shows as nothing.)
    EXPECT_LE(document.idealWidth(),
              kToolTipMaxWidthPx + 2 * document.documentMargin() + metrics.horizontalAdvance(QLatin1Char(' ')));
  }
}

TEST_F(WindowTest, TheMenuCommandShowsTheAboutBox) {
  QuandelWindow& window = Open();
  QAction* about = nullptr;
  for (QAction* item : window.menuBar()->actions())
    if (item->text() == QStringLiteral("О программе...")) about = item;
  ASSERT_NE(about, nullptr);
  about->trigger();
  EXPECT_EQ(prompts_.script.aboutShown, 1);
}

}  // namespace
}  // namespace quandel::testing
