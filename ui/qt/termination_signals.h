// The signals that end a program, SIGTERM, SIGHUP and SIGINT (logging out, `kill`, Ctrl+C in the
// terminal that started it), turned into a call on the Qt thread, so that the window can end as its
// "Выход" does instead of losing the last inputs.
//
// The handler itself only writes the signal's number into one end of a socket pair (write(2) is safe in
// a signal handler; no Qt call is); a QSocketNotifier on the other end makes the call from the event
// loop, whichever loop is running (a message box's included). A signal that was ignored when the
// program started (nohup, a background job) stays ignored.
#pragma once

#include <QObject>

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace quandel {

class TerminationSignals final : public QObject {
 public:
  // Installs the handlers; `onSignal` is called on the Qt thread with each signal's number. Only one
  // object may be installed at a time: a second one installs nothing (installed() is false).
  explicit TerminationSignals(std::function<void(int signo)> onSignal, QObject* parent = nullptr);
  // The handlers that were there before come back.
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool installed() const { return installed_; }

 private:
  void Drain();

  std::function<void(int)> onSignal_;
  int readFd_ = -1;
  int writeFd_ = -1;
  bool installed_ = false;
  struct sigaction previous_[3] = {};
  bool replaced_[3] = {};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quandel
