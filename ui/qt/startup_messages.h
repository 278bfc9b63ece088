// The start-up's message boxes over the window, not before it. The window's start-up (settings,
// catalogue, the first calculation) runs before the window first appears, as it always has;
// the OK-only message boxes it raises are held meanwhile and shown once the window is on the screen, in
// the order they arose (same texts, same count). A window closed before that drops them.
#pragma once

#include <QObject>

#include "platform/prompts.h"
#include "ui/dialog/held_prompts.h"

class QWidget;

namespace quandel {

class StartupMessages final : public QObject {
 public:
  // `window` is the window to wait for; `target` shows the messages (it must outlive this object).
  StartupMessages(QWidget* window, Prompts& target);

  // The prompts the dialog logic is to use.
  Prompts& prompts() { return held_; }
  // Before the start-up runs: OK-only messages are held from now on.
  void BeginStartup();
  // The window has just been made visible: nothing is held any more, and the held messages follow as
  // soon as the window is exposed on the screen.
  void WindowShown();
  // Messages held and not shown yet, or one of them still open.
  bool pending() const { return showing_ || held_.heldCount() > 0; }

 private:
  void ShowWhenExposed();

  QWidget* window_;
  HeldPrompts held_;
  int waits_ = 0;
  bool showing_ = false;
};

}  // namespace quandel
