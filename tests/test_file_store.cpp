#include "platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/cp1251.h"

namespace quandel {
namespace {

// A fresh folder under the system's temporary folder, removed with all its
// files (one level of sub-folders) when the test ends.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/quandel-store-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Names() const { return ListNames(path_); }

  static std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static void RemoveTree(const std::string& folder) {
    if (folder.empty()) return;
    for (const std::string& name : ListNames(folder)) {
      const std::string full = folder + "/" + name;
      struct stat st {};
      if (::lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        RemoveTree(full);
      } else {
        ::unlink(full.c_str());
      }
    }
    ::rmdir(folder.c_str());
  }

  std::string path_;
};

// Puts bytes into a file directly, bypassing the store under test.
bool PutFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && ok;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }
  TempFolder folder_;
  DiskFileStore store_;
};

TEST_F(FileStoreTest, ReadsWholeFilesByteForByte) {
  std::string large(3 * 1024 * 1024 + 17, '\0');
  for (size_t n = 0; n < large.size(); ++n) large[n] = static_cast<char>((n * 131 + n / 7) & 0xFF);
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
  };
  const Case cases[] = {
      {"empty", "", 0644},
      {"zero bytes inside and at the end", std::string("[E 1]\0Ae = 1\r\n\0", 15), 0644},
      {"cp1251 and CR LF", "[Ring \xD0\xEE\xF1\xF1\xE8\xFF]\r\nmu = 5\r\n\r\n", 0644},
      {"read-only", "[E 1]\r\n", 0444},
      {"larger than any buffer", large, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder_.File("cores.txt");
    ASSERT_TRUE(PutFile(path, c.bytes));
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    std::string read = "stale";
    std::string reason;
    EXPECT_TRUE(store_.ReadFile(path, read, &reason)) << reason;
    EXPECT_TRUE(read == c.bytes);
    ASSERT_EQ(::unlink(path.c_str()), 0);
  }
}

TEST_F(FileStoreTest, ReadFailsOnMissingFilesAndFolders) {
  ASSERT_EQ(::mkdir(folder_.File("sub").c_str(), 0755), 0);
  ASSERT_TRUE(PutFile(folder_.File("plain"), "x"));
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"missing file", folder_.File("BaseCores.txt")},
      {"missing folder", folder_.File("none/BaseCores.txt")},
      {"a file used as a folder", folder_.File("plain/BaseCores.txt")},
      {"a folder", folder_.File("sub")},
      {"empty path", ""},
      {"zero byte in the path", folder_.File("plain") + std::string(1, '\0') + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = "kept";
    std::string reason;
    EXPECT_FALSE(store_.ReadFile(c.path, bytes, &reason));
    EXPECT_EQ(bytes, "kept");
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(store_.ReadFile(c.path, bytes, nullptr));
  }
}

TEST_F(FileStoreTest, AtomicWriteReplacesContentAndKeepsPermissions) {
  const std::string path = folder_.File("BaseCores.txt");
  ASSERT_TRUE(PutFile(path, std::string(5000, 'o')));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  const std::string fresh = std::string("[E 1]\r\nAe = 1\0\r\n\r\n", 18);
  std::string reason;
  ASSERT_TRUE(store_.WriteFileAtomic(path, fresh, &reason)) << reason;
  std::string read;
  ASSERT_TRUE(store_.ReadFile(path, read, nullptr));
  EXPECT_TRUE(read == fresh);
  EXPECT_EQ(ModeOf(path), 0640u);

  // An empty text leaves an empty file.
  ASSERT_TRUE(store_.WriteFileAtomic(path, "", &reason)) << reason;
  ASSERT_TRUE(store_.ReadFile(path, read, nullptr));
  EXPECT_EQ(read, "");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"BaseCores.txt"});
}

TEST_F(FileStoreTest, NewFileGetsDefaultPermissionsLessUmask) {
  const mode_t previous = ::umask(027);
  std::string reason;
  const bool written = store_.WriteFileAtomic(folder_.File("new.txt"), "abc", &reason);
  ::umask(previous);
  ASSERT_TRUE(written) << reason;
  EXPECT_EQ(ModeOf(folder_.File("new.txt")), 0640u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"new.txt"});
}

