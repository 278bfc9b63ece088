// Pictures the adviser's window: the main window opens in the current folder (which holds a catalogue),
// "Анализ" -> "Подбор сердечника..." is chosen, and once the ranking is on the table with its first row
// selected, the adviser's window is written to the PNG file named on the command line.
//   quandel_adviser_screenshot OUT.png
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>

#include <cstdio>

#include "platform/scripted_prompts.h"
#include "ui/qt/adviser_table.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  quandel::EnsureQuandelLook();
  const QString out = QString::fromLocal8Bit(argv[1]);
  quandel::ScriptedPrompts prompts;  // start-up notes are answered, not shown
  quandel::QuandelWindow window(QDir::currentPath().toStdString(), &prompts);
  window.show();

  QAction* open = nullptr;
  for (QAction* entry : window.menuBar()->actions())
    if (entry->menu() != nullptr)
      for (QAction* action : entry->menu()->actions())
        if (action->text() == QStringLiteral("Подбор сердечника...")) open = action;
  if (open == nullptr) {
    std::fprintf(stderr, "no menu command for the adviser\n");
    return 1;
  }
  open->trigger();
  auto* adviser = window.findChild<quandel::AdviserWindow*>();
  if (adviser == nullptr) return 1;
  int status = 1;
  QObject::connect(adviser, &quandel::AdviserWindow::rankingShown, adviser, [&] {
    // Let the table lay itself out, then picture it.
    QTimer::singleShot(300, adviser, [&] {
      adviser->view()->selectRow(0);
      QApplication::processEvents();
      status = adviser->grab().save(out, "PNG") ? 0 : 1;
      QApplication::quit();
    });
  });
  QTimer::singleShot(60000, &application, [] { QApplication::exit(1); });
  application.exec();
  return status;
}
