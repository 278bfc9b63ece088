// Quandel: the application object. It notes the working folder, opens the main window modally and ends
// the program when the window has closed.
#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <string>

#include "platform/file_store.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_look.h"

namespace quandel {

class CQuandelApp {
 public:
  CQuandelApp(int& argc, char** argv) : application_(argc, argv), workFolder_(CurrentFolder()) {}

  // Runs the main window until it ends; the program ends with it.
  int InitInstance() {
    EnsureQuandelLook();
    QuandelWindow window(workFolder_);
    // With QUANDEL_SCREENSHOT=path the window is pictured into that PNG file once it has opened, and
    // the program ends without touching the settings file.
    const QByteArray screenshot = qgetenv("QUANDEL_SCREENSHOT");
    if (!screenshot.isEmpty()) {
      QTimer::singleShot(500, &window, [&window, screenshot] {
        const bool saved = window.grab().save(QString::fromLocal8Bit(screenshot), "PNG");
        window.done(saved ? 0 : 1);
      });
    }
    return window.exec() == 1 ? 1 : 0;
  }

 private:
  QApplication application_;
  std::string workFolder_;  // noted before anything could change the process's folder
};

}  // namespace quandel

int main(int argc, char** argv) {
  quandel::CQuandelApp app(argc, argv);
  return app.InitInstance();
}
