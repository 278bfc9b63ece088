#include "ui/qt/lock_wait_note.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "texts/phrase.h"
#include "texts/tables.h"

namespace quandel {

namespace {

// One pause: the window's events run this long between two tries of the lock.
constexpr int kPauseMs = 20;
// A wait shorter than this (another program's change takes a few milliseconds) shows no note.
constexpr int kNoteAfterMs = 150;

// The notes of the thread's open windows; the newest waits. Windows may close in any order.
std::vector<LockWaitNote*>& Notes() {
  static thread_local std::vector<LockWaitNote*> notes;
  return notes;
}

}  // namespace

LockWaitNote::LockWaitNote(QWidget* window) : window_(window) {
  Notes().push_back(this);
  SetLockWaiter(this);
}

LockWaitNote::~LockWaitNote() {
  std::vector<LockWaitNote*>& notes = Notes();
  notes.erase(std::remove(notes.begin(), notes.end(), this), notes.end());
  SetLockWaiter(notes.empty() ? nullptr : notes.back());
  delete note_.data();
}

QLabel* LockWaitNote::note() const { return note_ && note_->isVisible() ? note_.data() : nullptr; }

void LockWaitNote::Wait(int waitedMs) {
  if (!waiting_) {
    waiting_ = true;
    if (window_) {
      wasEnabled_ = window_->isEnabled();
      window_->setEnabled(false);
    }
  }
  if (waitedMs >= kNoteAfterMs && window_ && !note_) {
    note_ = new QLabel(QString::fromUtf8(texts::Text(texts::Phrase::kWaitingForFileLock)), window_);
    note_->setObjectName(QStringLiteral("lockWaitNote"));
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignCenter);
    note_->setAutoFillBackground(true);
    note_->setFrameShape(QFrame::Box);
    note_->setMargin(8);
    const int width = window_->width() * 2 / 3;
    note_->setFixedWidth(width);
    note_->adjustSize();
    note_->move((window_->width() - width) / 2, (window_->height() - note_->height()) / 2);
    note_->show();
    note_->raise();
  }
  QEventLoop pause;
  QTimer::singleShot(kPauseMs, &pause, &QEventLoop::quit);
  pause.exec();
}

void LockWaitNote::WaitOver() {
  if (!waiting_) return;
  waiting_ = false;
  delete note_.data();
  if (window_) window_->setEnabled(wasEnabled_);
}

}  // namespace quandel
