// Where the file dialogs start, and the name "Сохранить" saves a chosen path under.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/design_record.h"
#include "res/resource_ids.h"
#include "tests/dialog_harness.h"
#include "ui/report/design_report.h"
#include "ui/dialog/file_dialog_rules.h"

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
    ASSERT_EQ(harness->prompts.saveRequests.size(), 1u);
    const std::string expected = SavedPathFor(folder.File(name), harness->prompts.saveRequests.front());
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

// The report's save dialog offers PDF and HTML; the report is written as HTML where the name ends in
// ".html" and as PDF otherwise, with ".pdf" added to a name that does not end so.
TEST(FileDialogRules, TheReportIsSavedUnderTheNameItsRuleGives) {
  FileDialogRequest report;
  report.filters = {{"PDF", "*.pdf"}, {"HTML", "*.html"}};
  report.defaultExtension = "pdf";
  for (const char* chosen : {"r", "r.pdf", "r.PDF", "r.html", "r.Html", "r.htm", "r.txt", "r.html.bak", ".html"}) {
    SCOPED_TRACE(chosen);
    const std::string path = chosen;
    const bool pdf = path.size() >= 4 && (path.substr(path.size() - 4) == ".pdf" || path.substr(path.size() - 4) == ".PDF");
    const std::string written = IsHtmlReportPath(path) || pdf ? path : path + ".pdf";  // the report menu's rule
    EXPECT_EQ(SavedPathFor(path, report), written);
  }
  // A filter for every file names no extension.
  FileDialogRequest any;
  any.filters = {{"*.*", "*.*"}};
  any.defaultExtension = "sav";
  EXPECT_EQ(SavedPathFor("a.txt", any), "a.txt.sav");
}

}  // namespace
}  // namespace quandel::testing
