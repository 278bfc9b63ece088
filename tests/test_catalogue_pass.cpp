// The one-pass reading of many cores' values gives, for every name, exactly what GetCoreValue gives for
// it alone: on the odd texts GetCoreValue's own tests use, on names that repeat or hide inside each other,
// and on random texts made of the bytes that matter.
#include "catalogue/catalogue_pass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_text.h"

namespace quandel {
namespace {

const char* const kKeys[] = {"Ae", "An", "le", "Ve", "mu"};

// Every name each of the five lists shows (repeats kept), and the extra names given.
std::vector<std::string> NamesOf(const std::string& catalogue, const std::vector<std::string>& extra) {
  std::vector<std::string> names = extra;
  for (int shape = 0; shape < 5; ++shape)
    for (std::string& item : ScanCoreList(catalogue, shape)) names.push_back(std::move(item));
  return names;
}

void ExpectAsGetCoreValue(const std::string& catalogue, const std::vector<std::string>& names) {
  const std::vector<std::string_view> views(names.begin(), names.end());
  const std::optional<std::vector<CoreEntryValues>> values = GetCoreValuesInOnePass(catalogue, views);
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), names.size());
  for (size_t n = 0; n < names.size(); ++n) {
    SCOPED_TRACE("name \"" + names[n] + "\"");
    const CoreEntryValues& v = (*values)[n];
    const std::string* const got[] = {&v.ae, &v.an, &v.le, &v.ve, &v.mu};
    for (int key = 0; key < 5; ++key) EXPECT_EQ(*got[key], GetCoreValue(catalogue, names[n], kKeys[key])) << kKeys[key];
  }
}

TEST(GetCoreValuesInOnePass, AnswersAsGetCoreValueDoes) {
  struct Case {
    const char* what;
    std::string catalogue;
    std::vector<std::string> extraNames;
  };
  const auto entry = [](const std::string& name, const std::string& ae, const std::string& mu = "4") {
    return BuildCoreEntry(name, ae, "1", "2", "3", mu);
  };
  const Case cases[] = {
      {"program layout", entry("E 42/21/15 N27", "180.00") + entry("ETD 29 N87", "76"), {}},
      {"a name added twice: the first entry", entry("E 5", "1") + entry("E 5", "2"), {"E 5", "E 5"}},
      {"a name inside a longer name comes first", entry("Ring EI 20", "9") + entry("EI 20", "1"), {"EI 20"}},
      {"names that end each other", entry("AB", "1") + entry("B", "2") + entry("XAB", "3") + entry("CAB", "4"),
       {"AB", "B", "CAB", "XAB", "ABC"}},
      {"names that look alike", entry("E 20 N87", "1") + entry("E 20 N87 ", "2") + entry("E 20  N87", "3"),
       {"E 20 N8", "E 20 N87 ", "0 N87"}},
      {"repeated letters", "[aaaa]\r\nAe = 1\r\n[aa]\r\nAe = 2\r\n[a]\r\nmu = 3\r\n", {"aaa", "aaaaa", "a"}},
      {"key found inside the name", "[ETD 29 Sample N87]\r\nAe = 76\r\nAn = 90\r\nle = 72\r\n", {}},
      {"a missing key read from the next entry", "[A]\r\nAe = 1\r\n\r\n[B]\r\nAe = 2\r\nmu = 3\r\n\r\n", {}},
      {"keys sharing one '='", "[X]\r\nAe An le Ve mu =     7\r\n[Y]\r\n", {"Y"}},
      {"no '=' after the keys", "Ae = 7\r\n[X]\r\nAe 5\r\n", {}},
      {"no key after the name", "mu = 5\r\n[X]\r\n", {"Z", ""}},
      {"a name with a zero byte", std::string("[X\0Y]\r\nAe = 5\r\n", 15), {std::string("\0", 1)}},
      {"Cyrillic names", entry("RM 8 \xD0\xEE\xF1\xF1\xE8\xFF", "52") + entry("\xD0\xEE\xF1", "1"), {"\xF1"}},
      {"an entry without its bracket", "[E 1 N87]\r\nAe = x\r\n\r\n[ETD 2", {"ETD 2"}},
      {"empty catalogue", "", {"X", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectAsGetCoreValue(c.catalogue, NamesOf(c.catalogue, c.extraNames));
  }
}

TEST(GetCoreValuesInOnePass, AnswersAsGetCoreValueOnRandomTexts) {
  // Texts of the bytes that make headers, keys and values, so that names overlap, repeat and hide in
  // values; names are the lists' items and pieces of the text.
  const std::string alphabet = "[[]]EEEIAeAnlemuVe== 0 1\r\n";
  std::mt19937 random(23);
  for (int round = 0; round < 300; ++round) {
    std::string catalogue;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) catalogue += alphabet[random() % alphabet.size()];
    std::vector<std::string> pieces;
    for (int k = 0; k < 6 && !catalogue.empty(); ++k) {
      const size_t at = random() % catalogue.size();
      pieces.push_back(catalogue.substr(at, random() % 6));
    }
    SCOPED_TRACE("catalogue \"" + catalogue + "\"");
    ExpectAsGetCoreValue(catalogue, NamesOf(catalogue, pieces));
  }
}

TEST(GetCoreValuesInOnePass, StopsWhenCancelled) {
  std::string catalogue;
  for (int n = 0; n < 1000; ++n) catalogue += BuildCoreEntry("E " + std::to_string(n), "1", "2", "3", "4", "5");
  const std::vector<std::string> names = NamesOf(catalogue, {});
  const std::vector<std::string_view> views(names.begin(), names.end());
  std::atomic<bool> cancel{false};
  EXPECT_TRUE(GetCoreValuesInOnePass(catalogue, views, &cancel));
  cancel = true;
  EXPECT_FALSE(GetCoreValuesInOnePass(catalogue, views, &cancel));
}

}  // namespace
}  // namespace quandel
