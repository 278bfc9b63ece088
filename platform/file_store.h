// The one place that touches the disk: whole-file reads and atomic rewrites.
//
// Paths are the platform's native byte strings. Failure reasons are short
// Russian phrases in code page 1251, ready to be put into a message box.
#pragma once

#include <cstddef>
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

  // As ReadFile, for a file that is never large when it is sound (a
  // settings file): a file of more than `limit` bytes is refused as damaged
  // without reading further, so a huge file costs neither time nor memory.
  // This default reads through ReadFile and then looks at the size.
  virtual bool ReadFileUpTo(const std::string& path, std::string& bytes, size_t limit, std::string* reason);

  // Replaces the file's whole content with `bytes`. A temporary file is
  // written in the same folder, flushed to the disk and renamed over `path`,
  // so `path` holds either the old content or the new one, never a mixture.
  // On failure the old file is intact, no temporary file is left behind and
  // `reason` (may be null) receives a short reason. The permission bits of an
  // existing file are kept; a new file gets 0644 less the process umask. When
  // `path` is a symbolic link, the file at the end of the link chain is
  // replaced (and created when the link points to nothing); the link stays.
  // A file whose permission bits allow no writing (chmod a-w) is never
  // replaced, whoever runs the program, root included. A replaced file keeps
  // its owner and group where the process may give them (always as root).
  // Something at `path` that is no regular file (a folder, a device, a named
  // pipe, a socket) is refused and left alone. The folder is flushed after
  // the rename, so the new name survives a power cut.
  virtual bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) = 0;

  // Whether something stands at `path`, links followed: false for no such
  // file or a link that points to nothing; true for a file or folder even
  // when it cannot be read, and when the path cannot be looked at (a folder
  // on the way without rights, a loop of links).
  virtual bool Exists(const std::string& path);
};

// FileStore on the local file system (POSIX open/read/write/fsync/rename).
class DiskFileStore final : public FileStore {
 public:
  bool ReadFile(const std::string& path, std::string& bytes, std::string* reason) override;
  bool ReadFileUpTo(const std::string& path, std::string& bytes, size_t limit, std::string* reason) override;
  bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) override;

 private:
  bool ReadAtMost(const std::string& path, std::string& bytes, size_t limit, std::string* reason);
};

// A process-wide DiskFileStore.
FileStore& DefaultFileStore();

// The process's working folder, "" when it cannot be determined.
std::string CurrentFolder();

// `folder` + "/" + `name`; `name` alone when `folder` is empty or `name` is
// an absolute path; no second "/" when `folder` already ends with one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The file a write of `path` really replaces: the end of the chain of
// symbolic links that `path` starts (relative links are taken from the
// folder of the link), or `path` itself when it is no link. The end need
// not exist. A chain that loops or is longer than 40 links gives `path`.
std::string FinalLinkTarget(const std::string& path);

// The folder part of a path: "." for a bare name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// True when the file's permission bits leave no write permission to this
// process: no write bit at all, or (for a process other than root) not the
// bit of its own class (owner, group, others). A missing file is not
// protected.
bool IsWriteProtected(const std::string& path);

// The reason shown when a write was refused because of IsWriteProtected.
std::string WriteProtectedReason();

// The reason ReadFileUpTo gives for a file of more than `limit` bytes.
std::string TooLargeFileReason(size_t limit);

// The reason shown when reading failed with the errno value `err`.
std::string ReadErrorReason(int err);

// The reason shown when writing failed with the errno value `err`.
std::string WriteErrorReason(int err);

}  // namespace quandel
