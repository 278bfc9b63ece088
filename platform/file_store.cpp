#include "platform/file_store.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/cp1251.h"

namespace quandel {
namespace {

// Bytes asked of one read() call at most; also the first buffer size when
// the file's size is not known in advance.
constexpr size_t kReadChunkBytes = 64 * 1024;
// Tries at a free temporary name before giving up (each try is a fresh
// random name, so a collision means another writer is very busy).
constexpr int kTempNameTries = 64;
// Permission bits of a file that did not exist before; the umask applies.
constexpr mode_t kNewFileMode = 0644;

std::string InvalidNameReason() { return Cp1251("недопустимое имя файла"); }
std::string NotRegularReason() { return Cp1251("это не обычный файл"); }
std::string OutOfMemoryReason() { return Cp1251("недостаточно памяти"); }



// The cause of an error no case below names in particular, in words.
std::string OtherErrorReason() { return Cp1251("непредвиденная ошибка файловой системы"); }

// The causes that reading and writing share, in words; "" for the ones each names its own way.
std::string CommonErrorReason(int err) {
  switch (err) {
    case EIO:
      return Cp1251("ошибка чтения или записи на устройстве");
    case ENAMETOOLONG:
      return Cp1251("слишком длинное имя файла");
    case ELOOP:
      return Cp1251("слишком много символических ссылок");
    case EMFILE:
    case ENFILE:
      return Cp1251("открыто слишком много файлов");
    case EBUSY:
    case ETXTBSY:
      return Cp1251("файл занят");
    case EFBIG:
    case EOVERFLOW:
      return Cp1251("файл слишком велик");
    case ENOMEM:
      return OutOfMemoryReason();
    case EAGAIN:
      return Cp1251("файл временно недоступен");
    case ENXIO:
    case ENODEV:
      return Cp1251("устройство недоступно");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT:
      return Cp1251("сетевой диск недоступен");
    case EINTR:
      return Cp1251("операция прервана");
    case EXDEV:
      return Cp1251("файл на другом диске");
    case EEXIST:
      return Cp1251("не удалось создать временный файл");
    case EINVAL:
      return InvalidNameReason();
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
      return Cp1251("файловая система не поддерживает эту операцию");
    default:
      return std::string();
  }
}

std::string CommonOrOtherReason(int err) {
  std::string reason = CommonErrorReason(err);
  return reason.empty() ? OtherErrorReason() : reason;
}

void SetReason(std::string* reason, const std::string& text) {
  if (reason != nullptr) *reason = text;
}

bool HasZeroByte(const std::string& path) { return path.find('\0') != std::string::npos; }

// Closes fd with one call (the descriptor is released even when close
// reports an error, so it is never retried); returns 0 or the errno.
int CloseReportingError(int fd) { return ::close(fd) == 0 ? 0 : errno; }

uint64_t MixBits(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Six random letters or digits for a temporary name; O_EXCL guards against
// clashes, randomness only keeps them rare.
std::string RandomSuffix() {
  static std::atomic<uint64_t> counter{0};
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr uint64_t kAlphabetSize = sizeof(kAlphabet) - 1;
  const uint64_t now = static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  uint64_t bits = MixBits(now ^ (static_cast<uint64_t>(::getpid()) << 32) ^
                          MixBits(counter.fetch_add(1, std::memory_order_relaxed)));
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kAlphabet[bits % kAlphabetSize];
    bits /= kAlphabetSize;
  }
  return suffix;
}

// Writes all bytes, resuming after partial writes and interruptions.
// Returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t chunk = std::min(bytes.size() - done, static_cast<size_t>(1) << 30);
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Flushes the folder entry of a rename; best effort, a failure here does not
// undo a rename that has already happened.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  (void)::close(fd);
}

// Gives the new file the owner and group of the file it replaces, as far as
// this process may: root keeps both (a root run leaves a user's file the
// user's), another user keeps the group when it belongs to it. The mode is
// set after this, since a change of owner clears the set-id bits.
void KeepOwner(int fd, uid_t owner, gid_t group) {
  if (::fchown(fd, owner, group) == 0) return;
  if (::fchown(fd, static_cast<uid_t>(-1), group) != 0) {
    // Not this process's to give: the new file is this user's, as any new file would be.
  }
}

// Holds back SIGXFSZ while a file is written, so that a write beyond the
// process's file-size limit fails with EFBIG (and is reported) instead of
// ending the program with its temporary file left behind; a SIGXFSZ the write
// raised is taken back before the signal mask is restored.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    active_ = pthread_sigmask(SIG_BLOCK, &signal_, &previous_) == 0 && sigismember(&previous_, SIGXFSZ) == 0;
  }
  ~FileSizeSignalHeld() {
    if (!active_) return;
    const timespec now{};
    while (sigtimedwait(&signal_, nullptr, &now) == SIGXFSZ) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_;
  sigset_t previous_;
  bool active_ = false;
};

