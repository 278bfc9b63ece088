// Where the file dialogs start, and the name "Сохранить" saves a chosen path under.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/design_record.h"
#include "res/resource_ids.h"
#include "tests/dialog_harness.h"
#include "ui/file_dialog_rules.h"

namespace quandel::testing {
namespace {

TEST(FileDialogRules, StartsInTheLastFolderElseDocumentsElseHomeNeverTheDataFolder) {
  const std::set<std::string> folders = {"/home/u", "/home/u/Документы", "/home/u/designs",
                                         "/home/u/.local/share/quandel", "/home/u/.local/share/quandel/old",
                                         "/home/u/.local/share/quandelx"};
  const auto isFolder = [&folders](const std::string& path) { return folders.count(path) > 0; };
  const std::string data = "/home/u/.local/share/quandel";
  const struct {
    const char* name;
    StartFolderCandidates candidates;
    const char* start;
  } cases[] = {
      {"first time", {"", "/home/u/Документы", "/home/u", data}, "/home/u/Документы"},
      {"no documents folder", {"", "/home/u/Documents", "/home/u", data}, "/home/u"},
      {"documents unknown", {"", "", "/home/u", data}, "/home/u"},
      {"the folder last used", {"/home/u/designs", "/home/u/Документы", "/home/u", data}, "/home/u/designs"},
      {"last used, since removed", {"/home/u/gone", "/home/u/Документы", "/home/u", data}, "/home/u/Документы"},
      {"the data folder last used", {data, "/home/u/Документы", "/home/u", data}, "/home/u/Документы"},
      {"inside the data folder", {data + "/old", "/home/u/Документы", "/home/u", data}, "/home/u/Документы"},
      {"data folder given with a slash", {data, "", "/home/u", data + "/"}, "/home/u"},
      {"a folder that only begins like it", {data + "x", "", "/home/u", data}, "/home/u/.local/share/quandelx"},
      {"documents is the data folder", {"", data, "/home/u", data}, "/home/u"},
      {"home is the data folder", {"", "", data, data}, data.c_str()},  // nothing better exists
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StartFolder(c.candidates, isFolder), c.start);
  }
}

// The rule the save dialog's question uses is the rule "Сохранить" saves by: for each chosen path, the
// file written is the one the rule names.
TEST(FileDialogRules, TheNameAskedAboutIsTheNameSavedUnder) {
  const char* const chosen[] = {"a.sav", "a.SAV", "a.Sav", "a", "a.txt", "E 10.8В, 19Вх6.8А", "a.sav.bak",
                                "sav", ".sav"};
  for (const char* name : chosen) {
    SCOPED_TRACE(name);
    TempFolder folder;
    std::unique_ptr<DialogHarness> harness = MakeMemoryHarness(folder.path());
    harness->dialog().InitControls();
    harness->prompts.savePaths.push_back(folder.File(name));
    harness->Click(IDC_SAVE);
    const std::string expected = PathWithDefaultExtension(folder.File(name), "sav");
    DesignRecord record;
    std::string bytes;
    ASSERT_TRUE(harness->files.ReadFile(expected, bytes, nullptr));
    EXPECT_TRUE(DecodeDesignRecord(bytes, record, nullptr));
    if (expected != folder.File(name)) {
      EXPECT_FALSE(folder.Exists(name));
    }
  }
  EXPECT_EQ(PathWithDefaultExtension("x", ""), "x");
}

}  // namespace
}  // namespace quandel::testing
