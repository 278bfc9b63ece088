// Menu items that open a window of their own beside the main window (the analysis, the adviser, ...): the
// first choice creates the window, every later one shows it again and brings it to the front.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quandel {

// Adds the item `text` to `menu`; `create` makes the window (a child of the main window with the
// Qt::Window flag, so it closes with it and a modal main window does not block it) the first time. A new
// window takes the place `restore` gives it (when given and it returns true), else its preferred size within
// the screen, beside the main window.
QAction* AddWindowItem(QMenu* menu, const QString& text, const QWidget* mainWindow,
                       std::function<QWidget*()> create, std::function<bool(QWidget*)> restore = nullptr);

// Moves `window` beside `anchor`: to its right where the screen has room, else to its left, else over the
// anchor (its left edges together, as far as the screen allows).
void PlaceBeside(QWidget* window, const QWidget* anchor);

}  // namespace quandel
