/*
 * Checks the catalogue text functions against table-driven cases: listing names by shape index,
 * reading one key's value after a name, locating and removing an entry, building an entry, and
 * composing or splitting a core's name from typed text, material and shape. Each row runs under
 * SCOPED_TRACE with its description, so a failure names its case. Entry, kFourCores and kRussia
 * are shared inputs. Many rows pin edge behaviour, such as names found inside longer names, keys
 * read from the next entry and zero bytes in the text, so any change to the matching rules shows
 * up here.
 */
#include "catalogue/catalogue_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quandel {
namespace {

using Items = std::vector<std::string>;

// "Россия" in code page 1251.
const std::string kRussia = "\xD0\xEE\xF1\xF1\xE8\xFF";

// An, le, Ve and mu are fixed at 1 to 4, so the tests vary only the name and Ae.
std::string Entry(const std::string& name, const std::string& ae) {
  return BuildCoreEntry(name, ae, "1", "2", "3", "4");
}

// One core of each standard shape, in a deliberately unsorted order.
const std::string kFourCores = Entry("EI 28.0/17.0/10.7/7.2 PC40", "52.5") +
                               Entry("E 42/21/15 N27", "180") + Entry("ER 11/2.5/6 N87", "11.9") +
                               Entry("ETD 29 N87", "76");

// Shapes 0 to 3 list names holding E, EI, ER and ETD, and indexes outside 0..4 list nothing. A
// match anywhere in the text yields everything from the match up to the next ']', and the scan
// resumes past that ']'. So [PE 5] lists E 5, and an E inside a value runs on into the next
// header. Some bytes after E reject it, DEL and the F of EFD among them. Shape 4 takes each '['
// not followed by E. A match with no later ']' yields an empty item and ends the scan.
TEST(ScanCoreList, ListsWhatEachShapeMatches) {
  struct Case {
    const char* what;
    std::string catalogue;
    int shape;
    Items expected;
  };
  const Case cases[] = {
      {"four cores, E", kFourCores, 0, {"E 42/21/15 N27"}},
      {"four cores, EI", kFourCores, 1, {"EI 28.0/17.0/10.7/7.2 PC40"}},
      {"four cores, ER", kFourCores, 2, {"ER 11/2.5/6 N87"}},
      {"four cores, ETD", kFourCores, 3, {"ETD 29 N87"}},
      {"four cores, other", kFourCores, 4, {}},
      {"ring, E", Entry("Ring 20 N87", "1"), 0, {}},
      {"ring, EI", Entry("Ring 20 N87", "1"), 1, {}},
      {"ring, ER", Entry("Ring 20 N87", "1"), 2, {}},
      {"ring, ETD", Entry("Ring 20 N87", "1"), 3, {}},
      {"ring, other", Entry("Ring 20 N87", "1"), 4, {"Ring 20 N87"}},
      {"EFD, E", Entry("EFD 20 N87", "1"), 0, {}},
      {"EFD, EI", Entry("EFD 20 N87", "1"), 1, {}},
      {"EFD, ER", Entry("EFD 20 N87", "1"), 2, {}},
      {"EFD, ETD", Entry("EFD 20 N87", "1"), 3, {}},
      {"EFD, other", Entry("EFD 20 N87", "1"), 4, {}},
      {"EI inside a ring's name, EI", Entry("Ring EI 20 N87", "1"), 1, {"EI 20 N87"}},
      {"EI inside a ring's name, E", Entry("Ring EI 20 N87", "1"), 0, {}},
      {"EI inside a ring's name, other", Entry("Ring EI 20 N87", "1"), 4, {"Ring EI 20 N87"}},
      {"file order kept", Entry("E 30", "1") + Entry("E 10", "1") + Entry("E 20", "1"), 0,
       {"E 30", "E 10", "E 20"}},
      // 'A' (0x41) lies below the rejected range, a digit too, Cyrillic above it.
      {"E followed by A, digit or Cyrillic", "[EA 5][E42/21][E\xC0\xC1]", 0,
       {"EA 5", "E42/21", "E\xC0\xC1"}},
      {"E followed by DEL is rejected", "[E\x7F 5]", 0, {}},
      {"E inside a name", "[PE 5]", 0, {"E 5"}},
      {"E in a value, up to the next header", "[X]\r\nAe = 1E-3\r\n\r\n[Y]", 0, {"E-3\r\n\r\n[Y"}},
      {"scan resumes after the item", "[E 1 E 2]", 0, {"E 1 E 2"}},
      {"EI found twice in one name", "[EI 1 EI 2][EI 3]", 1, {"EI 1 EI 2", "EI 3"}},
      {"ETD is not ER", "[ETD 1][ER 2]", 2, {"ER 2"}},
      {"no closing bracket: empty item, scan ends", "[E 1\r\n", 0, {""}},
      {"no closing bracket after earlier items", "[E 1][E 2", 0, {"E 1", ""}},
      {"E as the last byte", "[X] E", 0, {""}},
      {"other: bracket as the last byte", "[X][", 4, {"X", ""}},
      {"other: bracket inside a name", "[[X]", 4, {"[X"}},
      {"other: empty name", "[]", 4, {""}},
      {"zero bytes do not end the text", std::string("\0[E 5]\0[Q]", 10), 0, {"E 5"}},
      {"zero bytes, other", std::string("\0[E 5]\0[Q]", 10), 4, {"Q"}},
      {"LF-only lines", "[ETD 34 N87]\nAe = 97\n\n[P 14 N87]\nAe = 25\n", 3, {"ETD 34 N87"}},
      {"empty catalogue", "", 0, {}},
      {"empty catalogue, other", "", 4, {}},
      {"shape below range", kFourCores, -1, {}},
      {"shape above range", kFourCores, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScanCoreList(c.catalogue, c.shape), c.expected);
  }
}

TEST(ScanCoreList, StaysLinearOnLargeAndHostileTexts) {
  std::string big;
  for (int n = 0; n < 20000; ++n) big += Entry("E " + std::to_string(n) + " N87", "10");
  // Thousands of rejected matches in front of one far "]" would cost
  // quadratic time if each match searched for the "]" before being rejected.
  std::string rejectedE;
  // Each E is followed by B and rejected. The lone ']' comes only at the very end.
  for (int n = 0; n < 1000000; ++n) rejectedE += "EB";
  rejectedE += "]";
  std::string rejectedBracket;
  // Under shape 4 each '[' is followed by E and rejected, again with one ']' at the end.
  for (int n = 0; n < 1000000; ++n) rejectedBracket += "[E";
  rejectedBracket += "]";

  // One clock spans all four scans, so the bound covers their sum.
  const auto start = std::chrono::steady_clock::now();
  const Items listed = ScanCoreList(big, 0);
  const Items none = ScanCoreList(big, 4);
  const Items noE = ScanCoreList(rejectedE, 0);
  const Items noOther = ScanCoreList(rejectedBracket, 4);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  // Each of the 20000 entries is listed under E once, in file order. None is listed under shape 4,
  // since every name starts with E.
  ASSERT_EQ(listed.size(), 20000u);
  EXPECT_EQ(listed.front(), "E 0 N87");
  EXPECT_EQ(listed.back(), "E 19999 N87");
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(noE.empty());
  EXPECT_TRUE(noOther.empty());
  // Well under 10 ms in a plain build; the bound leaves room for sanitizers
  // and a loaded machine while still failing any quadratic walk.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000);
}

// GetCoreValue finds the first occurrence of the name anywhere in the text, then the first
// occurrence of the key after it, then the next '='. Past any spaces, the value runs until a
// space, a tab, CR, a zero byte, a Cyrillic byte or the end of the text. A tab is not skipped, so
// it ends the value at once and leaves it empty.
TEST(GetCoreValue, FollowsTheSearchRules) {
  struct Case {
    const char* what;
    std::string catalogue;
    std::string name;
    std::string key;
    std::string expected;
  };
  // Worked example: for the name ETD 29 Sample N87 and the key le, the first le after the name's
  // start is the one inside Sample. The next '=' after it belongs to Ae, so the result is 76.
  const std::string sample = "[ETD 29 Sample N87]\r\nAe = 76\r\nAn = 90\r\nle = 72\r\n";
  // Entry A has no mu, so the search runs past A's end and returns B's 3.
  const std::string twoEntries = "[A]\r\nAe = 1\r\n\r\n[B]\r\nAe = 2\r\nmu = 3\r\n\r\n";
  const Case cases[] = {
      {"program layout", Entry("E 42/21/15 N27", "180.00"), "E 42/21/15 N27", "Ae", "180.00"},
      {"each key of an entry", BuildCoreEntry("X", "1", "2", "3", "4", "5"), "X", "Ve", "4"},
      {"no spaces", "[X]\r\nAe=52.5\r\n", "X", "Ae", "52.5"},
      {"several spaces and a comma", "[X]\r\nAe =   52,5\r\n", "X", "Ae", "52,5"},
      {"empty value", "[X]\r\nAe = \r\nAn = 7\r\n", "X", "Ae", ""},
      {"value ends at a space", "[X]\r\nAe = 52 5\r\n", "X", "Ae", "52"},
      {"tab is not skipped", "[X]\r\nAe =\t52\r\n", "X", "Ae", ""},
      {"Cyrillic ends a value", "[X]\r\nAe = 52\xEC\xEC\r\n", "X", "Ae", "52"},
      {"DEL belongs to a value", "[X]\r\nAe = 5\x7F" "6\r\n", "X", "Ae", "5\x7F" "6"},
      {"zero byte ends a value", std::string("[X]\r\nAe = 5\0" "6\r\n", 15), "X", "Ae", "5"},
      {"value up to the end of the text", "[X]\r\nAe = 52", "X", "Ae", "52"},
      {"'=' at the very end", "[X]\r\nAe =", "X", "Ae", ""},
      {"keys in any order", "[X]\r\nmu = 2000\r\nAe = 52\r\n", "X", "Ae", "52"},
      {"key found inside the name", sample, "ETD 29 Sample N87", "le", "76"},
      {"missing key taken from the next entry", twoEntries, "A", "mu", "3"},
      {"first entry of a twice-added name wins", Entry("E 5", "1") + Entry("E 5", "2"), "E 5", "Ae", "1"},
      {"name found inside a longer name first", Entry("Ring EI 20", "9") + Entry("EI 20", "1"),
       "EI 20", "Ae", "9"},
      {"key is case-sensitive", "[X]\r\nAE = 1\r\nAe = 2\r\n", "X", "Ae", "2"},
      {"LF-only lines", "[P 14 N87]\nAe = 25\nAn = 9\nle = 20\n", "P 14 N87", "le", "20"},
      {"unknown name", Entry("E 5", "1"), "E 6", "Ae", ""},
      {"key absent after the name", "[X]\r\nmu = 5\r\n", "X", "Ae", ""},
      {"no '=' after the key", "Ae = 7\r\n[X]\r\nAe 5\r\n", "X", "Ae", ""},
      {"empty catalogue", "", "X", "Ae", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetCoreValue(c.catalogue, c.name, c.key), c.expected);
  }
}

// These are offsets of the first occurrence. EI 20 sits inside [Ring EI 20] at 6, just past "[Ring
// ". [EI 20] starts at 14, past the 12-byte first header and its CR LF. Matching is
// case-sensitive, an empty name matches at 0, and zero bytes count as ordinary text.
TEST(LocateCoreName, FindsTheFirstOccurrence) {
  const std::string catalogue = "[Ring EI 20]\r\n[EI 20]\r\n";
  EXPECT_EQ(LocateCoreName(catalogue, "EI 20"), 6u);
  EXPECT_EQ(LocateCoreName(catalogue, "[EI 20]"), 14u);
  EXPECT_EQ(LocateCoreName(catalogue, "ei 20"), std::string::npos);
  EXPECT_EQ(LocateCoreName(catalogue, ""), 0u);
  EXPECT_EQ(LocateCoreName(std::string("\0[Q]", 4), "Q"), 2u);
}

// RemoveCoreEntry cuts only the first entry headed by exactly '[' name ']'. The cut runs from that
// header's '[' to the next '[' after the header, or to the end of the text, and the function
// returns whether it cut. Bare occurrences in values and inside longer headers are skipped. An
// empty name removes nothing, even when [] is present.
TEST(RemoveCoreEntry, CutsExactlyOneWholeEntry) {
  const std::string e1 = Entry("E 1", "1");
  const std::string e2 = Entry("E 2", "2");
  const std::string e3 = Entry("E 3", "3");
  struct Case {
    const char* what;
    std::string catalogue;
    std::string name;
    bool removed;
    std::string expected;
  };
  const Case cases[] = {
      {"first", e1 + e2 + e3, "E 1", true, e2 + e3},
      {"middle", e1 + e2 + e3, "E 2", true, e1 + e3},
      {"last", e1 + e2 + e3, "E 3", true, e1 + e2},
      {"only", e1, "E 1", true, ""},
      {"entry without trailing empty line", "[X]\r\nAe = 1[Y]\r\n", "X", true, "[Y]\r\n"},
      {"LF-only", "[X]\nAe = 1\n\n[Y]\nAe = 2\n", "Y", true, "[X]\nAe = 1\n\n"},
      {"name only inside a longer name", Entry("Ring EI 20 N87", "1"), "EI 20 N87", false,
       Entry("Ring EI 20 N87", "1")},
      {"bare occurrence before the header", "[R]\r\nmu = E 1\r\n\r\n" + e1 + e2, "E 1", true,
       "[R]\r\nmu = E 1\r\n\r\n" + e2},
      {"prefix of a later header", Entry("E 10", "10") + Entry("E 1", "1") + e3, "E 1", true,
       Entry("E 10", "10") + e3},
      {"longer name of a prefix", Entry("E 1", "1") + Entry("E 10", "10"), "E 10", true,
       Entry("E 1", "1")},
      {"twice added: the first goes", Entry("E 5", "1") + Entry("E 5", "2"), "E 5", true,
       Entry("E 5", "2")},
      {"bracket inside the name", "[[X]\r\nAe = 1\r\n\r\n[Y]\r\n", "[X", true, "[Y]\r\n"},
      {"zero bytes kept around", std::string("\0[X]\0[Y]\0", 9), "X", true, std::string("\0[Y]\0", 5)},
      {"unknown name", e1 + e2, "E 4", false, e1 + e2},
      {"empty name", "[]\r\nAe = 1\r\n" + e1, "", false, "[]\r\nAe = 1\r\n" + e1},
      {"case differs", e1, "e 1", false, e1},
      {"empty catalogue", "", "E 1", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.catalogue;
    EXPECT_EQ(RemoveCoreEntry(text, c.name), c.removed);
    EXPECT_EQ(text, c.expected);
  }
}

// An entry is the bracketed name line, then Ae, An, le, Ve and mu as "key = value", every line
// ending in CR LF, followed by an empty line. Values are written as given, empty ones and commas
// included.
TEST(BuildCoreEntry, WritesTheSevenLines) {
  EXPECT_EQ(BuildCoreEntry("EI 28.0/17.0/10.7/7.2 PC40", "52.50", "32.00", "39.5", "4.000", "2300"),
            "[EI 28.0/17.0/10.7/7.2 PC40]\r\nAe = 52.50\r\nAn = 32.00\r\nle = 39.5\r\n"
            "Ve = 4.000\r\nmu = 2300\r\n\r\n");
  // Data typed by hand go in as typed, empty ones too.
  EXPECT_EQ(BuildCoreEntry("Ring 20 " + kRussia, "", "1,5", "", "", "1000"),
            "[Ring 20 " + kRussia + "]\r\nAe = \r\nAn = 1,5\r\nle = \r\nVe = \r\nmu = 1000\r\n\r\n");
}

// The LF-only entry in front shows that a built entry is read back whatever line endings surround
// it. An was written empty and reads back empty.
TEST(BuildCoreEntry, ReadsBackThroughTheSearches) {
  const std::string catalogue = "[P 14 N87]\nAe = 25\n" + BuildCoreEntry("E 20 N27", "31.00", "", "", "", "1500");
  EXPECT_EQ(ScanCoreList(catalogue, 0), Items{"E 20 N27"});
  EXPECT_EQ(GetCoreValue(catalogue, "E 20 N27", "Ae"), "31.00");
  EXPECT_EQ(GetCoreValue(catalogue, "E 20 N27", "An"), "");
  EXPECT_EQ(GetCoreValue(catalogue, "E 20 N27", "mu"), "1500");
}

// A new core's name is the typed text, then the material suffix, then the
// shape prefix when the shape's token is missing.
TEST(CoreNameComposition, SuffixThenPrefix) {
  // MaterialSuffix gives a space and the material when it recognises one, and nothing otherwise.
  // WithShapePrefix then puts the shape's token and a space in front, unless the text already
  // contains that token. Worked example: 42/21/15 plus " N87" lacks E, so shape 0 gives E 42/21/15
  // N87. 25 NEW already holds an E, so it stays 25 NEW N87.
  struct Case {
    const char* what;
    std::string typed;
    std::string material;
    int shape;
    std::string expected;
  };
  // Shape 4 and shapes outside 0..3 get no prefix. Tokens are case-sensitive and belong to their
  // own shape, so ER 29 under ETD still gains ETD.
  const Case cases[] = {
      {"E gets its prefix", "42/21/15", "N87", 0, "E 42/21/15 N87"},
      {"E already in the name", "E42/21/15", "N87", 0, "E42/21/15 N87"},
      {"E anywhere in the name", "25 NEW", "N87", 0, "25 NEW N87"},
      {"EI, suffix appended whatever the name holds", "25 N87", "N87", 1, "EI 25 N87 N87"},
      {"EI typed", "28.0/17.0/10.7/7.2", "PC40", 1, "EI 28.0/17.0/10.7/7.2 PC40"},
      {"picked name gets its suffix again", "EI 28 PC40", "PC40", 1, "EI 28 PC40 PC40"},
      {"ER", "11/2.5/6", "N27", 2, "ER 11/2.5/6 N27"},
      {"ER token is case-sensitive", "er 11", "N27", 2, "ER er 11 N27"},
      {"ETD", "29", "N87", 3, "ETD 29 N87"},
      {"ETD with ER inside is still prefixed", "ER 29", "N87", 3, "ETD ER 29 N87"},
      {"other shape: no prefix", "Ring 20", kRussia, 4, "Ring 20 " + kRussia},
      {"unknown material: no suffix", "Ring 20", "3C95", 4, "Ring 20"},
      {"a measured ferrite after the four", "Ring 20", "3C90", 4, "Ring 20 3C90"},
      {"empty material", "29", "", 3, "ETD 29"},
      {"unknown shape: no prefix", "29", "N87", 7, "29 N87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WithShapePrefix(c.typed + MaterialSuffix(c.material), c.shape), c.expected);
  }
}

TEST(GetListedCoreValue, ReadsTheEntryHeadedByExactlyTheName) {
  // "EI 20 N87" occurs first inside "[Ring EI 20 N87]" (listed under EI by that text) and then as an
  // entry of its own; removal cuts the entry of its own, so selection reads that one too.
  const std::string ring = Entry("Ring EI 20 N87", "20");
  const std::string own = Entry("EI 20 N87", "33");
  struct Case {
    const char* what;
    std::string catalogue;
    std::string name;
    std::string ae;
  };
  // GetListedCoreValue prefers the first entry headed by exactly the name, whether it stands
  // before or after a longer name that holds it. Only when there is no such entry does it read
  // from the first occurrence, as GetCoreValue does.
  const Case cases[] = {
      {"own entry after a longer name", ring + own, "EI 20 N87", "33"},
      {"own entry before a longer name", own + ring, "EI 20 N87", "33"},
      {"no entry of its own: located as before", ring, "EI 20 N87", "20"},
      {"the longer name itself", ring + own, "Ring EI 20 N87", "20"},
      {"the same name twice: the first", own + Entry("EI 20 N87", "44"), "EI 20 N87", "33"},
      {"no such name", ring, "EI 99", ""},
      {"empty name: as GetCoreValue", own, "", GetCoreValue(own, "", "Ae")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetListedCoreValue(c.catalogue, c.name, "Ae"), c.ae);
    // All five at once read the same entry as one at a time.
    const CoreEntryValues values = GetListedCoreValues(c.catalogue, c.name);
    EXPECT_EQ(values.ae, c.ae);
    EXPECT_EQ(values.an, GetListedCoreValue(c.catalogue, c.name, "An"));
    EXPECT_EQ(values.le, GetListedCoreValue(c.catalogue, c.name, "le"));
    EXPECT_EQ(values.ve, GetListedCoreValue(c.catalogue, c.name, "Ve"));
    EXPECT_EQ(values.mu, GetListedCoreValue(c.catalogue, c.name, "mu"));
  }
  // HasCoreEntry is true only for a header equal to the name. An occurrence inside a longer
  // header, a prefix of a name, and the empty name against [] all give false.
  EXPECT_TRUE(HasCoreEntry(ring + own, "EI 20 N87"));
  EXPECT_FALSE(HasCoreEntry(ring, "EI 20 N87"));
  EXPECT_FALSE(HasCoreEntry(ring, "Ring EI"));
  EXPECT_FALSE(HasCoreEntry("[]\r\n", ""));
}

// TypedNameFor undoes composition. It strips the material suffix once, only when the name ends
// with it, and keeps the shape prefix, because the name then already holds the token and adding
// will not prefix it again. Worked example: EI 25 N87 N87 with N87 loses one suffix and becomes EI
// 25 N87.
TEST(TypedNameFor, GivesTheTextThatAddingComposesIntoTheName) {
  struct Case {
    const char* what;
    std::string coreName;
    std::string material;
    int shape;
    std::string typed;
  };
  const Case cases[] = {
      {"suffix taken off, prefix kept (the name holds the token)", "EI 28.0/17.0/10.7/7.2 PC40", "PC40", 1,
       "EI 28.0/17.0/10.7/7.2"},
      {"other shape", "Ring 20 " + kRussia, kRussia, 4, "Ring 20"},
      {"E prefix", "E 42/21/15 N87", "N87", 0, "E 42/21/15"},
      {"token only in the prefix", "ETD 29 N87", "N87", 3, "ETD 29"},
      {"no material", "ETD 29", "", 3, "ETD 29"},
      {"material not at the end: nothing taken off", "E 42 N27", kRussia, 0, "E 42 N27"},
      {"the name lacks the shape's token", "Ring 20 N87", "N87", 0, "Ring 20"},
      {"suffix twice", "EI 25 N87 N87", "N87", 1, "EI 25 N87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string typed = TypedNameFor(c.coreName, c.material, c.shape);
    EXPECT_EQ(typed, c.typed);
  }
  // Where a typed text can give the name, adding composes exactly the name again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string composed = WithShapePrefix(c.typed + MaterialSuffix(c.material), c.shape);
    // Rows whose name no typed text can produce are picked out by their descriptions and skipped:
    // a material that is not at the end, or a name that lacks the shape's token. The rest must
    // compose back to the name, as EI 25 N87 plus " N87" gives EI 25 N87 N87.
    const bool reachable = std::string(c.what).find("nothing taken off") == std::string::npos &&
                           std::string(c.what).find("lacks") == std::string::npos;
    if (reachable) {
      EXPECT_EQ(composed, c.coreName);
    }
  }
}

// The first material the text contains wins, in the function's own order and not by position in
// the text. N87 N27 gives N27, so N27 is checked before N87, and xN87x still gives N87. Matching
// is case-sensitive, and an empty or unrecognised text gives nothing.
TEST(MaterialSuffix, FirstContainedMaterialWins) {
  struct Case {
    std::string material;
    std::string expected;
  };
  const Case cases[] = {
      {"N27", " N27"},
      {"N87", " N87"},
      {"PC40", " PC40"},
      {kRussia, " " + kRussia},
      {"xN87x", " N87"},
      {"N87 N27", " N27"},
      {"PC40 " + kRussia, " PC40"},
      {"n87", ""},
      {"", ""},
      {"3C94", " 3C94"},
      {"N49", " N49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    EXPECT_EQ(MaterialSuffix(c.material), c.expected);
  }
}

// When nothing is recognised, the result is N87. The four materials count anywhere, in the same
// order as MaterialSuffix, so E 1 N87 N27 gives N27. The later ferrites count only as the whole
// last word, so ETD 34 3C94 x and ETD 34 X3C94 fall back to N87.
TEST(MaterialForCoreName, RecognisedFromTheName) {
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"E 42/21/15 N27", "N27"},
      {"ETD 29 N87", "N87"},
      {"EI 28.0/17.0/10.7/7.2 PC40", "PC40"},
      {"Ring 20 " + kRussia, kRussia},
      {"E 1 N87 N27", "N27"},
      {kRussia + " PC40", "PC40"},
      {"Ring 20", "N87"},
      {"E 1 pc40", "N87"},
      {"", "N87"},
      // The measured ferrites after the four name a core as its last word only; any name that holds one of
      // the four, or holds a later token elsewhere, reads as it always did.
      {"ETD 34/17/11 3C94", "3C94"},
      {"E 42/21/15 3C90", "3C90"},
      {"EFD 20 3F4", "3F4"},
      {"RM 10 N49", "N49"},
      {"T 25 N30", "N30"},
      {"3F4", "3F4"},
      {"ETD 34 3C94 N27", "N27"},
      {"ETD 34 N27 3C94", "N27"},
      {"E 25 PC40 N30", "PC40"},
      {"ETD 34 3C94 x", "N87"},
      {"ETD 34 X3C94", "N87"},
      {"ETD 34 3c94", "N87"},
      {"N30 ring", "N87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MaterialForCoreName(c.name), c.expected);
  }
}

}  // namespace
}  // namespace quandel
