// The window places, the docked analysis and the recent files kept in QuandelWindows.ini: what a file's text
// means, the recent list's rules, and changes that keep what another window wrote meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/window_settings.h"
#include "tests/test_support.h"

namespace quandel {
namespace {

using Paths = std::vector<std::string>;

TEST(WindowSettings, ATextHoldsPlacesTheDockAndTheRecentFiles) {
  const struct {
    const char* name;
    const char* text;
    bool hasMain;
    WindowPlace main;
    bool docked;
    Paths recent;
  } kCases[] = {
      {"empty", "", false, {}, false, {}},
      {"all", "place_main=10,20,990,505\nanalysis_docked=1\nrecent=/a b/x.sav\nrecent=/y.sav\n", true,
       {10, 20, 990, 505}, true, {"/a b/x.sav", "/y.sav"}},
      {"hand edit", "; mine\r\n place_main = -5 , 7,300,200 \r\n\r\nanalysis_docked = 0\r\n", true,
       {-5, 7, 300, 200}, false, {}},
      {"a path keeps its blanks", "recent= /lead and trail.sav \n", false, {}, false, {" /lead and trail.sav "}},
      {"no size", "place_main=1,2,0,5\n", false, {}, false, {}},
      {"too few numbers", "place_main=1,2,3\n", false, {}, false, {}},
      {"not a number", "place_main=1,2,3,4x\n", false, {}, false, {}},
      {"beyond any desktop", "place_main=1,2,3,1000000\n", false, {}, false, {}},
      {"the last place counts", "place_main=1,2,3,4\nplace_main=bad\n", false, {}, false, {}},
      {"a repeated path once", "recent=/a.sav\nrecent=/a.sav\nrecent=\n", false, {}, false, {"/a.sav"}},
      {"at most eight", "recent=1\nrecent=2\nrecent=3\nrecent=4\nrecent=5\nrecent=6\nrecent=7\nrecent=8\nrecent=9\n",
       false, {}, false, {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const WindowSettings settings = ParseWindowSettings(c.text);
    const auto main = settings.places.find("main");
    ASSERT_EQ(main != settings.places.end(), c.hasMain);
    if (c.hasMain) {
      EXPECT_EQ(main->second, c.main);
    }
    EXPECT_EQ(settings.analysisDocked, c.docked);
    EXPECT_EQ(settings.recentFiles, c.recent);
    // What is written reads back the same.
    const WindowSettings again = ParseWindowSettings(FormatWindowSettings(settings));
    EXPECT_EQ(again.places, settings.places);
    EXPECT_EQ(again.analysisDocked, settings.analysisDocked);
    EXPECT_EQ(again.recentFiles, settings.recentFiles);
  }
}

TEST(WindowSettings, TheRecentListPutsTheNewestFirstOnceAndKeepsEight) {
  const struct {
    const char* name;
    Paths before;
    const char* path;
    Paths after;
  } kCases[] = {
      {"first", {}, "/a.sav", {"/a.sav"}},
      {"again moves up", {"/b.sav", "/a.sav", "/c.sav"}, "/a.sav", {"/a.sav", "/b.sav", "/c.sav"}},
      {"the oldest drops", {"1", "2", "3", "4", "5", "6", "7", "8"}, "9", {"9", "1", "2", "3", "4", "5", "6", "7"}},
      {"a line break is not kept", {"/a.sav"}, "/x\n.sav", {"/a.sav"}},
      {"nor an empty name", {"/a.sav"}, "", {"/a.sav"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithRecentFile(c.before, c.path), c.after);
  }
}

TEST(WindowSettings, AChangeKeepsWhatAnotherWindowWroteAndTheOtherLines) {
  testing::TempFolder folder;
  DiskFileStore files;
  EXPECT_TRUE(ReadWindowSettings(files, folder.path()).recentFiles.empty());
  // Two windows started on the same file: each changes its one setting in the file as it is now.
  ASSERT_TRUE(ChangeWindowSettings(
      files, folder.path(), [](WindowSettings& s) { s.places["main"] = WindowPlace{1, 2, 3, 4}; }, nullptr));
  ASSERT_TRUE(ChangeWindowSettings(
      files, folder.path(), [](WindowSettings& s) { s.recentFiles = WithRecentFile(s.recentFiles, "/a.sav"); },
      nullptr));
  ASSERT_TRUE(ChangeWindowSettings(
      files, folder.path(), [](WindowSettings& s) { s.places["analysis"] = WindowPlace{5, 6, 7, 8}; }, nullptr));
  EXPECT_EQ(folder.Read(kWindowSettingsFileName),
            "place_analysis=5,6,7,8\nplace_main=1,2,3,4\nrecent=/a.sav\n");
  EXPECT_FALSE(folder.Exists("Quandel.ini"));

  // A hand's comment and an unknown key stay; a change that changes nothing writes nothing.
  folder.Write(kWindowSettingsFileName, "# mine\nplace_main=1,2,3,4\nzoom=2\n");
  ASSERT_TRUE(ChangeWindowSettings(files, folder.path(), [](WindowSettings& s) { s.analysisDocked = true; }, nullptr));
  EXPECT_EQ(folder.Read(kWindowSettingsFileName), "# mine\nzoom=2\nplace_main=1,2,3,4\nanalysis_docked=1\n");
  const std::string before = folder.Read(kWindowSettingsFileName);
  ASSERT_TRUE(ChangeWindowSettings(files, folder.path(), [](WindowSettings& s) { s.analysisDocked = true; }, nullptr));
  EXPECT_EQ(folder.Read(kWindowSettingsFileName), before);

  // A damaged (too large) file is neither read nor changed.
  folder.Write(kWindowSettingsFileName, std::string(65 * 1024, 'x'));
  std::string reason;
  EXPECT_FALSE(ChangeWindowSettings(
      files, folder.path(), [](WindowSettings& s) { s.recentFiles = {"/b.sav"}; }, &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(folder.Read(kWindowSettingsFileName).size(), 65u * 1024);
}

}  // namespace
}  // namespace quandel
