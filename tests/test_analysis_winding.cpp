// The winding: IEC 60317 wire sizes, layers, mean turn length and DC resistance against hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/copper.h"
#include "analysis/winding.h"
#include "analysis/wire_gauge.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

TEST(AnalysisWire, NearestStandardSizeAtOrAbove) {
  // Expected: the IEC 60317 rows of wires_round.ndjson (largest overall diameter, else the nominal one).
  const struct {
    double diameterMm;
    int grade;
    double sizeMm, outerMm;
    bool beyond;
  } kCases[] = {
      {0.63, 1, 0.63, 0.679, false},   // "Round 0.63 - Grade 1": nominal 0.679 mm
      {0.63, 2, 0.63, 0.704, false},   // grade 2: 0.704 mm
      {0.63, 3, 0.63, 0.679, false},   // any other grade reads as grade 1
      {0.60, 1, 0.63, 0.679, false},   // 0.60 is no size above 0.5 mm in the table: the next one up
      {0.50, 1, 0.50, 0.544, false},   // "Round 0.5 - Grade 1": maximum 0.544 mm
      {0.501, 1, 0.56, 0.606, false},
      {0.01, 1, 0.01, 0.013, false},   // the thinnest size
      {0.005, 2, 0.01, 0.016, false},
      {5.0, 1, 5.0, 5.093, false},     // the thickest size
      {6.0, 1, 6.0, 6.093, true},      // beyond: 5 mm's enamel (0.093 mm) on the wire
      {6.0, 2, 6.0, 6.141, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.diameterMm << " mm, grade " << c.grade);
    const std::optional<WireChoice> wire = ChooseWire(c.diameterMm, c.grade);
    ASSERT_TRUE(wire);
    EXPECT_DOUBLE_EQ(wire->conductorMm, c.diameterMm);
    EXPECT_NEAR(wire->standardSizeMm, c.sizeMm, 1e-12);
    EXPECT_NEAR(wire->outerMm, c.outerMm, 1e-12);
    EXPECT_EQ(wire->beyondTable, c.beyond);
  }
}

TEST(AnalysisWire, NoWireForADiameterThatIsNotPositive) {
  for (double d : {0.0, -0.63, kNaN, kInf, -kInf}) {
    SCOPED_TRACE(d);
    EXPECT_FALSE(ChooseWire(d, 1));
  }
}

WindingSpace Ei28Catalogue() {
  WindingSpace space;
  space.aeMm2 = 86;
  space.anMm2 = 57.82;
  return space;
}

TEST(AnalysisWinding, LayoutAndTurnLength) {
  // 3 turns x 9 strands of 0.63 mm (grade 1, 0.679 mm) = 27 conductors unless said otherwise.
  WindingSpace shape = Ei28Catalogue();  // EI 28 centre leg 7.2 x 10.6 (TDK); tube wall 0.7, height 10.65 assumed
  shape.centreLegWidthMm = 7.2;
  shape.centreLegDepthMm = 10.6;
  shape.tubeWallMm = 0.7;
  shape.windingHeightMm = 10.65;
  WindingSpace round = Ei28Catalogue();
  round.legShape = LegShape::kRound;
  WindingSpace roundLeg = Ei28Catalogue();
  roundLeg.roundLegDiameterMm = 10.0;
  roundLeg.tubeWallMm = 0.5;
  const double h = std::sqrt(3 * 57.82);  // 13.1704 mm: the calculation's window height
  const struct {
    const char* name;
    WindingSpace space;
    double turns, strands;
    double perLayer, layers, pitchMm, mltMm;
    TurnLengthBasis basis;
  } kCases[] = {
      // floor(10.65 / 0.679) = 15 to a layer, 2 layers, b = 1.358: 2 (7.2 + 1.4) + 2 (10.6 + 1.4) + pi b
      // = 17.2 + 24.0 + 4.2663 = 45.466 mm (models.md: 45.5 with d_o 0.69).
      {"EI 28 with its bobbin", shape, 3, 9, 15, 2, 10.65 / 15, 45.4663, TurnLengthBasis::kLegDimensions},
      // floor(13.1704 / 0.679) = 19 to a layer, 2 layers: 4 sqrt(86) + pi 1.358 = 37.0945 + 4.2663 = 41.361 mm
      // (models.md: 41.4, "the Ae/An estimate without 8F").
      {"EI 28 from Ae and An", Ei28Catalogue(), 3, 9, 19, 2, h / 19, 41.3608, TurnLengthBasis::kSquareLegEstimate},
      // 2 sqrt(pi 86) + pi 1.358 = 32.8741 + 4.2663 = 37.140 mm.
      {"round leg from Ae", round, 3, 9, 19, 2, h / 19, 37.1404, TurnLengthBasis::kRoundLegEstimate},
      // pi (10 + 1.0 + 1.358) = 38.823 mm.
      {"round leg of 10 mm", roundLeg, 3, 9, 19, 2, h / 19, 38.8237, TurnLengthBasis::kLegDimensions},
      // 5 conductors in one part layer spread over the height: pitch 13.1704 / 5; MLT 37.0945 + pi 0.679.
      {"one part layer", Ei28Catalogue(), 5, 1, 5, 1, h / 5, 39.2276, TurnLengthBasis::kSquareLegEstimate},
      // 100 conductors: 19 to a layer, ceil(100 / 19) = 6 layers.
      {"six layers", Ei28Catalogue(), 25, 4, 19, 6, h / 19, 37.0945 + kPi * 6 * 0.679,
       TurnLengthBasis::kSquareLegEstimate},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<WindingLayout> w = LayOutWinding(c.turns, c.strands, 0.63, 1, c.space);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->conductorsPerLayer, c.perLayer);
    EXPECT_EQ(w->layers, c.layers);
    EXPECT_NEAR(w->pitchMm, c.pitchMm, 1e-9);
    EXPECT_NEAR(w->buildMm, c.layers * 0.679, 1e-9);
    EXPECT_NEAR(w->meanTurnLengthMm, c.mltMm, 5e-4);
    EXPECT_EQ(w->basis, c.basis);
    EXPECT_FALSE(w->buildExceedsWindow);
  }
}

