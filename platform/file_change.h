// One change of a shared file (the catalogue, a settings file) made safely
// while other programs may change the same file: under an exclusive lock
// (platform/file_lock.h), the file is read as it is on disk at that moment,
// the one change is applied to that text, the result is written atomically,
// and the lock is let go. What the program read earlier plays no part, so a
// change another program made meanwhile is kept as that program left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_store.h"

namespace quandel {

enum class FileChangeStatus {
  kDone,         // the change is on disk; `text` is what was written
  kNotApplied,   // the change did not apply to the text; nothing was written, `text` is the file as read
  kUnreadable,   // the file is there but could not be read (or is larger than allowed); nothing was written
  kWriteFailed,  // the lock could not be had or the write failed; the file is as it was
};

struct FileChange {
  FileChangeStatus status = FileChangeStatus::kWriteFailed;
  std::string text;    // see the status
  std::string reason;  // why it failed, a short phrase (code page 1251) for a message box
};

// Applies `apply` to the text of the file at `path` (a missing file reads as
// "" and is created) and writes the result when `apply` returns true. A file
// larger than `limit` bytes counts as unreadable. The signals that end a
// program (SIGTERM, SIGHUP, SIGINT) are held back while the lock is held, so
// a program told to end finishes its change first; they arrive afterwards.
FileChange ChangeFileLocked(FileStore& files, const std::string& path, int lockTimeoutMs,
                            const std::function<bool(std::string& text)>& apply, size_t limit = SIZE_MAX);

}  // namespace quandel
