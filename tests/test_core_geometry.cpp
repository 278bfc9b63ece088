#include "catalogue/core_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace quandel {
namespace {

// The texts stored in a catalogue entry: Ae and An "%.2f", le "%.1f", Ve "%.3f".
struct Printed {
  std::string ae, an, le, ve;
};

std::string Fixed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

Printed Print(const CoreGeometry& g) {
  return {Fixed("%.2f", g.aeMm2), Fixed("%.2f", g.anMm2), Fixed("%.1f", g.leMm),
          Fixed("%.3f", g.veCm3)};
}

TEST(CoreGeometryFromDimensions, WorkedExamples) {
  struct Case {
    const char* what;
    int shape;
    CoreDimensions dims;  // A, B, C, D, H, h, I
    Printed expected;
  };
  const Case cases[] = {
      // Ae = 12*15; An = 18*15*0.8; le = 18 + 6 + 6 + 60 + 6;
      // Ve = (6*15*84 + 6*15*15*2 + 15*180*2) / 1000 = (7560 + 2700*2 + 2700*2) / 1000.
      {"E", 0, {42, 30, 15, 12, 21, 15, 0}, {"180.00", "216.00", "96.0", "18.360"}},
      // Ae = 10*10; An = 10*8*0.5*0.8; le = 0.5*(4 + 3) + (16 + 10 + 5 + 5);
      // Ve = (4*10*60 + 10*8*10 + 8*100) / 1000.
      {"EI, I 3", 1, {30, 20, 10, 10, 12, 8, 3}, {"100.00", "32.00", "39.5", "4.000"}},
      // I enters le only: le = 0.5*(4 + 4) + 36, Ve unchanged.
      {"EI, I 4", 1, {30, 20, 10, 10, 12, 8, 4}, {"100.00", "32.00", "40.0", "4.000"}},
      // Ae = 100/4*pi = 78.5398; An = 10*8*0.8; le = 5 + 15 + 32 + 4;
      // Ve = (10*10*8*2 + 8*78.5398*2 + 4*10*60) / 1000 = 5.2566.
      {"ER", 2, {30, 20, 10, 10, 12, 8, 0}, {"78.54", "64.00", "56.0", "5.257"}},
      {"ETD", 3, {30, 20, 10, 10, 12, 8, 0}, {"78.54", "64.00", "56.0", "5.257"}},
      // The plate thickness plays no part outside EI.
      {"E ignores I", 0, {42, 30, 15, 12, 21, 15, 99}, {"180.00", "216.00", "96.0", "18.360"}},
      {"ER ignores I", 2, {30, 20, 10, 10, 12, 8, 99}, {"78.54", "64.00", "56.0", "5.257"}},
      // B below D: the window is negative and stays so, An = (10 - 12)*10*0.8;
      // le = -2 + 16 + 6 + 40 + 11; Ve = (11*15*84 + 32*15*10*2 + 10*180*2) / 1000.
      {"E, B smaller than D", 0, {42, 10, 15, 12, 21, 10, 0}, {"180.00", "-16.00", "71.0", "27.060"}},
      // Dimensions typed as nothing count as 0.
      {"E, all zero", 0, {0, 0, 0, 0, 0, 0, 0}, {"0.00", "0.00", "0.0", "0.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Printed got = Print(CoreGeometryFromDimensions(c.shape, c.dims));
    EXPECT_EQ(got.ae, c.expected.ae);
    EXPECT_EQ(got.an, c.expected.an);
    EXPECT_EQ(got.le, c.expected.le);
    EXPECT_EQ(got.ve, c.expected.ve);
  }
}

// The last bits of Ve depend on the order of evaluation: a fused multiply-add
// or a regrouped sum changes them (for these dimensions on all three
// formulas), and so does full-precision pi in Ae. The reference below rounds
// every single operation to double through a volatile store.
double Rounded(double x) {
  volatile double stored = x;
  return stored;
}

TEST(CoreGeometryFromDimensions, LastBitsFollowTheWrittenOrder) {
  const CoreDimensions d{37.1, 23.7, 23.2, 20.1, 31.3, 22.5, 0.7};
  const double A = d.a, B = d.b, C = d.c, D = d.d, H = d.bigH, h = d.lowH;
  const double back = Rounded(Rounded(H - h) * Rounded(C * Rounded(2 * A)));

  // E: (back + ((((A - B) * C) * h) * 2 + (h * (D * C)) * 2)) / 1000
  const double outerE = Rounded(Rounded(Rounded(Rounded(A - B) * C) * h) * 2);
  const double centreE = Rounded(Rounded(h * Rounded(D * C)) * 2);
  EXPECT_EQ(CoreGeometryFromDimensions(0, d).veCm3,
            Rounded(Rounded(back + Rounded(outerE + centreE)) / 1000));

  // EI: (back + ((((A - B) * h) * C) + h * (C * D))) / 1000
  const double outerEI = Rounded(Rounded(Rounded(A - B) * h) * C);
  const double centreEI = Rounded(h * Rounded(C * D));
  EXPECT_EQ(CoreGeometryFromDimensions(1, d).veCm3,
            Rounded(Rounded(back + Rounded(outerEI + centreEI)) / 1000));

  // ER: ((outer * 2 + (h * Ae) * 2) + back) / 1000 with Ae = ((D * D) * 0.25) * pi
  const double ae = Rounded(Rounded(Rounded(D * D) * 0.25) * 3.14159265359);
  const CoreGeometry er = CoreGeometryFromDimensions(2, d);
  EXPECT_EQ(er.aeMm2, ae);
  EXPECT_NE(er.aeMm2, Rounded(Rounded(Rounded(D * D) * 0.25) * 3.141592653589793));
  const double centreER = Rounded(Rounded(h * ae) * 2);
  EXPECT_EQ(er.veCm3, Rounded(Rounded(Rounded(outerE + centreER) + back) / 1000));
}

TEST(CoreGeometryFromDimensions, OtherShapesGiveNothing) {
  const CoreDimensions d{30, 20, 10, 10, 12, 8, 3};
  for (int shape : {-1, 4, 5, 1000}) {
    SCOPED_TRACE(shape);
    const CoreGeometry g = CoreGeometryFromDimensions(shape, d);
    EXPECT_TRUE(std::isnan(g.aeMm2));
    EXPECT_TRUE(std::isnan(g.anMm2));
    EXPECT_TRUE(std::isnan(g.leMm));
    EXPECT_TRUE(std::isnan(g.veCm3));
  }
}

TEST(ShapeNeedsDimension, ByShape) {
  struct Case {
    int shape;
    const char* needed;  // letters of "ABCDHhI" that the shape needs
  };
  const Case cases[] = {
      {0, "ABCDHh"}, {1, "ABCDHhI"}, {2, "ABCDHh"}, {3, "ABCDHh"}, {4, ""}, {-1, ""}, {9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    for (char letter : std::string("ABCDHhIabcdiX")) {
      SCOPED_TRACE(letter);
      const bool expected = std::string(c.needed).find(letter) != std::string::npos;
      EXPECT_EQ(ShapeNeedsDimension(c.shape, letter), expected);
    }
  }
}

}  // namespace
}  // namespace quandel
