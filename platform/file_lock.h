// An exclusive advisory lock that programs sharing one file take around each
// read-change-write of it, so that no program writes over a change another
// one has just made.
//
// The lock is flock(2) on a lock file beside the file (its name with ".lock"
// appended, beside the end of its chain of symbolic links, so that programs
// reaching one file through different links share one lock). The file itself
// cannot carry the lock: an atomic rewrite renames a new file over it, and a
// lock held on the old one would not be seen by the next program. The lock
// file is empty and stays in the folder.
#pragma once

#include <string>

namespace quandel {

class FileLock {
 public:
  // Waits for the lock of `path` at most `timeoutMs` milliseconds.
  //
  // held() is false, with `reason` (code page 1251) saying why, when another
  // program keeps the lock for the whole wait, when the lock file cannot be
  // opened or created (a folder or lock file without rights, a read-only
  // disk) and when the file system has no locking: a change must then not
  // be made, since it could undo another program's.
  FileLock(const std::string& path, int timeoutMs);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  const std::string& reason() const { return reason_; }

  // The lock file used for `path`.
  static std::string LockPathFor(const std::string& path);

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string reason_;
};

// How a thread lets time pass while another program holds a lock it waits for. By default the thread
// sleeps a few milliseconds between two tries; a window installs its own waiter (SetLockWaiter), which
// keeps the window's events flowing and says that it is waiting, so the window never freezes on a lock.
class LockWaiter {
 public:
  virtual ~LockWaiter() = default;
  // Called between two tries, again and again while the lock stays taken: lets a few milliseconds pass.
  // `waitedMs` is how long this wait has lasted so far (0 at the first call).
  virtual void Wait(int waitedMs) = 0;
  // The wait that Wait() was called for is over: the lock was had, or the wait was given up.
  virtual void WaitOver() = 0;
};

// The waiter of the calling thread (not owned); nullptr for the default pause. Returns the one it replaces.
LockWaiter* SetLockWaiter(LockWaiter* waiter);

// How long a change of the catalogue waits for another program's change: a
// change holds the lock for one read and one write of a small file.
inline constexpr int kCatalogueLockTimeoutMs = 20000;

}  // namespace quandel
