// The help page: a short Russian page compiled into the program (res/help/help_ru.html), shown in a
// window of its own beside the main window (not modal, so the user can read and type at once). F1 and
// "Справка" -> "Справка по Quandel" open it.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace quandel {

class HelpWindow final : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }

  // The page's resource.
  static const char* const kPage;

 private:
  QTextBrowser* browser_;
};

}  // namespace quandel
