// A change of the catalogue file under the lock, applied to the file as it is at that moment.
#include "catalogue/catalogue_change.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/catalogue_text.h"
#include "platform/file_lock.h"
#include "tests/test_support.h"

namespace quandel::testing {
namespace {

// Each test gets a fresh temporary folder and one FailableFileStore. Path names the catalogue file
// inside that folder. folder_ reads and writes that file directly, outside the store, so the
// store's writes counter sees only what a change itself does.
class CatalogueChangeTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder_.File("BaseCores.txt"); }
  TempFolder folder_;
  FailableFileStore files_;
};

// The steps share one file and run in order, each starting from what the earlier steps left. Step
// two shows that a change reads the file when it runs: a+b is written behind its back, and
// appending c gives a+b+c rather than a+c.
TEST_F(CatalogueChangeTest, EachChangeIsAppliedToTheFileAsItIsNow) {
  const std::string a = Entry("E 1 N87", "1", "1", "1", "1", "1");
  const std::string b = Entry("E 2 N87", "2", "2", "2", "2", "2");
  const std::string c = Entry("E 3 N87", "3", "3", "3", "3", "3");
  struct Step {
    const char* what;
    bool append;
    std::string entryOrName;
    std::string onDiskBefore;  // written behind the change's back first, unless empty
    CatalogueChangeStatus status;
    std::string after;
  };
  // Order matters: the third step can remove b only because the second put it there, and the
  // fourth then finds it gone. "1 N87" occurs inside the name E 1 N87 but is not a whole name, so
  // it is not found.
  const Step steps[] = {
      {"append to a missing file creates it", true, a, "", CatalogueChangeStatus::kDone, a},
      {"another program appended b meanwhile", true, c, a + b, CatalogueChangeStatus::kDone, a + b + c},
      {"remove the middle entry", false, "E 2 N87", "", CatalogueChangeStatus::kDone, a + c},
      {"remove what is gone already", false, "E 2 N87", "", CatalogueChangeStatus::kNotFound, a + c},
      {"a name found only inside another", false, "1 N87", "", CatalogueChangeStatus::kNotFound, a + c},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // An empty onDiskBefore means no outside write, so the file keeps what the previous step left.
    if (!step.onDiskBefore.empty()) folder_.Write("BaseCores.txt", step.onDiskBefore);
    // The count is taken before the call, so the difference is the writes this change alone made:
    // one on kDone, none when nothing was found.
    const int writes = files_.writes;
    const CatalogueChange change = step.append ? AppendCatalogueEntry(files_, Path(), step.entryOrName)
                                               : RemoveCatalogueEntry(files_, Path(), step.entryOrName);
    EXPECT_EQ(change.status, step.status);
    EXPECT_EQ(change.text, step.after);  // what was written, or the file as read when nothing was
    EXPECT_EQ(folder_.Read("BaseCores.txt"), step.after);
    EXPECT_EQ(files_.writes - writes, step.status == CatalogueChangeStatus::kDone ? 1 : 0);
  }
  // A missing file holds nothing to remove, and removing from it creates nothing.
  std::remove(Path().c_str());
  const CatalogueChange change = RemoveCatalogueEntry(files_, Path(), "E 1 N87");
  EXPECT_EQ(change.status, CatalogueChangeStatus::kNotFound);
  EXPECT_EQ(change.text, "");
  // Removing from a missing file reports kNotFound with empty text and must not bring the file
  // into being.
  EXPECT_FALSE(folder_.Exists("BaseCores.txt"));
}

// Every failure case runs for both append and remove. In each one the file must read back byte for
// byte as before; only the status and the reason differ between cases.
TEST_F(CatalogueChangeTest, AFileThatCannotBeReadOrWrittenIsLeftAsItWas) {
  const std::string before = Entry("E 1 N87", "1", "1", "1", "1", "1");
  struct Case {
    const char* what;
    bool unreadable;
    bool failWrites;
    mode_t mode;
    CatalogueChangeStatus status;
    const char* reasonUtf8;
  };
  const Case cases[] = {
      {"unreadable", true, false, 0644, CatalogueChangeStatus::kUnreadable, "нет прав на чтение"},
      {"disk full", false, true, 0644, CatalogueChangeStatus::kWriteFailed, "на диске нет свободного места"},
      {"read-only", false, false, 0444, CatalogueChangeStatus::kWriteFailed, "файл защищён от записи"},
  };
  for (const Case& c : cases) {
    for (const bool append : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (append ? ", append" : ", remove"));
      folder_.Write("BaseCores.txt", before);
      // Mode 0644 keeps the file writable, while 0444 makes it read-only so that the change's real
      // write fails.
      ASSERT_EQ(::chmod(Path().c_str(), c.mode), 0);
      // Both store settings are assigned on every pass, so an unreadable path or failing writes
      // from one case do not carry over into the next.
      files_.unreadable = c.unreadable ? Path() : std::string();
      files_.failWrites = c.failWrites;
      const CatalogueChange change = append ? AppendCatalogueEntry(files_, Path(), Entry("X", "", "", "", "", "1"))
                                            : RemoveCatalogueEntry(files_, Path(), "E 1 N87");
      EXPECT_EQ(change.status, c.status);
      EXPECT_EQ(change.reason, W(c.reasonUtf8));
      EXPECT_EQ(folder_.Read("BaseCores.txt"), before);
      // Restores a writable mode before the next pass, whose folder_.Write would otherwise meet a
      // read-only file.
      ASSERT_EQ(::chmod(Path().c_str(), 0644), 0);
    }
  }
}