// Links followed at most by FinalLinkTarget, as the kernel's own limit.
constexpr int kMaxLinkHops = 40;

// The text of a symbolic link, "" when it cannot be read.
std::string ReadLinkText(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    if (buffer.size() >= (static_cast<size_t>(1) << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FinalLinkTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    const std::string text = ReadLinkText(current);
    if (text.empty()) return path;
    current = text[0] == '/' ? text : JoinPath(FolderOf(current), text);
  }
  return path;  // a loop, or a chain too long to be meant
}

bool IsWriteProtected(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Root may write anything, so the bits are read directly: a file without
  // any write bit was protected on purpose.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  if (::geteuid() == 0) return false;
  // Renaming over a file needs no right on the file itself, only on its
  // folder, so the file's own bits are asked for explicitly.
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string TooLargeFileReason(size_t limit) {
  return Cp1251("файл больше ") + std::to_string(limit / 1024) + Cp1251(" КБ: похоже, он повреждён");
}

std::string WriteProtectedReason() { return Cp1251("файл защищён от записи"); }

bool FileStore::ReadFileUpTo(const std::string& path, std::string& bytes, size_t limit, std::string* reason) {
  std::string read;
  if (!ReadFile(path, read, reason)) return false;
  if (read.size() > limit) {
    SetReason(reason, TooLargeFileReason(limit));
    return false;
  }
  bytes.swap(read);
  return true;
}

bool FileStore::Exists(const std::string& path) {
  if (path.empty() || HasZeroByte(path)) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

std::string ReadErrorReason(int err) {
  switch (err) {
    case ENOENT:
      return Cp1251("файл не найден");
    case ENOTDIR:
      return Cp1251("папка не найдена");
    case EACCES:
    case EPERM:
      return Cp1251("нет прав на чтение");
    case EISDIR:
      return Cp1251("это папка");
    default:
      return CommonOrOtherReason(err);
  }
}

std::string WriteErrorReason(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return Cp1251("на диске нет свободного места");
    case EACCES:
    case EPERM:
      return Cp1251("нет прав на запись");
    case EROFS:
      return Cp1251("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
      return Cp1251("папка не найдена");
    case EISDIR:
      return Cp1251("это папка");
    default:
      return CommonOrOtherReason(err);
  }
}

bool DiskFileStore::ReadFile(const std::string& path, std::string& bytes, std::string* reason) {
  return ReadAtMost(path, bytes, SIZE_MAX, reason);
}

bool DiskFileStore::ReadFileUpTo(const std::string& path, std::string& bytes, size_t limit, std::string* reason) {
  return ReadAtMost(path, bytes, limit, reason);
}

bool DiskFileStore::ReadAtMost(const std::string& path, std::string& bytes, size_t limit, std::string* reason) {
  if (path.empty() || HasZeroByte(path)) {
    SetReason(reason, InvalidNameReason());
    return false;
  }
  // O_NONBLOCK keeps the open from hanging on a named pipe; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    SetReason(reason, ReadErrorReason(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    SetReason(reason, ReadErrorReason(err));
    return false;
  }
  if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetReason(reason, S_ISDIR(st.st_mode) ? ReadErrorReason(EISDIR) : NotRegularReason());
    return false;
  }
  if (st.st_size > 0 && static_cast<uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    SetReason(reason, TooLargeFileReason(limit));
    return false;
  }

  std::string data;
  size_t used = 0;
  int readError = 0;
  try {
    // The size is only a hint: the file may grow or shrink while it is read,
    // and some files report 0. One spare byte lets the end be seen without
    // growing the buffer.
    size_t initial = kReadChunkBytes;
    if (st.st_size > 0 && static_cast<uintmax_t>(st.st_size) < SIZE_MAX / 2) {
      initial = static_cast<size_t>(st.st_size) + 1;
    }
    if (limit < SIZE_MAX) initial = std::min(initial, limit + 1);
    data.resize(initial);
    for (;;) {
      if (used > limit) break;  // grown while being read: no further
      if (used == data.size()) data.resize(data.size() * 2);
      const size_t room = std::min(data.size() - used, kReadChunkBytes * 1024);
      const ssize_t n = ::read(fd, &data[used], room);
      if (n < 0) {
        if (errno == EINTR) continue;
        readError = errno;
        break;
      }
      if (n == 0) break;
      used += static_cast<size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    readError = ENOMEM;
  } catch (const std::length_error&) {
    readError = ENOMEM;
  }
  ::close(fd);
  if (readError != 0) {
    SetReason(reason, ReadErrorReason(readError));
    return false;
  }
  if (used > limit) {
    SetReason(reason, TooLargeFileReason(limit));
    return false;
  }
  data.resize(used);
  bytes.swap(data);
  return true;
}

bool DiskFileStore::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                    std::string* reason) {
  if (path.empty() || HasZeroByte(path)) {
    SetReason(reason, InvalidNameReason());
    return false;
  }
  const std::string target = FinalLinkTarget(path);

  bool keepMode = false;
  mode_t oldMode = 0;
  uid_t oldOwner = 0;
  gid_t oldGroup = 0;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      SetReason(reason, WriteErrorReason(EISDIR));
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      SetReason(reason, NotRegularReason());
      return false;
    }
    if (IsWriteProtected(target)) {
      SetReason(reason, WriteProtectedReason());
      return false;
    }
    keepMode = true;
    oldMode = st.st_mode & 07777;
    oldOwner = st.st_uid;
    oldGroup = st.st_gid;
  } else if (errno != ENOENT) {
    SetReason(reason, WriteErrorReason(errno));
    return false;
  }

  std::string tempPath;
  int fd = -1;
  for (int attempt = 0; attempt < kTempNameTries && fd < 0; ++attempt) {
    tempPath = target + ".tmp-" + RandomSuffix();
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kNewFileMode);
    if (fd < 0 && errno != EEXIST) {
      SetReason(reason, WriteErrorReason(errno));
      return false;
    }
  }
  if (fd < 0) {
    SetReason(reason, WriteErrorReason(EEXIST));
    return false;
  }

  int err = 0;
  const FileSizeSignalHeld sizeSignalHeld;
  if (keepMode) KeepOwner(fd, oldOwner, oldGroup);
  if (keepMode && ::fchmod(fd, oldMode) != 0) err = errno;
  if (err == 0) err = WriteAll(fd, bytes);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  const int closeErr = CloseReportingError(fd);
  if (err == 0) err = closeErr;
  if (err == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tempPath.c_str());
    SetReason(reason, WriteErrorReason(err));
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

FileStore& DefaultFileStore() {
  static DiskFileStore store;
  return store;
}

std::string CurrentFolder() {
  // Deep folders can exceed PATH_MAX; grow the buffer up to a sane bound.
  for (size_t size = 4096; size <= (static_cast<size_t>(1) << 20); size *= 2) {
    std::vector<char> buffer(size);
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
  }
  return std::string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name[0] == '/')) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace quandel
