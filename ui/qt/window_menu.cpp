#include "ui/qt/window_menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/qt/window_fit.h"

namespace quandel {

namespace {

constexpr int kGapPx = 8;

}  // namespace

QAction* AddWindowItem(QMenu* menu, const QString& text, const QWidget* mainWindow,
                       std::function<QWidget*()> create, std::function<bool(QWidget*)> restore) {
  QAction* action = menu->addAction(text);
  auto window = std::make_shared<QPointer<QWidget>>();
  QObject::connect(action, &QAction::triggered, action,
                   [window, mainWindow, create = std::move(create), restore = std::move(restore)] {
    if (!*window) {
      *window = create();
      if (!*window) return;
      if (!restore || !restore(*window)) {
        // Its preferred size, not Qt's two thirds of the screen, but never more than the screen holds.
        (*window)->resize((*window)->sizeHint().expandedTo((*window)->minimumSizeHint()));
        FitIntoScreen(*window);
        PlaceBeside(*window, mainWindow);
      }
    }
    QWidget* shown = *window;
    if (shown->isMinimized()) shown->showNormal();
    shown->show();
    shown->raise();
    shown->activateWindow();
  });
  return action;
}

void PlaceBeside(QWidget* window, const QWidget* anchor) {
  if (!window || !anchor) return;
  const QRect main = anchor->frameGeometry();
  const QSize size = window->size() + FrameAllowance(window);
  const QScreen* screen = anchor->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(main.topLeft(), main.size() + size);
  int x = main.right() + 1 + kGapPx;
  if (x + size.width() - 1 > room.right()) {
    x = main.left() - kGapPx - size.width();
    if (x < room.left()) x = std::max(room.left(), std::min(main.left(), room.right() + 1 - size.width()));
  }
  const int y = std::max(room.top(), std::min(main.top(), room.bottom() + 1 - size.height()));
  window->move(x, y);
}

}  // namespace quandel
