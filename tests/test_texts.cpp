// The texts layer's tables: every kind and phrase has one text in every language, and its placeholders are
// ones the wording fills; a pattern's figures come out with their decimals and "—" when unknown.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "texts/pattern.h"
#include "texts/tables.h"

namespace quandel::texts {
namespace {

constexpr Language kLanguages[] = {Language::kRussian};

// Each key from 0 to count - 1 once, with a text that is not empty and whose placeholders the wording knows.
template <class Key>
void ExpectComplete(const std::vector<Entry<Key>>& entries, int count, const char* what) {
  SCOPED_TRACE(what);
  std::set<int> seen;
  for (const Entry<Key>& entry : entries) {
    const int key = static_cast<int>(entry.key);
    EXPECT_TRUE(seen.insert(key).second) << "key " << key << " twice";
    ASSERT_NE(entry.text, nullptr) << "key " << key;
    EXPECT_STRNE(entry.text, "") << "key " << key;
    for (const std::string& placeholder : Placeholders(entry.text))
      EXPECT_TRUE(placeholder.find(':') != std::string::npos || std::string("{n}{c}{s}{a}{l}{m}").find(placeholder) !=
                                                                    std::string::npos)
          << "key " << key << ": " << placeholder;
  }
  EXPECT_EQ(static_cast<int>(seen.size()), count);
  if (!seen.empty()) EXPECT_EQ(*seen.rbegin(), count - 1);
}

TEST(TextTables, EveryKeyHasOneTextInEveryLanguage) {
  for (const Language language : kLanguages) {
    const Table& table = TableOf(language);
    ExpectComplete(table.phrases, kPhraseCount, "phrases");
    ExpectComplete(table.notes, kNoteKindCount, "notes");
    ExpectComplete(table.findings, kFindingKindCount, "findings");
    ExpectComplete(table.rejects, kRejectKindCount, "rejects");
    ExpectComplete(table.report, kReportTextCount, "report");
    ExpectComplete(table.endFigures, kEndFigureCount, "supply-end figures");
    ExpectComplete(table.figures, analysis::kFigureIdCount, "figures");
  }
}

TEST(TextTables, PatternsFillFiguresNamesAndCorners) {
  const struct {
    const char* pattern;
    std::vector<double> figures;
    const char* text;
  } kCases[] = {
      {"зазор {0:3} мм меньше {1:2} мм", {0.0123, 0.05}, "зазор 0.012 мм меньше 0.05 мм"},
      {"{0:0} °C, {1:1}", {149.4, analysis::kNotKnown}, "149 °C, —"},
      {"{2:1} без {0:1}", {1}, "— без 1.0"},
      {"{n} ({x}) {c} {} {1 {0:}", {}, "N87 ()  {} {1 {0:}"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Fill(c.pattern, c.figures, {{'n', "N87"}, {'c', ""}}), c.text) << c.pattern;
  analysis::Statement<int> statement(0, {0.2346, 0.2}, "Maniktala, 2012",
                                     analysis::CornerFigures{analysis::SupplyCorner::kVinMin, 10.8,
                                                             analysis::InductanceCorner::kHigh, 10, 100, false});
  EXPECT_EQ(StatementText("{0:3} ({c}) {1:3}; {n}", statement), "0.235 (Uвх мин. 10.8 В, AL +10 %) 0.200; Maniktala, 2012");
  statement.corner->withTemperature = true;
  EXPECT_EQ(StatementText("{c}", statement), "Uвх мин. 10.8 В, AL +10 %, 100 °C");
}

}  // namespace
}  // namespace quandel::texts
