// The real dialogs behind the window's questions: message boxes, the save and open dialogs and the
// About box, each answered by a timer the way a person would answer it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "tests/qt/qt_harness.h"
#include "tests/test_support.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_prompts.h"

namespace quandel::testing {
namespace {

// Runs `act` once on the first modal window that appears, from inside that window's event loop.
void WhenModalAppears(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start(10);
}

// Goes to the folder of `path`, types its file name into the dialog's file name field and presses the
// Save or Open button. Anything amiss fails the test and cancels the dialog, so that the test goes on.
void ChooseFile(QFileDialog* dialog, const QString& path) {
  const QFileInfo file(path);
  dialog->setDirectory(file.absolutePath());
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  QAbstractButton* accept = nullptr;
  if (buttons)
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = button;
  if (!name || !accept) {
    ADD_FAILURE() << "no file name field or no accept button";
    dialog->reject();
    return;
  }
  TypeInto(name, file.fileName());
  if (!accept->isEnabled()) {
    ADD_FAILURE() << "the accept button is disabled for " << path.toStdString();
    dialog->reject();
    return;
  }
  accept->click();
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the dialog did not take " << path.toStdString();
    dialog->reject();
  }
}

FileDialogRequest SaveRequest() {
  FileDialogRequest request;
  request.title = W("Сохранить как . . .");
  request.filters.emplace_back(W("Файлы расчёта *.sav"), "*.sav");
  request.initialName = W("E 42x21x15 N27 100кГц, 10.8В, 19Вх6.8А");
  request.defaultExtension = "sav";
  return request;
}

TEST(QtPrompts, MessageBoxesShowTheTextAndReturnTheAnswer) {
  enum class Act { kOk, kCancel, kEscape, kCloseBox };
  const struct {
    const char* name;
    MessageButtons buttons;
    Act act;
    MessageAnswer expected;
  } cases[] = {
      {"OK box answered", MessageButtons::Ok, Act::kOk, MessageAnswer::Ok},
      {"OK box escaped", MessageButtons::Ok, Act::kEscape, MessageAnswer::Ok},
      {"question, OK", MessageButtons::OkCancel, Act::kOk, MessageAnswer::Ok},
      {"question, Cancel", MessageButtons::OkCancel, Act::kCancel, MessageAnswer::Cancel},
      {"question escaped", MessageButtons::OkCancel, Act::kEscape, MessageAnswer::Cancel},
      {"question closed", MessageButtons::OkCancel, Act::kCloseBox, MessageAnswer::Cancel},
  };
  QWidget owner;
  QtPrompts prompts(&owner);
  const std::string text = W("Амплитуда <b>индукции</b> & зазор\nВторая строка");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString title, shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    WhenModalAppears([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      title = box->windowTitle();
      shown = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      switch (c.act) {
        case Act::kOk: box->button(QMessageBox::Ok)->click(); break;
        case Act::kCancel: box->button(QMessageBox::Cancel)->click(); break;
        case Act::kEscape: QTest::keyClick(box, Qt::Key_Escape); break;
        case Act::kCloseBox: box->close(); break;
      }
    });
    EXPECT_EQ(prompts.ShowMessage(text, W("Внимание! Ошибка!"), c.buttons), c.expected);
    EXPECT_EQ(title, QStringLiteral("Внимание! Ошибка!"));
    EXPECT_EQ(shown, QStringLiteral("Амплитуда <b>индукции</b> & зазор\nВторая строка"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, c.buttons == MessageButtons::Ok ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                                        : (QMessageBox::Ok | QMessageBox::Cancel));
  }
}

TEST(QtPrompts, TheSaveDialogProposesTheName) {
  TempFolder folder;
  QWidget owner;
  QtPrompts prompts(&owner);
  const struct {
    const char* name;
    QString choose;  // empty: cancel
    bool chosen;
    std::string path;
  } cases[] = {
      {"a new file", QString::fromStdString(folder.File("new.sav")), true, folder.File("new.sav")},
      {"a Cyrillic name", QString::fromStdString(folder.path()) + QStringLiteral("/расчёт.sav"), true,
       folder.path() + "/расчёт.sav"},  // the file system's bytes: UTF-8
      {"cancelled", QString(), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString title, proposed, suffix;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool ownDialog = false;
    WhenModalAppears([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) {
        modal->close();
        return;
      }
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      suffix = dialog->defaultSuffix();
      mode = dialog->acceptMode();
      ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
      proposed = dialog->selectedFiles().value(0);
      if (c.choose.isEmpty()) {
        dialog->reject();
        return;
      }
      ChooseFile(dialog, c.choose);
    });
    std::string path = "untouched";
    EXPECT_EQ(prompts.AskSavePath(SaveRequest(), path), c.chosen);
    EXPECT_EQ(path, c.chosen ? c.path : "untouched");
    EXPECT_EQ(title, QStringLiteral("Сохранить как . . ."));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Файлы расчёта *.sav (*.sav)")});
    EXPECT_EQ(suffix, QStringLiteral("sav"));
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_TRUE(ownDialog);  // Qt's own dialog, never a desktop's
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/E 42x21x15 N27 100кГц, 10.8В, 19Вх6.8А"))) << proposed.toStdString();
  }
  EXPECT_FALSE(folder.Exists("new.sav"));  // choosing a path writes nothing by itself
}

// Replacing a file silently loses a design: the save dialog asks first, about the name the design is
// saved under, and "No" (the default) leaves the user in the dialog to choose again.
TEST(QtPrompts, TheSaveDialogAsksBeforeReplacingAFile) {
  FileDialogRequest report = SaveRequest();  // as the report's "Файл" -> "Отчёт..." asks
  report.title = W("Сохранить отчёт");
  report.filters = {{W("Документ PDF"), "*.pdf"}, {W("Страница HTML"), "*.html"}};
  report.defaultExtension = "pdf";
  const struct {
    const char* name;
    const char* existing;  // a file in the folder beforehand ("" for none)
    QString typed;
    QMessageBox::StandardButton answer;  // NoButton: no question expected
    QString askedAbout;                  // the file name the question names
    bool chosen;
    QString path;                        // relative to the folder
    const FileDialogRequest* request = nullptr;  // the design's save request when not given
  } cases[] = {
      {"an existing file, replaced", "taken.sav", QStringLiteral("taken.sav"), QMessageBox::Yes,
       QStringLiteral("taken.sav"), true, QStringLiteral("taken.sav")},
      {"an existing file, kept", "taken.sav", QStringLiteral("taken.sav"), QMessageBox::No,
       QStringLiteral("taken.sav"), false, QString()},
      // Qt adds the default suffix to a name without a point.
      {"the name without its suffix", "taken.sav", QStringLiteral("taken"), QMessageBox::Yes,
       QStringLiteral("taken.sav"), true, QStringLiteral("taken.sav")},
      // A proposed name holds points, so Qt adds nothing; the window saves it with ".sav" added, and that
      // is the file the question is about.
      {"a name with points", "E 10.8В, 19В.sav", QStringLiteral("E 10.8В, 19В"), QMessageBox::Yes,
       QStringLiteral("E 10.8В, 19В.sav"), true, QStringLiteral("E 10.8В, 19В")},
      {"a name with points, kept", "E 10.8В, 19В.sav", QStringLiteral("E 10.8В, 19В"), QMessageBox::No,
       QStringLiteral("E 10.8В, 19В.sav"), false, QString()},
      {"letter case of the suffix", "upper.SAV", QStringLiteral("upper.SAV"), QMessageBox::Yes,
       QStringLiteral("upper.SAV"), true, QStringLiteral("upper.SAV")},
      {"a new name", "taken.sav", QStringLiteral("fresh.sav"), QMessageBox::NoButton, QString(), true,
       QStringLiteral("fresh.sav")},
      {"a name whose saved form is new", "E 10.8В", QStringLiteral("E 10.8В"), QMessageBox::NoButton, QString(),
       true, QStringLiteral("E 10.8В")},
      // The report keeps ".html" and adds ".pdf" to any other name.
      {"a report as HTML", "r 10.8В.html", QStringLiteral("r 10.8В.html"), QMessageBox::Yes,
       QStringLiteral("r 10.8В.html"), true, QStringLiteral("r 10.8В.html"), &report},
      {"a report as PDF", "r 10.8В.pdf", QStringLiteral("r 10.8В"), QMessageBox::Yes, QStringLiteral("r 10.8В.pdf"),
       true, QStringLiteral("r 10.8В"), &report},
      {"a report beside a design", "r 10.8В.sav", QStringLiteral("r 10.8В"), QMessageBox::NoButton, QString(), true,
       QStringLiteral("r 10.8В"), &report},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (*c.existing) folder.Write(c.existing, "old");
    const QString base = QString::fromStdString(folder.path());
    QWidget owner;
    QtPrompts prompts(&owner);
    QStringList questions;
    QString questionTitle;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool stayedOpen = false;
    WhenModalAppears([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) {
        modal->close();
        return;
      }
      dialog->setDirectory(base);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      ASSERT_TRUE(name && buttons);
      TypeInto(name, c.typed);
      // The question is modal inside the dialog's own accept: it is answered from a timer.
      auto* answerer = new QTimer(dialog);
      QObject::connect(answerer, &QTimer::timeout, dialog, [&, answerer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        answerer->stop();
        questions.push_back(box->text());
        questionTitle = box->windowTitle();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(c.answer == QMessageBox::NoButton ? QMessageBox::No : c.answer)->click();
      });
      answerer->start(10);
      for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
      stayedOpen = dialog->isVisible();
      if (stayedOpen) dialog->reject();
    });
    std::string path;
    const FileDialogRequest request = c.request ? *c.request : SaveRequest();
    EXPECT_EQ(prompts.AskSavePath(request, path), c.chosen);
    if (c.chosen) {
      EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(path)), base + QLatin1Char('/') + c.path);
    }
    EXPECT_EQ(stayedOpen, !c.chosen);
    if (c.answer == QMessageBox::NoButton) {
      EXPECT_TRUE(questions.isEmpty()) << questions.value(0).toStdString();
    } else {
      EXPECT_EQ(questions, QStringList{QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(c.askedAbout)});
      EXPECT_EQ(questionTitle, FromCp1251(request.title));
      EXPECT_EQ(defaultButton, QMessageBox::No);
    }
    if (*c.existing) {
      EXPECT_EQ(folder.Read(c.existing), "old");  // the dialog itself writes nothing
    }
  }
}