TEST(AnalysisWinding, BuildWiderThanTheWindowIsFlaggedAndCapped) {
  // 60 turns x 10 strands = 600 conductors, 19 to a layer: 32 layers, 21.73 mm of build against a window
  // sqrt(57.82 / 3) = 4.390 mm wide; the turn length takes the full window: 37.0945 + pi 4.390 = 50.887 mm.
  const std::optional<WindingLayout> w = LayOutWinding(60, 10, 0.63, 1, Ei28Catalogue());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->layers, 32);
  EXPECT_TRUE(w->buildExceedsWindow);
  EXPECT_NEAR(w->windowWidthMm, 4.39014, 1e-5);
  EXPECT_NEAR(w->meanTurnLengthMm, 50.8866, 5e-4);
}

TEST(AnalysisWinding, ResistanceAtTwentyDegreesAndHot) {
  // EI 28 with its bobbin: Rdc(20) = 0.017241 x 3 x 0.045466 m / (9 x pi 0.63^2 / 4 mm2) = 0.8382 mOhm
  // (models.md 0.84); x (1 + 0.00393 x 80) = 1.3144 at 100 degC (1.10 mOhm), x 1.3930 at 120 degC (1.17).
  WindingSpace shape = Ei28Catalogue();
  shape.centreLegWidthMm = 7.2;
  shape.centreLegDepthMm = 10.6;
  shape.tubeWallMm = 0.7;
  shape.windingHeightMm = 10.65;
  const std::optional<WindingLayout> w = LayOutWinding(3, 9, 0.63, 1, shape);
  ASSERT_TRUE(w);
  const struct {
    double temperatureC, mohm;
  } kCases[] = {{20, 0.83824}, {100, 1.10179}, {120, 1.16768}, {-40, 0.64058}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.temperatureC);
    EXPECT_NEAR(DcResistanceOhm(*w, c.temperatureC) * 1000, c.mohm, 2e-5);
  }
  EXPECT_DOUBLE_EQ(w->resistance20Ohm, DcResistanceOhm(*w, 20));
}

TEST(AnalysisWinding, NoLayoutWithoutTurnsStrandsWireOrWindow) {
  const WindingSpace good = Ei28Catalogue();
  WindingSpace noWindow = good;
  noWindow.anMm2 = 0;
  WindingSpace nanArea = good;
  nanArea.aeMm2 = kNaN;
  const struct {
    const char* name;
    double turns, strands, wireMm;
    WindingSpace space;
  } kCases[] = {
      {"zero turns", 0, 9, 0.63, good},       {"NaN turns", kNaN, 9, 0.63, good},
      {"infinite turns", kInf, 9, 0.63, good}, {"half a strand", 3, 0.5, 0.63, good},
      {"no wire", 3, 9, 0, good},              {"negative wire", 3, 9, -1, good},
      {"no window", 3, 9, 0.63, noWindow},     {"NaN Ae", 3, 9, 0.63, nanArea},
      {"1e300 turns", 1e300, 1e300, 0.63, good},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LayOutWinding(c.turns, c.strands, c.wireMm, 1, c.space));
  }
}

