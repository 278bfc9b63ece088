#include "catalogue/catalogue_change.h"

#include <signal.h>

#include <utility>

#include "catalogue/catalogue_text.h"
#include "platform/file_lock.h"

namespace quandel {
namespace {

// Holds back the signals that end a program (SIGTERM, SIGHUP, SIGINT) while
// the lock is held, so that a program told to end finishes its change first
// and leaves no temporary file behind; a held-back signal arrives afterwards.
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
bool ReadForChange(FileStore& files, const std::string& path, std::string& text, std::string& reason) {
  if (files.ReadFile(path, text, &reason)) return true;
  if (files.Exists(path)) return false;
  text.clear();
  return true;
}

template <typename Apply>
CatalogueChange Change(FileStore& files, const std::string& path, Apply apply) {
  CatalogueChange result;
  const EndSignalsHeld held;
  const FileLock lock(path, kCatalogueLockTimeoutMs);
  if (!lock.held()) {
    result.status = CatalogueChangeStatus::kWriteFailed;
    result.reason = lock.reason();
    return result;
  }
  std::string text;
  if (!ReadForChange(files, path, text, result.reason)) {
    result.status = CatalogueChangeStatus::kUnreadable;
    return result;
  }
  if (!apply(text)) {
    result.status = CatalogueChangeStatus::kNotFound;
    result.text = std::move(text);
    return result;
  }
  if (!files.WriteFileAtomic(path, text, &result.reason)) {
    result.status = CatalogueChangeStatus::kWriteFailed;
    return result;
  }
  result.status = CatalogueChangeStatus::kDone;
  result.text = std::move(text);
  return result;
}

}  // namespace

CatalogueChange AppendCatalogueEntry(FileStore& files, const std::string& path, std::string_view entry) {
  return Change(files, path, [entry](std::string& text) {
    text.append(entry.data(), entry.size());
    return true;
  });
}

CatalogueChange RemoveCatalogueEntry(FileStore& files, const std::string& path, std::string_view name) {
  return Change(files, path, [name](std::string& text) { return RemoveCoreEntry(text, name); });
}

}  // namespace quandel
