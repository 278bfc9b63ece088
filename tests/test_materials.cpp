// The materials table: what every row must hold so that a new ferrite is one more row.
#include "calc/materials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/number_text.h"
#include "catalogue/catalogue_text.h"

namespace quandel {
namespace {

// A token found inside another would make every text naming the longer one name the shorter one too (and an
// empty token is found in every text): the materials' search orders would then decide which material a core
// is made of.
TEST(MaterialTable, NoTokenIsEmptyOrPartOfAnother) {
  for (const Material a : Materials()) {
    SCOPED_TRACE(MaterialRow(a).token);
    EXPECT_FALSE(MaterialName(a).empty());
    for (const Material b : Materials())
      if (a != b) {
        EXPECT_FALSE(MentionsMaterial(MaterialName(a), b)) << MaterialRow(b).token;
      }
  }
  // No material at all is named by no text.
  EXPECT_EQ(NamedMaterialRows(""), 0u);
  EXPECT_EQ(NamedMaterialRows("N88 PC4"), 0u);
  EXPECT_FALSE(MentionsMaterial("any text", Material::kUnknown));
}

// Every name a material is shown or written under is its own, and the list holds every row once.
TEST(MaterialTable, NamesAreUniqueAndTheListHoldsEveryRowOnce) {
  std::set<std::string> display, json, spice;
  std::set<int> positions;
  for (const Material m : Materials()) {
    const FerriteRow& row = MaterialRow(m);
    SCOPED_TRACE(row.token);
    EXPECT_TRUE(display.insert(row.displayName).second);
    EXPECT_TRUE(json.insert(row.jsonKey).second);
    EXPECT_TRUE(spice.insert(row.spiceName).second);
    EXPECT_NE(std::string(row.jsonKey), "unknown");
    EXPECT_TRUE(positions.insert(row.listPosition).second);
    EXPECT_EQ(MaterialAtListPosition(row.listPosition), m);
    EXPECT_EQ(MaterialNamed(MaterialName(m)), m);
  }
  EXPECT_EQ(positions.size(), static_cast<size_t>(MaterialCount()));
  EXPECT_EQ(*positions.begin(), 0);
  EXPECT_EQ(*positions.rbegin(), MaterialCount() - 1);
  EXPECT_EQ(MaterialNamed("N8"), Material::kUnknown);
}

// Every row's figures can be calculated with: a loss model, caps that are numbers, Bsat figures in order.
TEST(MaterialTable, EveryRowCanBeCalculatedWith) {
  for (const Material m : Materials()) {
    const FerriteRow& row = MaterialRow(m);
    SCOPED_TRACE(row.token);
    EXPECT_TRUE(row.lossTable.table != nullptr || row.measuredLoss != nullptr);
    EXPECT_GT(row.initialPermeability, 1);
    EXPECT_GT(row.frequencyCapKHz, 0);
    std::string capText = row.frequencyCapText;
    EXPECT_EQ(ParseField(capText), row.frequencyCapKHz);
    EXPECT_GT(row.peakFluxCapT, 0);
    EXPECT_NE(std::string(row.capMessage).find(row.frequencyCapText), std::string::npos);
    const double limit = LimitFluxAmplitude(m, 100);
    EXPECT_TRUE(std::isfinite(limit) && limit > 0);
    EXPECT_TRUE(std::isfinite(LossDensity(m, 100, 0.1)));
    if (row.saturation.known) {
      EXPECT_GT(row.saturation.at100T, 0);
      EXPECT_LE(row.saturation.at100T, row.saturation.at25T);
      EXPECT_LT(row.saturation.at25T, 1);
      EXPECT_FALSE(std::string(row.saturation.source).empty());
      EXPECT_GT(row.saturation.at25T / 1.2, row.peakFluxCapT);  // the cap keeps clear of saturation
    }
  }
}

// The help page's material table has a line for every material.
TEST(MaterialTable, TheHelpPageListsEveryMaterial) {
  std::ifstream file(QUANDEL_SOURCE_DIR "/res/help/help_ru.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t section = page.find("<a name=\"materials\">");
  ASSERT_NE(section, std::string::npos);
  const std::string table = page.substr(section, page.find("</table>", section) - section);
  for (const Material m : Materials())
    EXPECT_NE(table.find(std::string("<tr><td>") + MaterialRow(m).displayName + "</td>"), std::string::npos)
        << MaterialRow(m).displayName;
}

// The two orders: a core's name takes the first material of the list it holds; the calculation applies every
// material its text names, in the table's order, the last one standing.
TEST(MaterialTable, ListOrderPicksTheCoreMaterialAndTableOrderTheCalculated) {
  EXPECT_EQ(MaterialForCoreName("E 20 PC40 N27"), "N27");
  EXPECT_EQ(MaterialForCoreName("E 20"), "N87");
  EXPECT_EQ(FirstListedMaterialIn("E 20"), Material::kUnknown);
  EXPECT_EQ(NamedMaterialRows("PC40 N27"), MaterialBit(Material::kN27) | MaterialBit(Material::kPC40));
}

}  // namespace
}  // namespace quandel
