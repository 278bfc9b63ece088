// The window's look: every fixed text fits its box in the chosen font, and the window has the size,
// caption, frame and menu bar of dialog 102.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <iterator>

#include "res/resource_ids.h"
#include "texts/language.h"
#include "texts/window_texts.h"
#include "platform/scripted_prompts.h"
#include "tests/test_support.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_controls.h"

namespace quandel::testing {
namespace {

// Checks that the fixed text of every control of `dialog`, in the program's language, fits the control's box.
void ExpectEveryTextFits(const DialogTemplate& dialog) {
  QDialog host;
  QtControls controls(dialog, &host, [](int, Notification) {});
  for (const QtControls::BuiltControl& built : controls.built()) {
    const ControlTemplate& c = *built.control;
    const QString text = QString::fromStdString(texts::ShownWindowText(c.text));
    if (text.isEmpty()) continue;
    SCOPED_TRACE(c.text);
    QWidget* widget = built.widget;
    const QFontMetrics metrics = widget->fontMetrics();
    switch (c.kind) {
      case ControlKind::Text: {
        // Word-wrapped as the label wraps it, the text needs no more lines than the box has.
        auto* label = qobject_cast<QLabel*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        if (label->height() < 2 * metrics.lineSpacing()) {
          EXPECT_LE(metrics.horizontalAdvance(text), label->width());  // one line, nothing cut
        }
        break;
      }
      case ControlKind::RadioButton:
      case ControlKind::CheckBox: {
        if (auto* wrapping = dynamic_cast<WrappingCheckBox*>(widget)) {
          EXPECT_LE(wrapping->CaptionHeight(), wrapping->height());
          break;
        }
        const bool radio = c.kind == ControlKind::RadioButton;
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = text;
        const QRect caption = widget->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, widget);
        EXPECT_LE(caption.left() + metrics.horizontalAdvance(text), widget->width());
        EXPECT_LE(metrics.height(), widget->height());
        break;
      }
      case ControlKind::PushButton: {
        auto* button = qobject_cast<QPushButton*>(widget);
        ASSERT_NE(button, nullptr);
        // The caption (with the line break a multi-line button may have got) within what the style
        // leaves free inside the button.
        QStyleOptionButton option;
        option.initFrom(button);
        const QSize around = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), button);
        const QSize caption = metrics.size(Qt::TextShowMnemonic, button->text());
        EXPECT_LE(caption.width(), button->width() - around.width());
        EXPECT_LE(caption.height(), button->height());
        break;
      }
      case ControlKind::GroupBox: {
        auto* frame = dynamic_cast<FrameBox*>(widget);
        ASSERT_NE(frame, nullptr);
        EXPECT_LE(metrics.horizontalAdvance(text), frame->TitleRect().width());
        break;
      }
      default: break;
    }
  }
}

TEST(WindowLook, EveryTextOfTheMainWindowFitsItsBox) { ExpectEveryTextFits(MainDialogTemplate()); }

TEST(WindowLook, EveryTextOfTheAboutBoxFitsItsBox) { ExpectEveryTextFits(AboutDialogTemplate()); }

TEST(WindowLook, EveryEnglishTextOfTheMainWindowAndTheAboutBoxFitsItsBox) {
  texts::SetLanguage(texts::Language::kEnglish);
  {
    SCOPED_TRACE("main window");
    ExpectEveryTextFits(MainDialogTemplate());
  }
  {
    SCOPED_TRACE("About box");
    ExpectEveryTextFits(AboutDialogTemplate());
  }
  texts::SetLanguage(texts::Language::kRussian);
}

TEST(WindowLook, TheWindowIsDialog102WithItsMenuBar) {
  TempFolder folder;
  ScriptedPrompts prompts;
  FailableFileStore files;
  QuandelWindow window(folder.path(), &prompts, &files);
  // The client area is 660 x 297 dialog units: 990 x 483 pixels at 96 dpi.
  EXPECT_EQ(window.clientArea()->size(), QSize(990, 483));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Quandel - Расчет дросселя бустера / чоппера (Версия 3200)"));
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window.windowIcon().isNull());

  ASSERT_NE(window.menuBar(), nullptr);
  // "Файл", "Правка", the menu of windows of their own, the language, "Справка", then the About command of
  // menu 137 (a command of its own, no menu).
  const struct {
    QString title;
    bool isMenu;
  } items[] = {{QStringLiteral("&Файл"), true},
               {QStringLiteral("&Правка"), true},
               {QStringLiteral("&Анализ"), true},
               {QStringLiteral("Язык / &Language"), true},
               {QStringLiteral("&Справка"), true},
               {QStringLiteral("О программе..."), false}};
  const QList<QAction*> bar = window.menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(std::size(items)));
  for (qsizetype i = 0; i < bar.size(); ++i) {
    SCOPED_TRACE(items[i].title.toStdString());
    EXPECT_EQ(bar[i]->text(), items[i].title);
    EXPECT_EQ(bar[i]->menu() != nullptr, items[i].isMenu);
  }
  EXPECT_EQ(bar[2]->menu(), window.analysisMenu());

  window.show();
  // Fixed: the client area under the menu bar, and no way to resize.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.clientArea()->geometry().top(), window.menuBar()->geometry().bottom() + 1);
  EXPECT_EQ(window.height(), window.menuBar()->height() + 483);
  EXPECT_EQ(window.width(), 990);
  window.hide();
}

}  // namespace
}  // namespace quandel::testing
