// Which standard shape a catalogue core is: by its name less the material, and only when its Ae agrees.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "shape_test_data.h"
#include "shapes/core_match.h"

namespace quandel::shapes {
namespace {

using testing::FindShape;
using testing::ShippedShapes;

TEST(CoreMatch, NameLessMaterialAndAe) {
  // ETD 29/16/10: IEC 60205 Ae 76.51 mm2 (the shipped catalogue has the maker's 76); 5 % is 72.68 ... 80.33.
  const StandardShape* etd29 = FindShape("ETD 29/16/10");
  ASSERT_NE(etd29, nullptr);
  const double ae = etd29->effective.aeMm2;
  const struct {
    const char* name;
    const char* coreName;
    double aeMm2;
    bool matches;
  } kCases[] = {
      {"the catalogue's ETD 29 with N87", "ETD 29/16/10 N87", 76, true},
      {"any material word", "ETD 29/16/10 X", 76, true},
      {"Ae 4.9 % low", "ETD 29/16/10 N87", ae * 0.951, true},
      {"Ae 5.1 % high: the data were changed", "ETD 29/16/10 N87", ae * 1.051, false},
      {"no material: the last word is part of the shape", "ETD 29/16/10", 76, false},
      {"another shape's name", "ETD 29/16/11 N87", 76, false},
      {"a name that only begins like it", "ETD 29/16/10x N87", 76, false},
      {"the catalogue's EI 28 is no standard shape", "EI 28.0/17.0/10.7/7.2 PC40", 86, false},
      {"empty", "", 76, false},
      {"a leading space only", " N87", 76, false},
      {"Ae not known", "ETD 29/16/10 N87", std::numeric_limits<double>::quiet_NaN(), false},
      {"Ae zero", "ETD 29/16/10 N87", 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const StandardShape* shape = StandardShapeOfCore(ShippedShapes().library, c.coreName, c.aeMm2);
    EXPECT_EQ(shape != nullptr, c.matches);
    if (shape) EXPECT_EQ(shape->name, "ETD 29/16/10");
  }
}

TEST(CoreMatch, TheFamilyPrefixIsTheCataloguesName) {
  // RM shapes are named "RM 8" in the data as in the catalogue; the match brings the standard bobbin.
  const StandardShape* rm10 = FindShape("RM 10");
  ASSERT_NE(rm10, nullptr);
  const StandardShape* shape = StandardShapeOfCore(ShippedShapes().library, "RM 10 N87", rm10->effective.aeMm2);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape, rm10);
  ASSERT_TRUE(shape->bobbinWindow);
  EXPECT_FALSE(shape->bobbinWindow->bobbin.empty());
}

}  // namespace
}  // namespace quandel::shapes