// Whatever the system's locale, the dialogs speak Russian (Qt's own translations), and a ".sav" file is
// named by the dialog's own filter text, not by the system's MIME database (an SPSS file there).
TEST(QtPrompts, TheFileDialogsSpeakRussianAndNameTheirOwnType) {
  TempFolder folder;
  folder.Write("design.sav", "x");
  QWidget owner;
  QtPrompts prompts(&owner);
  FileDialogRequest request = SaveRequest();
  request.filters.emplace_back("*.*", "*.*");
  QString nameLabel, typeLabel, folderLabel, shownFilter, savType;
  QStringList buttonTexts;
  WhenModalAppears([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
      modal->close();
      return;
    }
    dialog->setDirectory(QString::fromStdString(folder.path()));
    auto label = [dialog](const char* name) {
      auto* found = dialog->findChild<QLabel*>(QString::fromLatin1(name));
      return found ? found->text().remove(QLatin1Char('&')) : QString();
    };
    nameLabel = label("fileNameLabel");
    typeLabel = label("fileTypeLabel");
    folderLabel = label("lookInLabel");
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) shownFilter = types->currentText();
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
      for (QAbstractButton* button : buttons->buttons()) buttonTexts.push_back(button->text().remove(QLatin1Char('&')));
    // The type column of the file list (filled in by the model's own thread).
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (model) {
      const QModelIndex file = model->index(QString::fromStdString(folder.File("design.sav")), 2);
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            savType = model->data(file).toString();
            return !savType.isEmpty();
          },
          5000));
    }
    dialog->reject();
  });
  std::string path;
  EXPECT_FALSE(prompts.AskSavePath(request, path));
  EXPECT_EQ(nameLabel, QStringLiteral("Имя файла:"));
  EXPECT_EQ(typeLabel, QStringLiteral("Типы файлов:"));
  EXPECT_EQ(folderLabel, QStringLiteral("Перейти к:"));
  EXPECT_TRUE(buttonTexts.contains(QStringLiteral("Сохранить"))) << buttonTexts.join(',').toStdString();
  EXPECT_TRUE(buttonTexts.contains(QStringLiteral("Отмена"))) << buttonTexts.join(',').toStdString();
  EXPECT_EQ(shownFilter, QStringLiteral("Файлы расчёта *.sav"));  // the description as it is written
  EXPECT_EQ(savType, QStringLiteral("Файлы расчёта"));
}

