// The yardstick of the start-up benchmark: a Qt 6 program that shows one empty dialog. With
// QUANDEL_EXIT_WHEN_SHOWN set it reports its peak memory and ends once the dialog is on the screen,
// exactly as the Quandel window does in the same mode.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Minimal"));
  if (!qgetenv("QUANDEL_EXIT_WHEN_SHOWN").isEmpty()) {
    auto* poll = new QTimer(&dialog);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll] {
      if (!dialog.isVisible()) return;
      poll->stop();
      QFile status(QStringLiteral("/proc/self/status"));
      if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
          if (line.startsWith("VmHWM:"))
            std::fprintf(stderr, "peak-memory-kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
      dialog.done(0);
    });
    poll->start();
  }
  return dialog.exec();
}
