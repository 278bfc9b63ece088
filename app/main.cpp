// Quandel: the application object. It notes the working folder, opens the main window modally and ends
// the program when the window has closed.
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QSessionManager>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/no_display.h"
#include "platform/file_store.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/termination_signals.h"
#include "ui/qt/wound_part_page.h"

namespace quandel {

constexpr int kScreenshotPollMs = 300;

// Prints the process's peak resident memory (VmHWM of /proc/self/status) to standard error.
void ReportPeakMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) std::fprintf(stderr, "peak-memory-kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
}

// Writes `image` as a PNG file at `path` (the file system's bytes) by the program's one atomic path.
bool SavePng(const QImage& image, const QByteArray& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  return DefaultFileStore().WriteFileAtomic(path.toStdString(),
                                            std::string_view(png.constData(), static_cast<size_t>(png.size())),
                                            nullptr);
}

// Opens the analysis window from its menu and pictures it: beside the main window (its plot showing) into
// `besidePath`, and alone with the worst case showing into `worstCasePath`; an empty path is skipped.
bool PictureAnalysis(QuandelWindow& window, const QByteArray& besidePath, const QByteArray& worstCasePath) {
  window.analysisMenu()->actions().front()->trigger();
  auto* analysis = window.findChild<AnalysisWindow*>();
  if (!analysis) return false;
  QApplication::processEvents();
  bool saved = true;
  if (!besidePath.isEmpty()) {
    constexpr int kGapPx = 12;
    const QImage main = window.grab().toImage(), side = analysis->grab().toImage();
    QImage both(main.width() + kGapPx + side.width(), std::max(main.height(), side.height()), QImage::Format_RGB32);
    both.fill(QColor(128, 128, 128));
    QPainter painter(&both);
    painter.drawImage(0, 0, main);
    painter.drawImage(main.width() + kGapPx, 0, side);
    painter.end();
    saved = SavePng(both, besidePath);
  }
  if (!worstCasePath.isEmpty()) {
    analysis->sections()->setCurrentIndex(1);
    QApplication::processEvents();
    saved = SavePng(analysis->grab().toImage(), worstCasePath) && saved;
  }
  return saved;
}

// Opens the analysis window and pictures its section "Изготовление и калибровка" into `path`, as a user
// would fill it: a controller limit of 40 A and 25 uH measured on 10 test turns.
bool PictureWoundPart(QuandelWindow& window, const QByteArray& path) {
  window.analysisMenu()->actions().front()->trigger();
  auto* analysis = window.findChild<AnalysisWindow*>();
  auto* page = analysis ? analysis->findChild<WoundPartPage*>() : nullptr;
  if (!page) return false;
  constexpr double kLimitA = 40, kTestInductanceUH = 25;
  constexpr int kTestTurns = 10;
  page->currentLimitBox()->setValue(kLimitA);
  page->measurementBox()->setCurrentIndex(WoundPartPage::kMeasuredInductance);
  page->testTurnsBox()->setValue(kTestTurns);
  page->inductanceBox()->setValue(kTestInductanceUH);
  analysis->sections()->setCurrentWidget(page);
  analysis->adjustSize();
  QApplication::processEvents();
  return SavePng(analysis->grab().toImage(), path);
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
    // settings file. QUANDEL_SCREENSHOT_ANALYSIS and QUANDEL_SCREENSHOT_WORST_CASE add pictures of the analysis
    // window (PictureAnalysis), QUANDEL_SCREENSHOT_WOUND_PART one of its section "Изготовление и калибровка".
    const QByteArray screenshot = qgetenv("QUANDEL_SCREENSHOT");
    const QByteArray analysisShot = qgetenv("QUANDEL_SCREENSHOT_ANALYSIS");
    const QByteArray worstCaseShot = qgetenv("QUANDEL_SCREENSHOT_WORST_CASE");
    const QByteArray woundPartShot = qgetenv("QUANDEL_SCREENSHOT_WOUND_PART");
    if (!screenshot.isEmpty()) {
      auto* poll = new QTimer(&window);
      poll->setInterval(kScreenshotPollMs);
      QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, screenshot, analysisShot, worstCaseShot,
                                                            woundPartShot] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &window) {
          modal->close();
          return;
        }
        if (!window.isVisible()) return;
        poll->stop();
        bool saved = SavePng(window.grab().toImage(), screenshot);
        if (!analysisShot.isEmpty() || !worstCaseShot.isEmpty())
          saved = PictureAnalysis(window, analysisShot, worstCaseShot) && saved;
        if (!woundPartShot.isEmpty()) saved = PictureWoundPart(window, woundPartShot) && saved;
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
    // Logging out, `kill` and Ctrl+C end the window as "Выход" does, and so does the end of the desktop
    // session: the last inputs are written to the settings file.
    TerminationSignals endingSignals([&window](int) { window.RequestEnd(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.RequestEnd(); }, Qt::DirectConnection);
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
