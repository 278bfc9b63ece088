#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/cp1251.h"
#include "platform/file_store.h"

namespace quandel {
namespace {

// Permission bits of a new lock file (less the umask): every program that may
// change the catalogue must be able to open it.
constexpr mode_t kLockFileMode = 0666;
// Pause between two tries while another program holds the lock.
constexpr int kRetryPauseMs = 5;

int OpenLockFile(const std::string& lockPath) {
  int fd = -1;
  do {
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, kLockFileMode);
  } while (fd < 0 && errno == EINTR);
  // flock() works on a descriptor opened for reading only, so a lock file
  // made by another user is shared all the same.
  if (fd < 0) {
    do {
      fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
  }
  return fd;
}

thread_local LockWaiter* tLockWaiter = nullptr;

// Calls the waiter's WaitOver() when a wait that called Wait() ends, however it ends.
class WaitEnd {
 public:
  ~WaitEnd() {
    if (waiter_ != nullptr) waiter_->WaitOver();
  }
  void Pause(int waitedMs) {
    if (tLockWaiter == nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
      return;
    }
    waiter_ = tLockWaiter;
    waiter_->Wait(waitedMs);
  }

 private:
  LockWaiter* waiter_ = nullptr;
};

}  // namespace

LockWaiter* SetLockWaiter(LockWaiter* waiter) {
  LockWaiter* const before = tLockWaiter;
  tLockWaiter = waiter;
  return before;
}

std::string FileLock::LockPathFor(const std::string& path) { return FinalLinkTarget(path) + ".lock"; }

FileLock::FileLock(const std::string& path, int timeoutMs) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    reason_ = Cp1251("недопустимое имя файла");
    return;
  }
  fd_ = OpenLockFile(LockPathFor(path));
  if (fd_ < 0) {
    reason_ = Cp1251("не удалось заблокировать файл: ") + WriteErrorReason(errno);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::milliseconds(timeoutMs);
  WaitEnd waitEnd;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      // A file system without locking: a change made here could undo another program's.
      const int err = errno;
      ::close(fd_);
      fd_ = -1;
      reason_ = err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL
                    ? Cp1251("файловая система не поддерживает блокировку файлов")
                    : Cp1251("не удалось заблокировать файл: ") + WriteErrorReason(err);
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    waitEnd.Pause(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count()));
  }
  ::close(fd_);
  fd_ = -1;
  reason_ = Cp1251("файл занят другой программой");
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace quandel
