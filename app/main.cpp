// Quandel: the application object. It notes the working folder, opens the main window modally and ends
// the program when the window has closed.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "app/no_display.h"
#include "platform/file_store.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"

namespace quandel {

constexpr int kScreenshotPollMs = 300;

// Prints the process's peak resident memory (VmHWM of /proc/self/status) to standard error.
void ReportPeakMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) std::fprintf(stderr, "peak-memory-kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
}

class CQuandelApp {
 public:
  CQuandelApp(int& argc, char** argv) : application_(argc, argv), workFolder_(CurrentFolder()) {}

  // Runs the main window until it ends; the program ends with it.
  int InitInstance() {
    EnsureQuandelLook();
    QuandelWindow window(workFolder_);
    // With QUANDEL_SCREENSHOT=path the window is pictured into that PNG file once it has opened (any
    // message box of the start-up is answered first), and the program ends without touching the
    // settings file.
    const QByteArray screenshot = qgetenv("QUANDEL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
      auto* poll = new QTimer(&window);
      poll->setInterval(kScreenshotPollMs);
      QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, screenshot] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &window) {
          modal->close();
          return;
        }
        if (!window.isVisible()) return;
        poll->stop();
        const bool saved = window.grab().save(QString::fromLocal8Bit(screenshot), "PNG");
        window.done(saved ? 0 : 1);
      });
      poll->start();
    }
    // With QUANDEL_EXIT_WHEN_SHOWN set the program reports its peak memory and ends as soon as the
    // window is on the screen: the start-up benchmark times it against a minimal Qt program.
    if (!qgetenv("QUANDEL_EXIT_WHEN_SHOWN").isEmpty()) {
      auto* poll = new QTimer(&window);
      poll->setInterval(0);
      QObject::connect(poll, &QTimer::timeout, &window, [&window, poll] {
        if (!window.isVisible()) return;
        poll->stop();
        ReportPeakMemory();
        window.done(0);
      });
      poll->start();
    }
    return window.exec() == 1 ? 1 : 0;
  }

 private:
  QApplication application_;
  std::string workFolder_;  // noted before anything could change the process's folder
};

}  // namespace quandel

int main(int argc, char** argv) {
  if (!quandel::DisplayIsSet()) {
    quandel::ExplainNoDisplay(/*setButFailed=*/false);
    return quandel::kNoDisplayExitStatus;
  }
  quandel::WatchForDisplayFailure();
  quandel::CQuandelApp app(argc, argv);
  quandel::StopWatchingForDisplayFailure();
  return app.InitInstance();
}