TEST(AnalysisWire, NearestAwgByCopperArea) {
  // ASTM B258: d(n) = 0.127 mm x 92^((36 - n) / 39); the nearest gauge by copper area (d squared).
  struct Case {
    double diameterMm;
    int gauge;
    double gaugeDiameterMm;
  } const cases[] = {
      {0.63, 22, 0.6438}, {1.0, 18, 1.0237}, {0.2, 32, 0.2019}, {2.0, 12, 2.0525},
      {0.08, 40, 0.0799}, {11.684, -3, 11.684}, {0.5, 24, 0.5106}, {0.455, 25, 0.4547},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameterMm);
    const std::optional<AwgSize> awg = NearestAwg(c.diameterMm);
    ASSERT_TRUE(awg);
    EXPECT_EQ(awg->gauge, c.gauge);
    EXPECT_NEAR(awg->diameterMm, c.gaugeDiameterMm, 5e-4);
  }
  for (double beyond : {0.0, -1.0, 0.05, 15.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(NearestAwg(beyond)) << beyond;
}

TEST(AnalysisWinding, TurnsByLayerAreWholeAndEven) {
  struct Case {
    double turns, strands, conductorsPerLayer;
    std::vector<int> expected;
  } const cases[] = {
      {26, 1, 7, {7, 7, 6, 6}},    // four layers, the turns spread evenly, the last ones one short
      {3, 9, 19, {2, 1}},          // two turns of nine strands to a layer
      {5, 1, 10, {5}},             // one partial layer
      {14, 2, 14, {7, 7}},         // exactly full
      {3, 9, 8, {}},               // fewer conductors to a layer than strands: no whole turn fits
      {2.5, 1, 10, {}},            // turns that are no whole number
      {1e7, 1, 10, {}},            // beyond any window: no list
      {3, 0, 10, {}},
      {std::numeric_limits<double>::quiet_NaN(), 1, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turns);
    const std::vector<int> layers = TurnsByLayer(c.turns, c.strands, c.conductorsPerLayer);
    EXPECT_EQ(layers, c.expected);
    int sum = 0;
    for (int n : layers) sum += n;
    if (!layers.empty()) EXPECT_EQ(sum, static_cast<int>(c.turns));
  }
}

TEST(AnalysisCopper, ResistivityAndSkinDepth) {
  // rho = 1/58 (1 + 0.00393 (T - 20)); delta = (100 / 2 pi) sqrt(rho / f): 0.20898 mm at 20 degC and
  // 100 kHz (the calculation's 2.0871 / sqrt(100) = 0.2087 within 0.13 %), x sqrt(1.3144) at 100 degC.
  EXPECT_NEAR(CopperResistivityOhmMm2PerM(20), 0.0172414, 1e-7);
  EXPECT_NEAR(CopperResistivityOhmMm2PerM(100), 0.0226621, 1e-7);
  EXPECT_NEAR(SkinDepthMm(20, 100), 0.20898, 1e-5);
  EXPECT_NEAR(SkinDepthMm(100, 100), 0.23959, 1e-5);
  EXPECT_NEAR(SkinDepthMm(20, 25), 2 * 0.20898, 2e-5);
}

}  // namespace
}  // namespace quandel::analysis

namespace quandel::analysis {
namespace {

TEST(AnalysisWinding, BobbinWidthIsTheRoomForTheBuild) {
  // 27 conductors of 0.679 mm on a 10.65 mm bobbin: 15 to a layer, 2 layers, 1.358 mm. The room for the
  // build is the bobbin's own width when it is known with its height, else An / height = 5.4291 mm.
  WindingSpace space;
  space.aeMm2 = 86;
  space.anMm2 = 57.82;
  space.windingHeightMm = 10.65;
  const struct {
    const char* name;
    std::optional<double> heightMm, widthMm;
    double roomMm;
    bool exceeds;
  } kCases[] = {
      {"bobbin 2.0 mm wide", 10.65, 2.0, 2.0, false},
      {"bobbin 1.0 mm wide: too narrow", 10.65, 1.0, 1.0, true},
      {"bobbin width unknown", 10.65, std::nullopt, 5.42911, false},
      {"bobbin width not a number", 10.65, std::numeric_limits<double>::quiet_NaN(), 5.42911, false},
      {"a width without a height is not used", std::nullopt, 1.0, 4.39014, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WindingSpace s = space;
    s.windingHeightMm = c.heightMm;
    s.windingWidthMm = c.widthMm;
    const std::optional<WindingLayout> w = LayOutWinding(3, 9, 0.63, 1, s);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->windowWidthMm, c.roomMm, 1e-5);
    EXPECT_EQ(w->buildExceedsWindow, c.exceeds);
  }
}

}  // namespace
}  // namespace quandel::analysis
