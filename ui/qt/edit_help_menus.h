// Two of the menus the main window grows beside its "О программе..." command: "Правка" with
// "Копировать результаты" (Ctrl+Shift+C), first on the bar, and "Справка" with "Справка по Quandel" (F1),
// just before "О программе...", which stays last. The commands themselves belong to the window; the
// shortcuts work wherever the focus is in it.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace quandel {

class QtControls;

struct WindowMenus {
  QMenu* edit = nullptr;
  QAction* copyResults = nullptr;
  QAction* help = nullptr;
};

// Puts "Правка" in front of the first item of `bar` and "Справка" in front of its last, and gives
// `window` their shortcuts.
// The help menu's entry in `bar`; nullptr when it has none.
QAction* HelpMenuAction(QMenuBar* bar);

WindowMenus AddWindowMenus(QMenuBar* bar, QWidget* window, std::function<void()> copyResults,
                           std::function<void()> showHelp);

// Every input and result as the clipboard takes it (ui/dialog/result_copy.h).
QString ResultsClipboardText(const QtControls& controls);

}  // namespace quandel
