// The yardstick of the start-up benchmark: a Qt 6 program that shows one empty dialog, reports its peak
// memory and ends once the dialog is on the screen, exactly as quandel_startup does with the Quandel
// window.
#include <QApplication>
#include <QDialog>

#include "bench/exit_when_shown.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Minimal"));
  quandel::ExitWhenShown(dialog);
  return dialog.exec();
}
