#include "platform/file_change.h"

#include <pthread.h>
#include <signal.h>

#include <utility>

#include "platform/file_lock.h"

namespace quandel {
namespace {

// Holds back the signals that end a program while it lives; a held-back
// signal arrives afterwards.
class EndSignalsHeld {
 public:
  EndSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGINT);
    active_ = pthread_sigmask(SIG_BLOCK, &ending, &previous_) == 0;
  }
  ~EndSignalsHeld() {
    if (active_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t previous_;
  bool active_ = false;
};

// Reads the file under the lock already held: true with its bytes, or with
// "" when there is no file; false with the reason when it cannot be read.
bool ReadForChange(FileStore& files, const std::string& path, size_t limit, std::string& text, std::string& reason) {
  if (files.ReadFileUpTo(path, text, limit, &reason)) return true;
  if (files.Exists(path)) return false;
  text.clear();
  return true;
}

}  // namespace

FileChange ChangeFileLocked(FileStore& files, const std::string& path, int lockTimeoutMs,
                            const std::function<bool(std::string& text)>& apply, size_t limit) {
  FileChange result;
  // The signals are held back from the moment the lock is had, not while waiting for it: a window that
  // waits keeps answering, also to being told to end.
  const FileLock lock(path, lockTimeoutMs);
  if (!lock.held()) {
    result.status = FileChangeStatus::kWriteFailed;
    result.reason = lock.reason();
    return result;
  }
  const EndSignalsHeld held;
  std::string text;
  if (!ReadForChange(files, path, limit, text, result.reason)) {
    result.status = FileChangeStatus::kUnreadable;
    return result;
  }
  if (!apply(text)) {
    result.status = FileChangeStatus::kNotApplied;
    result.text = std::move(text);
    return result;
  }
  if (!files.WriteFileAtomic(path, text, &result.reason)) {
    result.status = FileChangeStatus::kWriteFailed;
    return result;
  }
  result.status = FileChangeStatus::kDone;
  result.text = std::move(text);
  return result;
}

}  // namespace quandel
