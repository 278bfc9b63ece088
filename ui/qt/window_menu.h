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
// Qt::Window flag, so it closes with it and a modal main window does not block it) the first time.
QAction* AddWindowItem(QMenu* menu, const QString& text, const QWidget* mainWindow,
                       std::function<QWidget*()> create);

// Moves `window` beside `anchor`: to its right where the screen has room, else to its left, else as far
// right as the screen allows.
void PlaceBeside(QWidget* window, const QWidget* anchor);

}  // namespace quandel