TEST_F(CatalogueChangeTest, ParallelChangesKeepEveryOne) {
  // Eight writers of twenty entries each, all on one file at once, each change with its own lock file
  // descriptor (as separate programs have): every entry ends up in the file exactly once.
  constexpr int kWriters = 8, kEach = 20;
  const std::string old = Entry("E old N87", "1", "1", "1", "1", "1");
  folder_.Write("BaseCores.txt", old);
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      // Each thread has its own DiskFileStore, so the writers share nothing but the file and its
      // lock.
      DiskFileStore disk;
      for (int k = 0; k < kEach; ++k) {
        const std::string name = "W" + std::to_string(w) + "-" + std::to_string(k);
        // failures is atomic because all eight threads increment it.
        if (AppendCatalogueEntry(disk, Path(), Entry(name, "1", "1", "1", "1", "1")).status != CatalogueChangeStatus::kDone)
          ++failures;
        // Every other entry of its own is taken out again.
        if (k % 2 == 1 && RemoveCatalogueEntry(disk, Path(), name).status != CatalogueChangeStatus::kDone) ++failures;
      }
    });
  }
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures.load(), 0);
  const std::string text = folder_.Read("BaseCores.txt");
  // The entry that was present before the writers started must still lead the file.
  EXPECT_EQ(text.compare(0, old.size(), old), 0);
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kEach; ++k) {
      const std::string header = "[W" + std::to_string(w) + "-" + std::to_string(k) + "]";
      const size_t first = text.find(header);
      SCOPED_TRACE(header);
      // Even k stay and odd k were removed again. For writer 3, only [W3-0], [W3-2], … remain,
      // each found once.
      EXPECT_EQ(first != std::string::npos, k % 2 == 0);
      if (first != std::string::npos) {
        EXPECT_EQ(text.find(header, first + 1), std::string::npos);
      }
    }
  }
  // Worked size: 8*20/2 = 80 kept entries, each the length of one with a two-digit k such as
  // W0-00. Per writer the kept one-digit k are 0, 2, 4, 6 and 8, so 8*5 = 40 bytes come off.
  EXPECT_EQ(text.size(), old.size() + static_cast<size_t>(kWriters * kEach / 2) * Entry("W0-00", "1", "1", "1", "1", "1").size() -
                             static_cast<size_t>(kWriters * 5));  // names "Wn-k" of one digit are one byte shorter
}

TEST_F(CatalogueChangeTest, AChangeWaitsForTheLockOfAnotherProgram) {
  folder_.Write("BaseCores.txt", "");
  std::thread change;
  {
    // This lock stands for another program holding the catalogue. The thread's append has to wait
    // until this scope ends.
    const FileLock other(Path(), 1000);
    ASSERT_TRUE(other.held());
    change = std::thread([this] {
      DiskFileStore disk;
      AppendCatalogueEntry(disk, Path(), Entry("X", "", "", "", "", "1"));
    });
    // After 200 ms the file is still empty, so the append has not gone ahead without the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(folder_.Read("BaseCores.txt"), "");  // still waiting
    // A second lock with a short wait gives up and says why.
    const FileLock impatient(Path(), 50);
    EXPECT_FALSE(impatient.held());
    EXPECT_EQ(impatient.reason(), W("файл занят другой программой"));
  }
  // Leaving the scope released the held lock, so the waiting append finishes and the thread can be
  // joined.
  change.join();
  EXPECT_EQ(folder_.Read("BaseCores.txt"), Entry("X", "", "", "", "", "1"));
}

// Both links resolve to real/cores.txt, one directly and one through the other link, so both give
// the same lock file beside the real target, even though that target does not exist yet. A plain
// path only gains ".lock".
TEST_F(CatalogueChangeTest, ProgramsReachingOneFileThroughLinksShareOneLock) {
  ASSERT_EQ(::mkdir(folder_.File("real").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("real/cores.txt", Path().c_str()), 0);
  ASSERT_EQ(::symlink(Path().c_str(), folder_.File("second-link").c_str()), 0);
  EXPECT_EQ(FileLock::LockPathFor(Path()), folder_.File("real/cores.txt.lock"));
  EXPECT_EQ(FileLock::LockPathFor(folder_.File("second-link")), folder_.File("real/cores.txt.lock"));
  EXPECT_EQ(FileLock::LockPathFor(folder_.File("plain.txt")), folder_.File("plain.txt.lock"));
}

}  // namespace
}  // namespace quandel::testing
