// Pictures of the windows for the README, and the check that they open on a virtual X server
// (scripts/screenshot.sh runs it under Xvfb in a fresh folder that holds a catalogue):
//   quandel_screenshots window OUT_DIR    the main window as the program opens it (any message box of the
//                                         start-up is answered first) into screenshot.png; the analysis
//                                         window beside it (analysis-window.png), alone with the worst case
//                                         showing (analysis-worst-case.png) and its section "Изготовление и
//                                         калибровка" as a user would fill it (analysis-wound-part.png)
//   quandel_screenshots adviser OUT_DIR   the adviser's window for the default design, its first row
//                                         selected (adviser.png)
//   quandel_screenshots laptop OUT_DIR    the whole screen (run it on a 1366 x 768 one): the "Файл" menu open
//                                         over a design saved and then changed (laptop-file-menu.png), the
//                                         analysis window fitted to the screen (laptop-analysis.png) and
//                                         the analysis as a panel of the main window (laptop-docked.png)
// A third argument "en" takes the pictures in English, each name ending in "-en" (screenshot-en.png, ...);
// "ru" or none in Russian.
// The window ends without writing the settings file. Exit status 0 when every picture was written.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/file_store.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "ui/qt/file_menu.h"
#include "ui/qt/report_menu.h"
#include "texts/front_texts.h"
#include "texts/language.h"
#include "texts/window_texts.h"
#include "ui/qt/adviser_table.h"
#include "ui/qt/adviser_window.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/wound_part_page.h"

namespace quandel {
namespace {

constexpr int kPollMs = 300;

// A picture's file: "NAME.png", or "NAME-en.png" in English.
QString OutPath(const QString& dir, const char* name) {
  const QString suffix = texts::CurrentLanguage() == texts::Language::kEnglish ? QStringLiteral("-en") : QString();
  return dir + QLatin1Char('/') + QString::fromLatin1(name) + suffix + QStringLiteral(".png");
}

// Opens the analysis window from its menu and pictures it: beside the main window (its plot showing) into
// `besidePath`, and alone with the worst case showing into `worstCasePath`.
bool PictureAnalysis(QuandelWindow& window, const QString& besidePath, const QString& worstCasePath) {
  window.analysisMenu()->actions().front()->trigger();
  auto* analysis = window.findChild<AnalysisWindow*>();
  if (!analysis) return false;
  QApplication::processEvents();
  constexpr int kGapPx = 12;
  const QImage main = window.grab().toImage(), side = analysis->grab().toImage();
  QImage both(main.width() + kGapPx + side.width(), std::max(main.height(), side.height()),
              QImage::Format_RGB32);
  both.fill(QColor(128, 128, 128));
  QPainter painter(&both);
  painter.drawImage(0, 0, main);
  painter.drawImage(main.width() + kGapPx, 0, side);
  painter.end();
  bool saved = both.save(besidePath, "PNG");
  for (int i = 0; i < analysis->sections()->count(); ++i)
    if (analysis->sections()->tabText(i) == QString::fromUtf8(texts::Text(texts::WindowText::kWorstTab)))
      analysis->sections()->setCurrentIndex(i);
  QApplication::processEvents();
  return analysis->grab().save(worstCasePath, "PNG") && saved;
}

// Opens the analysis window and pictures its section "Изготовление и калибровка" into `path`, as a user
// would fill it: a controller limit of 40 A and 25 uH measured on 10 test turns.
bool PictureWoundPart(QuandelWindow& window, const QString& path) {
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
  return analysis->grab().save(path, "PNG");
}

// The main window with real message boxes, as the program runs it; the pictures once it has opened.
int PictureWindows(const QString& outDir) {
  QuandelWindow window(CurrentFolder());
  // Message boxes are closed as a user would close them, also one that opens while a picture is being
  // taken (the start-up notes wait until the window is on screen, which a slow build may reach only then).
  auto* closer = new QTimer(&window);
  closer->setInterval(kPollMs);
  QObject::connect(closer, &QTimer::timeout, &window, [&window] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window) modal->close();
  });
  closer->start();
  auto* poll = new QTimer(&window);
  poll->setInterval(kPollMs);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, outDir] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window) return;
    if (!window.isVisible()) return;
    poll->stop();
    bool saved = window.grab().save(OutPath(outDir, "screenshot"), "PNG");
    saved = PictureAnalysis(window, OutPath(outDir, "analysis-window"),
                            OutPath(outDir, "analysis-worst-case")) &&
            saved;
    saved = PictureWoundPart(window, OutPath(outDir, "analysis-wound-part")) && saved;
    window.done(saved ? 0 : 1);
  });
  poll->start();
  return window.exec() == 0 ? 0 : 1;
}

