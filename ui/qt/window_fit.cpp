#include "ui/qt/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "files/window_settings.h"
#include "platform/file_store.h"

namespace quandel {

namespace {

// A desktop's usual frame where the window's own is not known yet: borders and a title bar.
constexpr int kTypicalFrameWidthPx = 8;
constexpr int kTypicalFrameHeightPx = 36;
// At least this much of a remembered window must lie on a screen for its place to be used.
constexpr int kLeastVisiblePx = 48;

class PlaceKeeper final : public QObject {
 public:
  PlaceKeeper(QWidget* window, std::string name, FileStore& files, std::string workFolder)
      : QObject(window), window_(window), name_(std::move(name)), files_(files), workFolder_(std::move(workFolder)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || !window_->isWindow()) return false;
    if (event->type() == QEvent::Show) {
      // Once the program has placed it (a dialog centres itself, a window is fitted to the screen).
      shown_ = Place();
      QTimer::singleShot(0, this, [this] { shown_ = Place(); });
    } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && !window_->isMinimized()) {
      Write();
    }
    return false;
  }

 private:
  // The frame's corner (where move() puts it) and the inner size (what resize() sets).
  WindowPlace Place() const {
    const QPoint corner = window_->pos();
    const QSize size = window_->size();
    return WindowPlace{corner.x(), corner.y(), size.width(), size.height()};
  }

  void Write() {
    const WindowPlace place = Place();
    if (place.width <= 0 || place.height <= 0) return;
    // Only a place the user gave it: a window left where it opened opens there again anyway.
    if (place == shown_) return;
    if (written_ && place == last_) return;
    // A place that cannot be kept is not worth a message: the window opens where it would anyway.
    ChangeWindowSettings(files_, workFolder_, [this, place](WindowSettings& settings) { settings.places[name_] = place; },
                         nullptr);
    written_ = true;
    last_ = place;
  }

  QWidget* window_;
  std::string name_;
  FileStore& files_;
  std::string workFolder_;
  WindowPlace shown_;  // where it stood when it was last shown
  bool written_ = false;
  WindowPlace last_;
};

// A scrolled area that asks for the whole of its content, and room for the vertical scroll bar: where the
// screen cuts the height, the width still holds the content.
class FittingScrollArea final : public QScrollArea {
 public:
  explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
  }

  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    return widget()->sizeHint() + QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
  }
};

}  // namespace

QWidget* ScrolledContent(QWidget* window) {
  auto* frame = new QVBoxLayout(window);
  frame->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new FittingScrollArea(window);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  frame->addWidget(scroll);
  return content;
}

QRect AvailableRoom(const QWidget* window) {
  const QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QSize FrameAllowance(const QWidget* window) {
  if (window && window->isVisible()) {
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.width() > 0 || frame.height() > 0) return frame;
  }
  return QSize(kTypicalFrameWidthPx, kTypicalFrameHeightPx);
}

void FitIntoScreen(QWidget* window) {
  const QRect room = AvailableRoom(window);
  if (!window || room.isEmpty()) return;
  const QSize frame = FrameAllowance(window);
  const QSize largest(std::max(1, room.width() - frame.width()), std::max(1, room.height() - frame.height()));
  const QSize size = window->size().boundedTo(largest).expandedTo(window->minimumSize().boundedTo(largest));
  if (size != window->size()) window->resize(size);
  // The frame's top-left corner inside the room, as much of the window as possible on the screen.
  const QRect framed(window->pos(), window->size() + frame);
  const int x = std::max(room.left(), std::min(framed.left(), room.right() + 1 - framed.width()));
  const int y = std::max(room.top(), std::min(framed.top(), room.bottom() + 1 - framed.height()));
  if (QPoint(x, y) != window->pos()) window->move(x, y);
}

bool RestorePlace(QWidget* window, const char* name, FileStore& files, const std::string& workFolder) {
  if (!window) return false;
  const WindowSettings settings = ReadWindowSettings(files, workFolder);
  const auto kept = settings.places.find(name);
  if (kept == settings.places.end()) return false;
  const QRect place(kept->second.x, kept->second.y, kept->second.width, kept->second.height);
  // The screen it stood on may be gone (a laptop away from its monitor): then the window opens as new.
  bool onScreen = false;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shared = screen->availableGeometry().intersected(place);
    if (shared.width() >= kLeastVisiblePx && shared.height() >= kLeastVisiblePx) onScreen = true;
  }
  if (!onScreen) return false;
  const bool fixedSize = window->minimumSize() == window->maximumSize();
  if (!fixedSize) window->resize(place.size().expandedTo(window->minimumSize()));
  window->move(place.topLeft());
  FitIntoScreen(window);
  return true;
}

void KeepPlace(QWidget* window, const char* name, FileStore& files, const std::string& workFolder) {
  if (window) new PlaceKeeper(window, name, files, workFolder);
}

}  // namespace quandel
