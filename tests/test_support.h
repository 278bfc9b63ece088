// Small helpers shared by the tests: a temporary folder on disk and a file store whose writes can be
// made to fail (tests run as root, so permissions cannot be used to stop a write).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/cp1251.h"
#include "platform/file_store.h"

namespace quandel::testing {

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/quandel-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
  }
  ~TempFolder() {
    std::error_code ignored;  // what cannot be removed stays in /tmp
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::ifstream(File(name)).good(); }

 private:
  std::string path_;
};

// Reads and writes the disk, except that writes fail while `failWrites` is set, and that the file
// `unreadable` (a path) cannot be read although it is there, as a file of another owner with mode 0600
// would be for a user other than root.
class FailableFileStore final : public FileStore {
 public:
  bool ReadFile(const std::string& path, std::string& bytes, std::string* reason) override {
    if (!unreadable.empty() && path == unreadable && disk_.Exists(path)) {
      if (reason) *reason = Cp1251("нет прав на чтение");
      return false;
    }
    return disk_.ReadFile(path, bytes, reason);
  }
  bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) override {
    ++writes;
    if (failWrites) {
      if (reason) *reason = Cp1251("на диске нет свободного места");
      return false;
    }
    return disk_.WriteFileAtomic(path, bytes, reason);
  }
  bool failWrites = false;
  int writes = 0;
  std::string unreadable;

 private:
  DiskFileStore disk_;
};

// One catalogue entry, byte for byte as the program writes it.
inline std::string Entry(const std::string& name, const std::string& ae, const std::string& an,
                         const std::string& le, const std::string& ve, const std::string& mu) {
  return "[" + name + "]\r\nAe = " + ae + "\r\nAn = " + an + "\r\nle = " + le + "\r\nVe = " + ve +
         "\r\nmu = " + mu + "\r\n\r\n";
}

// UTF-8 literal to the program's code page 1251.
inline std::string W(const char* utf8) { return Cp1251(utf8); }

}  // namespace quandel::testing
