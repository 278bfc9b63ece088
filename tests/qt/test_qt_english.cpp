// The windows in English: no widget of the main window (after a calculation), its About box, the analysis
// window (every section) or the adviser (its ranking, rejected cores included) shows a Cyrillic letter, and
// the main window's tooltips are English too. Core names are the user's data; the shipped catalogue's are
// Latin.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue_text.h"
#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "texts/front_texts.h"
#include "texts/language.h"
#include "texts/window_texts.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/dialog/tooltips.h"
#include "ui/qt/adviser_table.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_prompts.h"
#include "ui/qt/startup_messages.h"

namespace quandel::testing {
namespace {

constexpr int kRankingTimeoutMs = 30000;

bool HasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x052F) return true;
  return false;
}

// Every text that `root` and the widgets inside it show (titles, captions, tooltips, list items, table
// headers and cells, spin box affixes, placeholders) that holds a Cyrillic letter, each named by the kind of
// widget it was found on.
QStringList CyrillicTexts(QWidget* root) {
  QStringList found;
  auto check = [&found](const char* where, const QString& text) {
    if (HasCyrillic(text)) found << QString::fromLatin1(where) + QStringLiteral(": ") + text;
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    if (widget->isWindow()) check("window title", widget->windowTitle());
    check("tooltip", widget->toolTip());
    if (auto* label = qobject_cast<QLabel*>(widget)) check("label", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) check("button", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) check("group", group->title());
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int i = 0; i < tabs->count(); ++i) check("tab", tabs->tabText(i));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) check("list item", combo->itemText(i));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      check("edit", edit->text());
      check("placeholder", edit->placeholderText());
    }
    if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) {
      check("spin box", box->prefix() + box->suffix());
      check("spin box", box->specialValueText());
    }
    if (auto* box = qobject_cast<QSpinBox*>(widget)) {
      check("spin box", box->prefix() + box->suffix());
      check("spin box", box->specialValueText());
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      const QAbstractItemModel* model = view->model();
      if (model == nullptr) continue;
      for (int column = 0; column < model->columnCount(); ++column)
        check("column head", model->headerData(column, Qt::Horizontal).toString());
      for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
          const QModelIndex index = model->index(row, column);
          check("cell", model->data(index, Qt::DisplayRole).toString());
          check("cell tooltip", model->data(index, Qt::ToolTipRole).toString());
        }
    }
  }
  return found;
}

std::string ShippedCatalogue() {
  std::ifstream in(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QAction* MenuCommand(QMenuBar* bar, texts::FrontText command) {
  const QString text = QString::fromUtf8(texts::Text(command));
  for (QAction* entry : bar->actions()) {
    if (entry->menu() == nullptr) continue;
    for (QAction* action : entry->menu()->actions())
      if (action->text() == text) return action;
  }
  return nullptr;
}

class EnglishWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts::SetLanguage(texts::Language::kEnglish);
    folder_.Write(kCatalogueFileName, ShippedCatalogue());
    window_ = std::make_unique<QuandelWindow>(folder_.path(), &prompts_, &files_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->startupMessages().pending(); }, 3000));
    // The results and their units are written by a calculation.
    ClickOn(window_->controls().Widget(IDOK));
  }
  void TearDown() override {
    window_.reset();
    texts::SetLanguage(texts::Language::kRussian);
  }

  TempFolder folder_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  std::unique_ptr<QuandelWindow> window_;
};

TEST_F(EnglishWindowsTest, TheMainWindowAndItsAboutBoxShowNoRussian) {
  EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(texts::Text(texts::FrontText::kWindowTitle)));
  EXPECT_FALSE(window_->controls().GetText(IDC_L_UNIT).empty());
  EXPECT_EQ(CyrillicTexts(window_.get()), QStringList());
  // The tooltips as the window shows them, the permeability's with the calculation's figure.
  for (const ToolTipEntry& tool : MainToolTips()) {
    const std::string shown = texts::ShownWindowText(Cp1251ToUtf8(window_->controls().GetToolText(tool.toolId)));
    EXPECT_FALSE(HasCyrillic(QString::fromStdString(shown))) << shown;
  }

  QtPrompts prompts(window_.get());
  QStringList aboutTexts;
  QTimer::singleShot(0, [&aboutTexts] {
    QWidget* about = QApplication::activeModalWidget();
    if (about == nullptr) return;
    aboutTexts = CyrillicTexts(about);
    aboutTexts << (about->windowTitle().isEmpty() ? QStringLiteral("no title") : QString());
    about->close();
  });
  prompts.ShowAbout();
  EXPECT_EQ(aboutTexts, QStringList{QString()});
}

TEST_F(EnglishWindowsTest, TheAnalysisWindowShowsNoRussianInAnySection) {
  QAction* open = MenuCommand(window_->menuBar(), texts::FrontText::kMenuLosses);
  ASSERT_NE(open, nullptr);
  open->trigger();
  auto* analysis = window_->findChild<AnalysisWindow*>();
  ASSERT_NE(analysis, nullptr);
  ASSERT_GE(analysis->sections()->count(), 5);
  EXPECT_EQ(CyrillicTexts(analysis), QStringList());
}

TEST_F(EnglishWindowsTest, TheAdviserShowsNoRussianInItsRankingOrItsRejects) {
  QAction* open = MenuCommand(window_->menuBar(), texts::FrontText::kMenuAdviser);
  ASSERT_NE(open, nullptr);
  open->trigger();
  auto* adviser = window_->findChild<AdviserWindow*>();
  ASSERT_NE(adviser, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([adviser] { return !adviser->IsAdvising() && adviser->model()->rowCount() > 0; },
                              kRankingTimeoutMs));
  adviser->proxy()->SetShowRejected(true);
  EXPECT_EQ(CyrillicTexts(adviser), QStringList());
}

}  // namespace
}  // namespace quandel::testing