// "Анализ" -> "Подбор сердечника..." on the main window; the adviser's window once its ranking is on the
// table with its first row selected.
int PictureAdviser(const QString& outDir) {
  ScriptedPrompts prompts;  // start-up notes are answered, not shown
  QuandelWindow window(QDir::currentPath().toStdString(), &prompts);
  window.show();
  QAction* open = nullptr;
  for (QAction* entry : window.menuBar()->actions())
    if (entry->menu() != nullptr)
      for (QAction* action : entry->menu()->actions())
        if (action->text() == QString::fromUtf8(texts::Text(texts::FrontText::kMenuAdviser))) open = action;
  if (open == nullptr) {
    std::fprintf(stderr, "no menu command for the adviser\n");
    return 1;
  }
  open->trigger();
  auto* adviser = window.findChild<AdviserWindow*>();
  if (adviser == nullptr) return 1;
  int status = 1;
  QObject::connect(adviser, &AdviserWindow::rankingShown, adviser, [&] {
    // Let the table lay itself out, then picture it.
    QTimer::singleShot(kPollMs, adviser, [&] {
      adviser->view()->selectRow(0);
      QApplication::processEvents();
      status = adviser->grab().save(OutPath(outDir, "adviser"), "PNG") ? 0 : 1;
      QApplication::quit();
    });
  });
  constexpr int kGiveUpMs = 60000;
  QTimer::singleShot(kGiveUpMs, qApp, [] { QApplication::exit(1); });
  QApplication::exec();
  return status;
}

// Lets the windows settle, then saves the whole screen into `path`. The virtual X server has no window
// manager, so no title bar: with `caption`, the main window's title is drawn above it as a desktop's title
// bar would show it (not where another window stands over it).
bool PictureScreen(const QWidget& window, const QString& path, bool caption) {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QScreen* screen = window.screen();
  if (!screen) return false;
  QImage shot = screen->grabWindow(0).toImage();
  constexpr int kTitleBarPx = 24;
  const QRect inner = window.geometry();
  if (caption && inner.top() >= kTitleBarPx) {
    QPainter painter(&shot);
    const QRect bar(inner.left(), inner.top() - kTitleBarPx, inner.width(), kTitleBarPx);
    painter.fillRect(bar, QColor(58, 74, 102));
    painter.setPen(Qt::white);
    painter.drawText(bar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
  }
  return shot.save(path, "PNG");
}

// The main window on a laptop's screen: a design saved, then changed (its name and "*" in the title), the
// "Файл" menu open; the analysis window over the main window (there is no room beside it); the analysis
// as a panel beside the controls.
int PictureLaptop(const QString& outDir) {
  ScriptedPrompts prompts;  // start-up notes are answered, not shown; the save dialog is answered too
  QuandelWindow window(CurrentFolder(), &prompts);
  window.show();
  int status = 1;
  QTimer::singleShot(kPollMs, &window, [&] {
    prompts.savePaths.push_back(JoinPath(CurrentFolder(), "EI28 boost 19V.sav"));
    window.fileMenu()->saveAction()->trigger();
    if (auto* vout = qobject_cast<QLineEdit*>(window.controls().Widget(IDC_VOUT))) {
      vout->setText(QStringLiteral("24"));
      emit vout->textEdited(vout->text());
    }
    QApplication::processEvents();
    window.menuBar()->setActiveAction(window.menuBar()->actions().front());
    bool saved = PictureScreen(window, OutPath(outDir, "laptop-file-menu"), true);
    window.reportMenu()->menu()->hide();
    window.analysisMenu()->actions().front()->trigger();
    saved = PictureScreen(window, OutPath(outDir, "laptop-analysis"), false) && saved;
    window.dockAction()->setChecked(true);
    saved = PictureScreen(window, OutPath(outDir, "laptop-docked"), true) && saved;
    status = saved ? 0 : 1;
    window.done(status);
  });
  window.exec();
  return status;
}

}  // namespace
}  // namespace quandel

int main(int argc, char** argv) {
  const bool window = (argc == 3 || argc == 4) && std::strcmp(argv[1], "window") == 0;
  const bool adviser = (argc == 3 || argc == 4) && std::strcmp(argv[1], "adviser") == 0;
  const bool laptop = (argc == 3 || argc == 4) && std::strcmp(argv[1], "laptop") == 0;
  const std::optional<quandel::texts::Language> language =
      quandel::texts::LanguageOfCode(argc == 4 ? argv[3] : "ru");
  if ((!window && !adviser && !laptop) || !language) {
    std::fprintf(stderr, "usage: %s window|adviser|laptop OUT_DIR [ru|en]\n", argv[0]);
    return 2;
  }
  quandel::texts::SetLanguage(*language);
  QApplication application(argc, argv);
  quandel::EnsureQuandelLook();
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  if (laptop) return quandel::PictureLaptop(outDir);
  return window ? quandel::PictureWindows(outDir) : quandel::PictureAdviser(outDir);
}
