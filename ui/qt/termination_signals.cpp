#include "ui/qt/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quandel {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end for the handler; -1 while no object is installed. Written only while the handlers are
// not installed, read only by them.
volatile sig_atomic_t g_writeFd = -1;

extern "C" void OnEndingSignal(int signo) {
  const int savedErrno = errno;
  const int fd = g_writeFd;
  if (fd >= 0) {
    const unsigned char number = static_cast<unsigned char>(signo);
    // A full socket already holds a request to end; one more would change nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
  }
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (g_writeFd >= 0) return;
  int fds[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) return;
  readFd_ = fds[0];
  writeFd_ = fds[1];
  g_writeFd = writeFd_;
  notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });

  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) {
    struct sigaction current {};
    if (::sigaction(kEndingSignals[i], nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_IGN) continue;  // ignored on purpose by whoever started the program
    replaced_[i] = ::sigaction(kEndingSignals[i], &action, &previous_[i]) == 0;
  }
  installed_ = true;
}

TerminationSignals::~TerminationSignals() {
  for (int i = 0; i < 3; ++i)
    if (replaced_[i]) ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
  if (installed_) g_writeFd = -1;
  notifier_.reset();
  if (readFd_ >= 0) ::close(readFd_);
  if (writeFd_ >= 0) ::close(writeFd_);
}

void TerminationSignals::Drain() {
  unsigned char numbers[64];
  for (;;) {
    const ssize_t n = ::read(readFd_, numbers, sizeof numbers);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (onSignal_) onSignal_(numbers[i]);
  }
}

}  // namespace quandel
