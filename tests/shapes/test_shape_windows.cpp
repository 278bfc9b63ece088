// Winding windows (the core's own and the standard bobbin's), the centre leg and the outline.
#include <gtest/gtest.h>

#include <cmath>

#include "shape_test_data.h"
#include "shapes/winding_window.h"

namespace quandel::shapes {
namespace {

using testing::FindShape;

constexpr double kPiValue = 3.14159265358979323846;

TEST(CoreWindow, IsTheCataloguesGeometricWindow) {
  // The catalogue's An is 0.8 × the geometric window (E − F)·D: BaseCores.txt An / 0.8, to its last
  // printed digit (±0.02 mm²) plus the rounding of the dimensions (0.1 %).
  struct Case {
    const char* shape;
    double areaMm2;
  };
  const Case cases[] = {
      {"E 65/32/27", 457.42 / 0.8},
      {"ETD 39/20/13", 205.57 / 0.8},
      {"RM 8", 39.56 / 0.8},
      {"P 22/13", 33.65 / 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const StandardShape* shape = FindShape(c.shape);
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(shape->coreWindow.areaMm2, c.areaMm2, 0.001 * c.areaMm2);
    EXPECT_DOUBLE_EQ(shape->coreWindow.areaMm2, shape->coreWindow.widthMm * shape->coreWindow.heightMm);
    EXPECT_TRUE(shape->coreWindow.bobbin.empty());
  }
}

TEST(BobbinWindow, ShippedBobbinsAgainstTheMakersCoilFormers) {
  // By hand from the bobbins' data: E 65/32/27's gives 10.60 × 42.1 = 446 mm² (the maker's coil former AN 426),
  // PM 87/70's 15.57 × 43.7 = 681 mm² (AN 657); within 0.5 % of the hand calculation.
  struct Case {
    const char* shape;
    double widthMm, heightMm;
  };
  const Case cases[] = {{"E 65/32/27", 10.60, 42.1}, {"PM 87/70", 15.57, 43.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const StandardShape* shape = FindShape(c.shape);
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->bobbinWindow.has_value());
    EXPECT_NEAR(shape->bobbinWindow->widthMm, c.widthMm, 0.005 * c.widthMm);
    EXPECT_NEAR(shape->bobbinWindow->heightMm, c.heightMm, 0.005 * c.heightMm);
    EXPECT_FALSE(shape->bobbinWindow->bobbin.empty());
    EXPECT_EQ(&shape->Window(), &*shape->bobbinWindow);
  }
}

BobbinRecord Bobbin(const char* name, const char* shape, std::initializer_list<std::pair<const char*, double>> mm) {
  BobbinRecord bobbin;
  bobbin.name = name;
  bobbin.shapeName = shape;
  for (const auto& [letter, value] : mm) bobbin.dimensions[letter].nominal = value / 1000.0;
  return bobbin;
}

TEST(BobbinWindow, FormulaChosenByTheLettersPresent) {
  struct Case {
    const char* what;
    BobbinRecord bobbin;
    double widthMm, heightMm;
  };
  const Case cases[] = {
      // (e − f − 2·s1)/2 × (l2 − 2·s2) = (30 − 10 − 2)/2 × (20 − 2) = 9 × 18.
      {"E", Bobbin("b", "s", {{"e", 30}, {"f", 10}, {"s1", 1}, {"s2", 1}, {"l2", 20}}), 9, 18},
      // (e − f1 − 2·S1)/2 × (d − 2·S2) = (20 − 8 − 1)/2 × (15 − 1).
      {"EFD", Bobbin("b", "s", {{"e", 20}, {"f1", 8}, {"S1", 0.5}, {"S2", 0.5}, {"d", 15}}), 5.5, 14},
      // (D1 − D2)/2 × (H2 − H4 − H5) = (17 − 9)/2 × (10 − 0.8 − 0.5).
      {"RM", Bobbin("b", "s", {{"D1", 17}, {"D2", 9}, {"H2", 10}, {"H4", 0.8}, {"H5", 0.5}}), 4, 8.7},
      // (D1 − D2)/2 × H2.
      {"PQ", Bobbin("b", "s", {{"D1", 17}, {"D2", 9}, {"H1", 12}, {"H2", 10}}), 4, 10},
      // (d1 − d2)/2 × h2.
      {"ETD", Bobbin("b", "s", {{"d1", 25}, {"d2", 13}, {"h1", 30}, {"h2", 26}}), 6, 26},
      // (d1 − d2)/2 × (h − s1 − s2).
      {"PM", Bobbin("b", "s", {{"d1", 66}, {"d2", 34}, {"h", 46}, {"s1", 1}, {"s2", 1.5}}), 16, 43.5},
      // (d1 − d2)/2 × (h − 2·s).
      {"EP", Bobbin("b", "s", {{"d1", 16}, {"d2", 9}, {"h", 14}, {"s", 0.6}}), 3.5, 12.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<WindingWindow> window = BobbinWindow(c.bobbin);
    ASSERT_TRUE(window.has_value());
    EXPECT_NEAR(window->widthMm, c.widthMm, 1e-9);
    EXPECT_NEAR(window->heightMm, c.heightMm, 1e-9);
    EXPECT_NEAR(window->areaMm2, c.widthMm * c.heightMm, 1e-9);
  }
  EXPECT_FALSE(BobbinWindow(Bobbin("b", "s", {{"e", 30}, {"f", 10}})).has_value()) << "letters of no formula";
  EXPECT_FALSE(BobbinWindow(Bobbin("b", "s", {{"d1", 10}, {"d2", 13}, {"h1", 3}, {"h2", 26}})).has_value())
      << "tube wider than the winding space";
}

TEST(BobbinWindow, TheFirstBobbinThatFitsTheCoreWindowIsTaken) {
  const WindingWindow core{6.0, 20.0, 120.0, "", std::nullopt, std::nullopt};
  const std::vector<BobbinRecord> bobbins = {
      Bobbin("other shape", "ETD 99", {{"d1", 25}, {"d2", 13}, {"h1", 30}, {"h2", 18}}),
      Bobbin("too high", "ETD 1", {{"d1", 25}, {"d2", 13}, {"h1", 30}, {"h2", 20.5}}),
      Bobbin("too wide", "ETD 1", {{"d1", 26}, {"d2", 13}, {"h1", 30}, {"h2", 18}}),
      Bobbin("no formula", "ETD 1", {{"x", 1}}),
      // 1 % allowance: 6.05 wide and 20.1 high still fit.
      Bobbin("fits", "ETD 1", {{"d1", 25.1}, {"d2", 13}, {"h1", 30}, {"h2", 20.1}}),
      Bobbin("fits too, later", "ETD 1", {{"d1", 24}, {"d2", 13}, {"h1", 30}, {"h2", 18}}),
  };
  const std::optional<WindingWindow> window = StandardBobbinWindow("ETD 1", core, bobbins);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->bobbin, "fits");
  EXPECT_FALSE(StandardBobbinWindow("ETD 2", core, bobbins).has_value());
  const WindingWindow notANumber{std::nan(""), 20.0, std::nan(""), ""};
  EXPECT_FALSE(StandardBobbinWindow("ETD 1", notANumber, bobbins).has_value());
}

TEST(CentreLegAndOutline, FromTheShapesLetters) {
  struct Case {
    const char* shape;
    bool round;
    double widthMm, depthMm, areaMm2;
    double outlineWidthMm, outlineHeightMm, outlineDepthMm;
  };
  // Mean dimensions of the data (mm): E 65/32/27 F 19.65 (19.3..20), C 27.0 (26.6..27.4), A 65.15, B 32.5;
  // ETD 29/16/10 F 9.5, A 29.8, B 15.8, C 9.5; RM 8 F 8.4, H 4.5, A 22.75, B 8.2, J 19.3;
  // P 22/13 A 21.6, B 6.7 (round outline); U 93/76/30 leg 28 (UI 93/76/30), C 30, A 93, B 76.
  const Case cases[] = {
      {"E 65/32/27", false, 19.65, 27.0, 19.65 * 27.0, 65.15, 65.0, 27.0},
      {"ETD 29/16/10", true, 9.5, 9.5, kPiValue * 9.5 * 9.5 / 4, 29.8, 31.6, 9.5},
      {"RM 8", true, 8.4, 8.4, kPiValue * (8.4 * 8.4 - 4.5 * 4.5) / 4, 22.75, 16.4, 19.3},
      {"P 22/13", true, 9.25, 9.25, kPiValue * (9.25 * 9.25 - 4.55 * 4.55) / 4, 21.6, 13.4, 21.6},
      {"U 93/76/30", false, 28, 30, 28 * 30, 93, 152, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const StandardShape* shape = FindShape(c.shape);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->centreLeg.round, c.round);
    EXPECT_NEAR(shape->centreLeg.widthMm, c.widthMm, 1e-9);
    EXPECT_NEAR(shape->centreLeg.depthMm, c.depthMm, 1e-9);
    EXPECT_NEAR(shape->centreLeg.areaMm2, c.areaMm2, 1e-9);
    EXPECT_NEAR(shape->outline.widthMm, c.outlineWidthMm, 1e-9);
    EXPECT_NEAR(shape->outline.heightMm, c.outlineHeightMm, 1e-9);
    EXPECT_NEAR(shape->outline.depthMm, c.outlineDepthMm, 1e-9);
  }
}

}  // namespace
}  // namespace quandel::shapes
