// The one place that touches the disk: whole-file reads and atomic rewrites.
//
// Paths are the platform's native byte strings. Failure reasons are short
// Russian phrases in code page 1251, ready to be put into a message box.
#pragma once

#include <string>
#include <string_view>

namespace quandel {

class FileStore {
 public:
  virtual ~FileStore() = default;

  // Reads the whole file into `bytes`, whatever its size, zero bytes kept.
  // Returns false when the file is missing, is a folder or another kind of
  // non-regular file, or cannot be read; `bytes` is then left untouched. A
  // read-only file is read. `reason` (may be null) receives a short reason.
  virtual bool ReadFile(const std::string& path, std::string& bytes, std::string* reason) = 0;

  // Replaces the file's whole content with `bytes`. A temporary file is
  // written in the same folder, flushed to the disk and renamed over `path`,
  // so `path` holds either the old content or the new one, never a mixture.
  // On failure the old file is intact, no temporary file is left behind and
  // `reason` (may be null) receives a short reason. The permission bits of an
  // existing file are kept; a new file gets 0644 less the process umask. When
  // `path` is a symbolic link, the file it points to is replaced.
  virtual bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) = 0;
};

// FileStore on the local file system (POSIX open/read/write/fsync/rename).
class DiskFileStore final : public FileStore {
 public:
  bool ReadFile(const std::string& path, std::string& bytes, std::string* reason) override;
  bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) override;
};

// A process-wide DiskFileStore.
FileStore& DefaultFileStore();

// The process's working folder, "" when it cannot be determined.
std::string CurrentFolder();

// `folder` + "/" + `name`; `name` alone when `folder` is empty or `name` is
// an absolute path; no second "/" when `folder` already ends with one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The reason shown when reading failed with the errno value `err`.
std::string ReadErrorReason(int err);

// The reason shown when writing failed with the errno value `err`.
std::string WriteErrorReason(int err);

}  // namespace quandel
