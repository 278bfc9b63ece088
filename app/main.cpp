// Quandel: the application object. It notes the working folder, opens the main window modally and ends
// the program when the window has closed.
#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include <string>

#include "app/no_display.h"
#include "platform/file_store.h"
#include "ui/qt/language_menu.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/termination_signals.h"

namespace quandel {

class CQuandelApp {
 public:
  CQuandelApp(int& argc, char** argv) : application_(argc, argv), workFolder_(CurrentFolder()) {}

  // Runs the main window until it ends; the program ends with it.
  int InitInstance() {
    ChooseWindowLanguage(DefaultFileStore(), workFolder_);
    EnsureQuandelLook();
    QuandelWindow window(workFolder_);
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
