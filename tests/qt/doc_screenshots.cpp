// Pictures of the window's comforts (Russian dialogs, copy, marks, help), for the README and for looking
// at each point under a virtual X server (scripts/doc_screenshots.sh runs it under Xvfb):
//   quandel_doc_screenshots CATALOGUE OUT_DIR
// It opens the window in a fresh temporary folder seeded with CATALOGUE and writes into OUT_DIR:
//   first-start.png      the start-up's warning over the shown window
//   selected-result.png  a result text selected with the mouse
//   stale-results.png    greyed results after an input changed
//   invalid-field.png    a red frame and its tooltip on an input that is no number
//   save-dialog.png      the Russian save dialog, starting in the documents folder
//   replace-question.png the question before an existing file is replaced
//   help.png             the help page
//   window.png           the whole window (at the scale factor of the run)
// Pictures of the screen include other windows (message boxes, tooltips, dialogs); there is no window
// manager under Xvfb, so no frames are drawn.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "res/resource_ids.h"
#include "tests/test_support.h"
#include "ui/qt/help_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/startup_messages.h"

namespace quandel::testing {
namespace {

QString outDir;
int failures = 0;

// Replaces a box's text by key presses, as a user types.
void TypeInto(QWidget* box, const QString& text) {
  auto* field = qobject_cast<QLineEdit*>(box);
  if (!field) return;
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Save(const QPixmap& picture, const char* name) {
  const QString path = outDir + QLatin1Char('/') + QString::fromLatin1(name);
  if (picture.isNull() || !picture.save(path, "PNG")) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    ++failures;
    return;
  }
  std::printf("%s\n", qPrintable(path));
  std::fflush(stdout);
}

// The screen within the bounding box of `widgets` (top-level windows), with a small margin.
QPixmap ScreenAround(std::initializer_list<const QWidget*> widgets) {
  QRect area;
  for (const QWidget* widget : widgets)
    if (widget && widget->isVisible()) area = area.united(widget->frameGeometry());
  area.adjust(-8, -8, 8, 8);
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Runs `act` on the first modal window that appears, once it has been drawn; with `wanted`, other
// modal windows (the calculation's warnings) are closed until one of that class appears.
void WhenModalAppears(std::function<void(QWidget*)> act, const char* wanted = nullptr) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, qApp, [poll, act, wanted] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (wanted && !modal->inherits(wanted)) {
      modal->close();
      return;
    }
    poll->stop();
    poll->deleteLater();
    QTest::qWait(300);  // drawn and settled
    act(modal);
  });
  poll->start(20);
}

int Run(const std::string& catalogue) {
  TempFolder folder;
  {
    std::ifstream in(catalogue, std::ios::binary);
    folder.Write(kCatalogueFileName, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // The documents folder the save dialog starts in, in a home folder of its own (the work folder, like
  // the data folder it stands for, is never offered).
  TempFolder homeFolder;
  const QString home = QString::fromStdString(homeFolder.path());
  QDir().mkpath(home + QStringLiteral("/Документы"));
  QDir().mkpath(home + QStringLiteral("/.config"));
  {
    std::ofstream dirs((home + QStringLiteral("/.config/user-dirs.dirs")).toStdString());
    dirs << "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n";
  }
  std::ofstream((home + QStringLiteral("/Документы/ETD 29 300кГц.sav")).toStdString()) << "x";
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());

  QuandelWindow window(folder.path(), nullptr, nullptr);
  window.move(40, 40);
  QtControls& c = window.controls();

  // The first start: the flux warning of the start-up calculation over the window.
  WhenModalAppears([&window](QWidget* box) {
    box->move(window.geometry().center() - QPoint(box->width() / 2, box->height() / 2));
    QTest::qWait(200);
    Save(ScreenAround({&window, box}), "first-start.png");
    box->close();
  });
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) ++failures;
  if (!QTest::qWaitFor([&window] { return !window.startupMessages().pending(); }, 10000)) ++failures;
  // Any further start-up box is closed as it comes.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    modal->close();
    QTest::qWait(100);
  }
  QTest::qWait(300);
  Save(window.grab(), "window.png");

  // A result selected with the mouse.
  auto* turns = qobject_cast<QLabel*>(c.Widget(IDC_IPK_LO));
  const QPoint onText(turns->width() - 5, turns->height() / 2);
  QTest::mouseDClick(turns, Qt::LeftButton, Qt::NoModifier, onText);
  QTest::qWait(200);
  Save(window.grab(), "selected-result.png");

  // Greyed results after an input changed.
  TypeInto(c.Widget(IDC_VOUT), QStringLiteral("24"));
  QTest::qWait(200);
  Save(window.grab(), "stale-results.png");

  // A red frame and the tooltip that says why.
  TypeInto(c.Widget(IDC_IOUT), QStringLiteral("6.8 А"));
  window.activateWindow();
  QTest::qWait(200);
  QWidget* iout = c.Widget(IDC_IOUT);
  QTest::mouseMove(iout, iout->rect().center());
  QHelpEvent help(QEvent::ToolTip, iout->rect().center(), iout->mapToGlobal(iout->rect().center()));
  QApplication::sendEvent(iout, &help);
  QTest::qWait(400);
  Save(ScreenAround({&window}), "invalid-field.png");
  QToolTip::hideText();
  TypeInto(c.Widget(IDC_IOUT), QStringLiteral("6.8"));

  // The save dialog in Russian, then the question before an existing file is replaced.
  WhenModalAppears([](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
      modal->close();
      return;
    }
    dialog->resize(760, 460);
    QTest::qWait(300);
    // Columns wide enough to read the type and the date.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
      list->header()->resizeSections(QHeaderView::ResizeToContents);
    QTest::qWait(100);
    Save(ScreenAround({dialog}), "save-dialog.png");
    WhenModalAppears([dialog](QWidget* question) {
      Save(ScreenAround({dialog, question}), "replace-question.png");
      if (auto* box = qobject_cast<QMessageBox*>(question)) box->button(QMessageBox::No)->click();
      QTimer::singleShot(100, dialog, [dialog] { dialog->reject(); });
    }, "QMessageBox");
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("ETD 29 300кГц"));
    for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
      if (dialog->findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
  }, "QFileDialog");
  QTest::mouseClick(c.Widget(IDC_SAVE), Qt::LeftButton);
  while (QWidget* modal = QApplication::activeModalWidget()) modal->close();

  // The help page, beside the window.
  window.ShowHelp();
  window.helpWindow()->move(window.frameGeometry().right() - 300, 80);
  if (!QTest::qWaitForWindowExposed(window.helpWindow())) ++failures;
  QTest::qWait(300);
  Save(window.helpWindow()->grab(), "help.png");
  window.helpWindow()->close();

  window.done(0);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quandel::testing

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CATALOGUE OUT_DIR\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  quandel::EnsureQuandelLook();
  quandel::testing::outDir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(quandel::testing::outDir);
  return quandel::testing::Run(argv[1]);
}
