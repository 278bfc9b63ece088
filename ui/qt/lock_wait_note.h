// The window's way to wait for a file lock that another program holds (platform/file_lock.h): instead of
// sleeping, each pause runs the window's events for a few milliseconds, so the window keeps painting and
// answering; after a short while a note over the window says what it is waiting for. The window is
// disabled meanwhile, so no second action starts inside the first; the wait ends when the lock is had or
// given up (the change then fails with its message, as before).
#pragma once

#include <QPointer>

#include "platform/file_lock.h"

class QLabel;
class QWidget;

namespace quandel {

class LockWaitNote final : public LockWaiter {
 public:
  // Installs itself as the calling (GUI) thread's waiter for its lifetime (the newest window's note waits
  // when several are open).
  explicit LockWaitNote(QWidget* window);
  ~LockWaitNote() override;
  LockWaitNote(const LockWaitNote&) = delete;
  LockWaitNote& operator=(const LockWaitNote&) = delete;

  void Wait(int waitedMs) override;
  void WaitOver() override;

  // A wait is going on.
  bool waiting() const { return waiting_; }
  // The note, while it shows (nullptr otherwise).
  QLabel* note() const;

 private:
  QPointer<QWidget> window_;
  QPointer<QLabel> note_;
  bool waiting_ = false;
  bool wasEnabled_ = true;
};

}  // namespace quandel
