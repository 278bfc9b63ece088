// The start-up benchmark's end point (bench/startup_compare.sh): once `dialog` is on the screen the
// process's peak resident memory (VmHWM of /proc/self/status) goes to standard error as
// "peak-memory-kb N" and the dialog ends.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace quandel {

inline void ExitWhenShown(QDialog& dialog) {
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

}  // namespace quandel
