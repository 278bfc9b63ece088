#include "ui/qt/startup_messages.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quandel {

namespace {

// A window manager maps a new window within a few frames; after two seconds the messages are shown
// whether the window reported its exposure or not.
constexpr int kExposureCheckMs = 10;
constexpr int kMaxExposureChecks = 200;

}  // namespace

StartupMessages::StartupMessages(QWidget* window, Prompts& target)
    : QObject(window), window_(window), held_(target) {}

void StartupMessages::BeginStartup() { held_.Hold(); }

void StartupMessages::WindowShown() {
  held_.StopHolding();
  if (!pending()) return;
  waits_ = 0;
  QTimer::singleShot(0, this, [this] { ShowWhenExposed(); });
}

void StartupMessages::ShowWhenExposed() {
  if (!window_->isVisible()) {
    while (held_.TakeHeld()) {
    }
    return;
  }
  const QWindow* handle = window_->windowHandle();
  if ((!handle || !handle->isExposed()) && waits_ < kMaxExposureChecks) {
    ++waits_;
    QTimer::singleShot(kExposureCheckMs, this, [this] { ShowWhenExposed(); });
    return;
  }
  // Each box is modal; the window may be closed while one is open (a signal, the session's end).
  while (window_->isVisible()) {
    const std::optional<HeldMessage> message = held_.TakeHeld();
    if (!message) return;
    showing_ = true;
    held_.ShowNow(*message);
    showing_ = false;
  }
  while (held_.TakeHeld()) {
  }
}

}  // namespace quandel