TEST_F(FileStoreTest, WriteThroughALinkReplacesItsTarget) {
  const std::string target = folder_.File("real.txt");
  const std::string link = folder_.File("link.txt");
  ASSERT_TRUE(PutFile(target, "old"));
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(store_.WriteFileAtomic(link, "new", nullptr));
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  std::string read;
  ASSERT_TRUE(store_.ReadFile(target, read, nullptr));
  EXPECT_EQ(read, "new");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST_F(FileStoreTest, FailedWriteLeavesEverythingAsItWas) {
  const std::string sub = folder_.File("sub");
  ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
  ASSERT_TRUE(PutFile(sub + "/inside.txt", "inside"));
  ASSERT_TRUE(PutFile(folder_.File("plain"), "plain"));
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", folder_.File("none/BaseCores.txt")},
      {"a file used as a folder", folder_.File("plain/BaseCores.txt")},
      {"path is a folder", sub},
      {"path is a folder, with a slash", sub + "/"},
      {"empty path", ""},
      {"zero byte in the path", folder_.File("plain") + std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    EXPECT_FALSE(store_.WriteFileAtomic(c.path, "[E 1]\r\n", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(store_.WriteFileAtomic(c.path, "[E 1]\r\n", nullptr));
    // No temporary file anywhere, the folder and the file untouched.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"plain", "sub"}));
    EXPECT_EQ(TempFolder::ListNames(sub), std::vector<std::string>{"inside.txt"});
    std::string read;
    ASSERT_TRUE(store_.ReadFile(folder_.File("plain"), read, nullptr));
    EXPECT_EQ(read, "plain");
    ASSERT_TRUE(store_.ReadFile(sub + "/inside.txt", read, nullptr));
    EXPECT_EQ(read, "inside");
  }
}

TEST_F(FileStoreTest, AFileWithoutWritePermissionIsNeverReplaced) {
  // Decided by the permission bits, so that it holds for root too (the tests run as root, for whom
  // access() says yes to everything).
  struct Case {
    mode_t mode;
    bool replaced;
  };
  const Case cases[] = {{0444, false}, {0400, false}, {0000, false}, {0555, false},
                        {0644, true},  {0200, true},  {0464, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string path = folder_.File("Quandel.ini");
    ASSERT_TRUE(PutFile(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    std::string reason;
    EXPECT_EQ(store_.WriteFileAtomic(path, "new", &reason), c.replaced);
    EXPECT_EQ(IsWriteProtected(path), !c.replaced);
    if (!c.replaced) {
      EXPECT_EQ(reason, Cp1251("файл защищён от записи"));
      EXPECT_EQ(ModeOf(path), c.mode);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    std::string read;
    ASSERT_TRUE(store_.ReadFile(path, read, nullptr));
    EXPECT_EQ(read, c.replaced ? "new" : "old");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Quandel.ini"});  // no temporary file left
    ASSERT_EQ(::unlink(path.c_str()), 0);
  }
  // Through a link, the target's bits count.
  ASSERT_TRUE(PutFile(folder_.File("real.txt"), "old"));
  ASSERT_EQ(::chmod(folder_.File("real.txt").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("real.txt", folder_.File("link.txt").c_str()), 0);
  EXPECT_FALSE(store_.WriteFileAtomic(folder_.File("link.txt"), "new", nullptr));
  EXPECT_FALSE(IsWriteProtected(folder_.File("missing.txt")));
}

TEST_F(FileStoreTest, AWriteThroughADanglingLinkCreatesItsTarget) {
  ASSERT_EQ(::mkdir(folder_.File("sub").c_str(), 0755), 0);
  struct Case {
    const char* what;
    std::string linkText;  // what the link "BaseCores.txt" points to
    std::string target;    // the file that must then hold the bytes
  };
  const Case cases[] = {
      {"relative", "sub/cores.txt", folder_.File("sub/cores.txt")},
      {"absolute", folder_.File("sub/abs.txt"), folder_.File("sub/abs.txt")},
      {"a chain of two links", "second", folder_.File("sub/end.txt")},
  };
  ASSERT_EQ(::symlink("sub/end.txt", folder_.File("second").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string link = folder_.File("BaseCores.txt");
    ASSERT_EQ(::symlink(c.linkText.c_str(), link.c_str()), 0);
    EXPECT_FALSE(store_.Exists(link));
    EXPECT_EQ(FinalLinkTarget(link), c.target);
    std::string reason;
    ASSERT_TRUE(store_.WriteFileAtomic(link, "[E 1]", &reason)) << reason;
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::string read;
    ASSERT_TRUE(store_.ReadFile(c.target, read, nullptr));
    EXPECT_EQ(read, "[E 1]");
    EXPECT_TRUE(store_.Exists(link));
    ASSERT_EQ(::unlink(link.c_str()), 0);
  }
  // A link into a missing folder fails and leaves the link alone; a loop of links is no target at all.
  ASSERT_EQ(::symlink("none/x.txt", folder_.File("into-nothing").c_str()), 0);
  EXPECT_FALSE(store_.WriteFileAtomic(folder_.File("into-nothing"), "x", nullptr));
  ASSERT_EQ(::symlink("loop-b", folder_.File("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", folder_.File("loop-b").c_str()), 0);
  EXPECT_EQ(FinalLinkTarget(folder_.File("loop-a")), folder_.File("loop-a"));
  EXPECT_FALSE(store_.WriteFileAtomic(folder_.File("loop-a"), "x", nullptr));
  EXPECT_TRUE(store_.Exists(folder_.File("loop-a")));  // there, but cannot be looked at
}

TEST_F(FileStoreTest, ExistsTellsAMissingFileFromOneThatCannotBeRead) {
  ASSERT_TRUE(PutFile(folder_.File("plain"), "x"));
  ASSERT_EQ(::chmod(folder_.File("plain").c_str(), 0000), 0);
  ASSERT_EQ(::mkdir(folder_.File("sub").c_str(), 0755), 0);
  EXPECT_TRUE(store_.Exists(folder_.File("plain")));
  EXPECT_TRUE(store_.Exists(folder_.File("sub")));
  EXPECT_FALSE(store_.Exists(folder_.File("missing")));
  EXPECT_FALSE(store_.Exists(folder_.File("plain/below")));
  EXPECT_FALSE(store_.Exists(""));
}

TEST_F(FileStoreTest, WhatIsNoRegularFileIsNeverWrittenOver) {
  // Made in the test's own folder: a named pipe, a device node like /dev/null (root only), a socket.
  const std::string pipe = folder_.File("pipe"), device = folder_.File("device"), socket = folder_.File("socket");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  std::vector<std::string> paths = {pipe};
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    paths.push_back(device);
  } else {
    std::cout << "[ SKIPPED  ] no device node can be made here\n";
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket.size() < sizeof address.sun_path) {
    socket.copy(address.sun_path, socket.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) paths.push_back(socket);
    if (fd >= 0) ::close(fd);
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    std::string reason;
    EXPECT_FALSE(store_.WriteFileAtomic(path, "report", &reason));
    EXPECT_EQ(reason, Cp1251("это не обычный файл"));
    // Through a link as well.
    const std::string link = path + "-link";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_FALSE(store_.WriteFileAtomic(link, "report", nullptr));
    ASSERT_EQ(::unlink(link.c_str()), 0);
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(folder_.Names().size(), paths.size());  // no temporary file left
}

TEST_F(FileStoreTest, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string path = folder_.File("Quandel.ini");
  ASSERT_TRUE(PutFile(path, "old"));
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
  std::string reason;
  ASSERT_TRUE(store_.WriteFileAtomic(path, "new", &reason)) << reason;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

TEST_F(FileStoreTest, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  // As `prlimit --fsize`: the write fails with a reason instead of the signal ending the program.
  const std::string path = folder_.File("model.cir");
  ASSERT_TRUE(PutFile(path, "old"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    std::string reason;
    const bool written = store_.WriteFileAtomic(path, std::string(5000, 'n'), &reason);
    ::_exit(written ? 1 : reason == Cp1251("файл слишком велик") ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string read;
  ASSERT_TRUE(store_.ReadFile(path, read, nullptr));
  EXPECT_EQ(read, "old");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"model.cir"});
}

TEST_F(FileStoreTest, ABoundedReadRefusesALargerFileWithoutReadingIt) {
  const std::string path = folder_.File("QuandelAnalysis.ini");
  ASSERT_TRUE(PutFile(path, std::string(100, 'x')));
  std::string bytes = "kept";
  std::string reason;
  EXPECT_TRUE(store_.ReadFileUpTo(path, bytes, 100, &reason)) << reason;
  EXPECT_EQ(bytes, std::string(100, 'x'));
  bytes = "kept";
  EXPECT_FALSE(store_.ReadFileUpTo(path, bytes, 99, &reason));
  EXPECT_EQ(bytes, "kept");
  EXPECT_FALSE(reason.empty());
  // A sparse file of 3 GB costs neither time nor memory.
  ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
  EXPECT_FALSE(store_.ReadFileUpTo(path, bytes, 64 * 1024, &reason));
  EXPECT_EQ(reason, Cp1251("файл больше 64 КБ: похоже, он повреждён"));
  EXPECT_EQ(bytes, "kept");
}

TEST(FileErrorReasons, NameTheCause) {
  struct Case {
    int err;
    const char* writeUtf8;
  };
  const Case cases[] = {
      {ENOSPC, "на диске нет свободного места"},
      {EACCES, "нет прав на запись"},
      {EPERM, "нет прав на запись"},
      {EROFS, "диск доступен только для чтения"},
      {ENOENT, "папка не найдена"},
      {ENOTDIR, "папка не найдена"},
      {EISDIR, "это папка"},
      {EIO, "ошибка чтения или записи на устройстве"},
      {EMFILE, "открыто слишком много файлов"},
      {EFBIG, "файл слишком велик"},
      {ENAMETOOLONG, "слишком длинное имя файла"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(WriteErrorReason(c.err), Cp1251(c.writeUtf8));
  }
  EXPECT_EQ(ReadErrorReason(ENOENT), Cp1251("файл не найден"));
  EXPECT_EQ(ReadErrorReason(EACCES), Cp1251("нет прав на чтение"));
  EXPECT_EQ(ReadErrorReason(EISDIR), Cp1251("это папка"));
  EXPECT_EQ(ReadErrorReason(EIO), Cp1251("ошибка чтения или записи на устройстве"));
  // Every cause in words: no number in any reason, and never an empty one.
  for (int err = 1; err < 134; ++err) {
    SCOPED_TRACE(err);
    for (const std::string& reason : {ReadErrorReason(err), WriteErrorReason(err)}) {
      EXPECT_FALSE(reason.empty());
      EXPECT_EQ(reason.find_first_of("0123456789"), std::string::npos) << Cp1251ToUtf8(reason);
    }
  }
}

TEST(JoinPath, JoinsWithOneSlash) {
  struct Case {
    std::string folder;
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"", "BaseCores.txt", "BaseCores.txt"},
      {"/home/u", "BaseCores.txt", "/home/u/BaseCores.txt"},
      {"/home/u/", "BaseCores.txt", "/home/u/BaseCores.txt"},
      {"/", "BaseCores.txt", "/BaseCores.txt"},
      {"/home/u", "/etc/BaseCores.txt", "/etc/BaseCores.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " + " + c.name);
    EXPECT_EQ(JoinPath(c.folder, c.name), c.expected);
  }
}

TEST(CurrentFolder, IsTheWorkingFolder) {
  const std::string folder = CurrentFolder();
  ASSERT_FALSE(folder.empty());
  struct stat here {}, there {};
  ASSERT_EQ(::stat(".", &here), 0);
  ASSERT_EQ(::stat(folder.c_str(), &there), 0);
  EXPECT_EQ(here.st_ino, there.st_ino);
  EXPECT_EQ(here.st_dev, there.st_dev);
  EXPECT_EQ(&DefaultFileStore(), &DefaultFileStore());
}

}  // namespace
}  // namespace quandel
