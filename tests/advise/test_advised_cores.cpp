// The cores the adviser ranks: catalogue entries read as the main window reads them, standard candidates
// written as the main window's addition writes them, which list shows a name, and the filter.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "advise/advised_core.h"
#include "advise_test_data.h"
#include "calc/materials.h"
#include "catalogue/catalogue_text.h"
#include "platform/cp1251.h"

namespace quandel::advise {
namespace {

using testing::FindCore;
using testing::ShippedLibrary;

std::string Entry(const std::string& name, const std::string& ae, const std::string& an, const std::string& le,
                  const std::string& ve, const std::string& mu) {
  return BuildCoreEntry(name, ae, an, le, ve, mu);
}

TEST(AdvisedCores, CatalogueEntriesAreReadAsTheMainWindowReadsThem) {
  // A comma is a decimal point; mu is read as a whole number; a name without a material is N87, as the main
  // window selects it; a name that is a standard shape's takes that shape's family and centre leg.
  const std::string catalogue = Entry("ETD 29/16/10 N27", "76,0", "72", "70.4", "5.35", "1900.7") +
                                Entry("Core X", "49", "30", "40", "2", "2000") +
                                Entry(Cp1251("RM 8 Россия"), "52", "25", "35", "1.8", "2000");
  const std::vector<AdvisedCore> cores = CatalogueCores(catalogue, &ShippedLibrary());
  ASSERT_EQ(cores.size(), 3u);
  // Shape order: ETD (3) before the other shape (4); within a list, the text's order.
  const AdvisedCore& etd = cores[0];
  EXPECT_EQ(etd.name, "ETD 29/16/10 N27");
  EXPECT_EQ(etd.listShape, 3);
  EXPECT_EQ(etd.aeMm2, 76.0);
  EXPECT_EQ(etd.leMm, 70.4);
  EXPECT_EQ(etd.mu, 1900);
  EXPECT_EQ(etd.material, "N27");
  EXPECT_EQ(etd.materialRows, 1u << 1);  // row 1 of calc/materials.h
  EXPECT_EQ(etd.family, "ETD");
  ASSERT_TRUE(etd.centreLegWidthMm);
  EXPECT_DOUBLE_EQ(*etd.centreLegWidthMm, 9.5);  // the ETD 29/16/10 record's F
  EXPECT_FALSE(etd.centreLegEstimated);
  EXPECT_TRUE(etd.residualGapKnown);

  const AdvisedCore& other = cores[1];
  EXPECT_EQ(other.name, "Core X");
  EXPECT_EQ(other.material, "N87");
  EXPECT_EQ(other.family, "CORE");
  ASSERT_TRUE(other.centreLegWidthMm);
  EXPECT_DOUBLE_EQ(*other.centreLegWidthMm, 7.0);  // a square leg of 49 mm2
  EXPECT_TRUE(other.centreLegEstimated);

  const AdvisedCore& russian = cores[2];
  EXPECT_EQ(russian.name, "RM 8 Россия");
  EXPECT_EQ(russian.catalogueName, Cp1251("RM 8 Россия"));
  EXPECT_EQ(russian.material, "Россия");
  EXPECT_EQ(russian.family, "RM");
  EXPECT_DOUBLE_EQ(*russian.centreLegWidthMm, 8.4);
}

TEST(AdvisedCores, OddCatalogueEntriesGiveCoresWithoutData) {
  // Missing keys read as 0, an entry without "]" ends the scan; nothing is invented.
  const std::string catalogue = "[E 1 N87]\r\nAe = x\r\n\r\n[ETD 2";
  const std::vector<AdvisedCore> cores = CatalogueCores(catalogue, nullptr);
  ASSERT_EQ(cores.size(), 1u);
  EXPECT_EQ(cores[0].aeMm2, 0);
  EXPECT_FALSE(cores[0].centreLegWidthMm);
  EXPECT_TRUE(CatalogueCores("", nullptr).empty());
}

TEST(AdvisedCores, EachNameIsReadOnceFromItsFirstOccurrence) {
  // Names that repeat, hide inside a longer name or differ by a space: each listed name is one core, whose
  // data are those of the name's first occurrence in the text (GetCoreValue), whichever list shows it.
  const std::string catalogue = Entry("Ring E 20 N87", "9", "1", "2", "3", "1000") +
                                Entry("E 20 N87", "31", "40", "46", "1.4", "1500") +
                                Entry("E 20 N87", "99", "99", "99", "9.9", "9999") +
                                Entry("E 20 N87 ", "32", "41", "47", "1.5", "1600") +
                                Entry("EI 20 N87", "33", "42", "48", "1.6", "1700");
  const std::vector<AdvisedCore> cores = CatalogueCores(catalogue, nullptr);
  std::vector<std::string> names;
  for (const AdvisedCore& core : cores) names.push_back(core.catalogueName);
  EXPECT_EQ(names, (std::vector<std::string>{"E 20 N87", "E 20 N87 ", "EI 20 N87", "Ring E 20 N87"}));
  for (const AdvisedCore& core : cores) {
    SCOPED_TRACE(core.catalogueName);
    EXPECT_EQ(core.aeText, GetCoreValue(catalogue, core.catalogueName, "Ae"));
    EXPECT_EQ(core.anText, GetCoreValue(catalogue, core.catalogueName, "An"));
    EXPECT_EQ(core.leText, GetCoreValue(catalogue, core.catalogueName, "le"));
    EXPECT_EQ(core.veText, GetCoreValue(catalogue, core.catalogueName, "Ve"));
    EXPECT_EQ(core.muText, GetCoreValue(catalogue, core.catalogueName, "mu"));
  }
  EXPECT_EQ(cores[0].aeText, "9");  // "E 20 N87" first occurs inside "[Ring E 20 N87]"
  EXPECT_EQ(cores[1].aeText, "32");

  // A cancelled reading gives no cores.
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(CatalogueCores(catalogue, nullptr, &cancel).empty());
}

TEST(AdvisedCores, StandardCandidatesCarryTheTextsTheAdditionWouldType) {
  // ETD 29/16/10: Ae 76.508 mm2, le 71.671 mm, Ve 5483.4 mm3, window 0.8 x 91.2 mm2 (quandel-calc --shapes).
  const AdvisedCore& etd = FindCore("ETD 29/16/10 N87", CoreSource::kStandard);
  EXPECT_EQ(etd.aeText, "76.51");
  EXPECT_EQ(etd.anText, "72.96");
  EXPECT_EQ(etd.leText, "71.7");
  EXPECT_EQ(etd.veText, "5.483");
  EXPECT_EQ(etd.muText, "2200");  // N87's initial permeability (calc/materials.cpp)
  EXPECT_EQ(etd.aeMm2, 76.51);
  EXPECT_EQ(etd.veCm3, 5.483);
  EXPECT_EQ(etd.shapeName, "ETD 29/16/10");
  EXPECT_FALSE(etd.residualGapKnown);
  EXPECT_EQ(etd.listShape, 3);
  // The catalogue's ETD 29/16/10 N87 is a distinct core with the maker's figures.
  const AdvisedCore& maker = FindCore("ETD 29/16/10 N87", CoreSource::kCatalogue);
  EXPECT_NE(maker.aeText, etd.aeText);
  EXPECT_TRUE(maker.residualGapKnown);
}

TEST(AdvisedCores, TheListThatShowsAName) {
  struct Case {
    const char* name;
    int shape;  // design sheet m_nShape; -1 none
  } const cases[] = {
      {"E 20/10/6 N87", 0},      {"EI 28 PC40", 1},     {"ER 42 N27", 2}, {"ETD 29/16/10 N87", 3},
      {"RM 8 N87", 4},           {"PQ 26/20 PC40", 4},  {"U 93/76/16 N87", 4},
      // The E list skips an "E" followed by a letter B..DEL, the other shape's list every name on "E".
      {"EFD 20/10/7 N87", -1},   {"EC 35 N87", -1},     {"EQ 30/8 N87", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListShowing(c.name), c.shape);
  }
}

TEST(AdvisedCores, EveryStandardCandidateOfAListedFamilyIsInItsList) {
  size_t unlisted = 0;
  for (const AdvisedCore& core : StandardCores(ShippedLibrary())) {
    SCOPED_TRACE(core.name);
    if (core.family == "EFD" || core.family == "EC") {
      EXPECT_EQ(core.listShape, -1);
      ++unlisted;
    } else {
      EXPECT_GE(core.listShape, 0);
    }
  }
  EXPECT_GT(unlisted, 0u);
}

TEST(AdvisedCores, FilterByFamilyMaterialAndSource) {
  const AdvisedCore& etdCatalogue = FindCore("ETD 29/16/10 N87", CoreSource::kCatalogue);
  const AdvisedCore& rmStandard = FindCore("RM 8 PC40", CoreSource::kStandard);
  struct Case {
    const char* what;
    CoreFilter filter;
    bool etd, rm;
  } const cases[] = {
      {"nothing set takes all", {}, true, true},
      {"families ignore case", {{"etd", "E"}, {}, false}, true, false},
      {"materials", {{}, {"PC40"}, false}, false, true},
      {"catalogue only", {{}, {}, true}, true, false},
      {"family and material together", {{"rm"}, {"N87"}, false}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.filter.Accepts(etdCatalogue), c.etd);
    EXPECT_EQ(c.filter.Accepts(rmStandard), c.rm);
  }
}

TEST(AdvisedCores, SplitList) {
  EXPECT_EQ(SplitList("e, etd ,rm"), (std::vector<std::string>{"e", "etd", "rm"}));
  EXPECT_EQ(SplitList(",,N87,"), (std::vector<std::string>{"N87"}));
  EXPECT_TRUE(SplitList("").empty());
}

}  // namespace
}  // namespace quandel::advise