// The dialogs start in the documents folder, else home; later in the folder last used; never in the
// program's own folder, where the process itself works.
TEST(QtPrompts, TheFileDialogsStartInTheUsersFolders) {
  TempFolder home;
  const std::string documents = home.File("Документы");
  const std::string data = home.File(".local/share/quandel");
  const std::string other = home.File("designs");
  ASSERT_EQ(std::system(("mkdir -p '" + data + "' '" + other + "'").c_str()), 0);
  const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.File(".config")));
  ASSERT_EQ(std::system(("mkdir -p '" + home.File(".config") + "'").c_str()), 0);
  home.Write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");

  QWidget owner;
  QtPrompts prompts(&owner);
  prompts.SetDataFolder(data);
  // No documents folder yet: home.
  EXPECT_EQ(prompts.NextStartFolder(), QString::fromStdString(home.path()));
  ASSERT_EQ(std::system(("mkdir -p '" + documents + "'").c_str()), 0);
  EXPECT_EQ(prompts.NextStartFolder(), QString::fromStdString(documents));

  // A file chosen in the data folder is not remembered as a place to start.
  QString startedIn;
  auto choose = [&](const std::string& path) {
    WhenModalAppears([&, path](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) {
        modal->close();
        return;
      }
      startedIn = dialog->directory().absolutePath();
      ChooseFile(dialog, QString::fromStdString(path));
    });
    std::string chosen;
    EXPECT_TRUE(prompts.AskSavePath(SaveRequest(), chosen));
    EXPECT_EQ(chosen, path);
  };
  choose(data + "/in-data.sav");
  EXPECT_EQ(startedIn, QString::fromStdString(documents));
  EXPECT_EQ(prompts.NextStartFolder(), QString::fromStdString(documents));
  choose(other + "/there.sav");
  EXPECT_EQ(startedIn, QString::fromStdString(documents));
  EXPECT_EQ(prompts.NextStartFolder(), QString::fromStdString(other));
  choose(documents + "/here.sav");
  EXPECT_EQ(startedIn, QString::fromStdString(other));

  qputenv("HOME", savedHome);
  if (savedConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

TEST(QtPrompts, TheOpenDialogWantsAnExistingFile) {
  TempFolder folder;
  folder.Write("design.sav", "x");
  QWidget owner;
  QtPrompts prompts(&owner);
  FileDialogRequest request = SaveRequest();
  request.title = W("Открыть файл сохранённого расчета");
  request.filters.emplace_back("*.*", "*.*");
  request.initialName.clear();
  request.mustExist = true;
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
  QStringList filters;
  QString title;
  WhenModalAppears([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
        modal->close();
        return;
      }
    fileMode = dialog->fileMode();
    filters = dialog->nameFilters();
    title = dialog->windowTitle();
    ChooseFile(dialog, QString::fromStdString(folder.File("design.sav")));
  });
  std::string path;
  EXPECT_TRUE(prompts.AskOpenPath(request, path));
  EXPECT_EQ(path, folder.File("design.sav"));
  EXPECT_EQ(fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(title, QStringLiteral("Открыть файл сохранённого расчета"));
  // "*.*" stands for every file, with or without a point in its name.
  EXPECT_EQ(filters, (QStringList{QStringLiteral("Файлы расчёта *.sav (*.sav)"), QStringLiteral("*.* (*)")}));
}

TEST(QtPrompts, TheAboutBoxIsDialog100) {
  QWidget owner;
  QtPrompts prompts(&owner);
  QString title;
  QStringList texts;
  bool iconShown = false;
  QPushButton* ok = nullptr;
  bool okIsDefault = false;
  WhenModalAppears([&](QWidget* modal) {
    title = modal->windowTitle();
    for (QLabel* label : modal->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) iconShown = true;
      if (!label->text().isEmpty()) {
        texts.push_back(label->text());
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << label->text().toStdString();
      }
    }
    for (QPushButton* button : modal->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK")) ok = button;
    if (!ok) {
        modal->close();
        return;
      }
    okIsDefault = ok->isDefault();
    ClickOn(ok);  // closes the box
  });
  prompts.ShowAbout();
  EXPECT_EQ(title, QStringLiteral("О програме"));
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Quandel - Расчет дросселя бустера / чоппера"),
                                QStringLiteral("Версия 3.2.0.0"), QStringLiteral("10 июля 2011 г.")}));
  EXPECT_TRUE(iconShown);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(okIsDefault);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // it closed
}

}  // namespace
}  // namespace quandel::testing
