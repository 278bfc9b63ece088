// The start-up benchmark's subject: the Quandel window opened as the program opens it (the working
// folder's catalogue and settings), ending with its peak memory once it is on the screen.
#include <QApplication>

#include <string>

#include "bench/exit_when_shown.h"
#include "platform/file_store.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::string workFolder = quandel::CurrentFolder();
  quandel::EnsureQuandelLook();
  quandel::QuandelWindow window(workFolder);
  quandel::ExitWhenShown(window);
  return window.exec() == 1 ? 1 : 0;
}
