// From numbers to a wound part, in the whole analysis: the winding on the bobbin (turns per layer, layers,
// build against the window), how the gap is made, and the calibration from a measurement with its options
// and notes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "tests/analysis_checks.h"
#include "tests/analysis_designs.h"

namespace quandel::analysis {
namespace {

using testing::Contains;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

AnalysisInput WithWinding(AnalysisInput in, double turns, double strands) {
  in.turns = turns;
  in.strands = strands;
  return in;
}

TEST(WoundPart, WindingOnTheBobbin) {
  // 0.63 mm grade 1: 0.679 mm over the enamel. With the EI 28 bobbin's 10.65 mm: floor(10.65 / 0.679) = 15
  // conductors to a layer, the window 57.82 / 10.65 = 5.4291 mm wide; from the catalogue's An alone:
  // sqrt(3 x 57.82) = 13.1704 mm gives 19 to a layer, the window sqrt(57.82 / 3) = 4.3901 mm wide.
  const struct {
    const char* name;
    AnalysisInput design;
    bool fromBobbin;
    double perLayer, turnsPerLayer, layers, buildMm, windowMm;
    bool exceeds;
  } kCases[] = {
      // 27 conductors: 2 layers of 15 (15 / 9 = 1.667 turns), 2 x 0.679 = 1.358 mm.
      {"EI 28 on its bobbin", testing::DefaultDesignWithShape(), true, 15, 15.0 / 9, 2, 1.358, 5.42911, false},
      // 27 conductors: 2 layers of 19 (2.111 turns).
      {"EI 28 from the catalogue", testing::DefaultDesign(), false, 19, 19.0 / 9, 2, 1.358, 4.39014, false},
      // 600 conductors: ceil(600 / 19) = 32 layers, 21.728 mm: far wider than the window.
      {"60 turns of 10 strands", WithWinding(testing::DefaultDesign(), 60, 10), false, 19, 1.9, 32, 21.728, 4.39014,
       true},
      // One part layer of 5.
      {"5 turns of one wire", WithWinding(testing::DefaultDesign(), 5, 1), false, 5, 5, 1, 0.679, 4.39014, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const AnalysisResult r = Analyze(c.design);
    const WindingResult& w = r.winding;
    ASSERT_TRUE(w.conductorsPerLayer && w.turnsPerLayer && w.layers && w.buildMm && w.windowWidthMm && w.strands);
    EXPECT_EQ(w.windowFromBobbin, c.fromBobbin);
    EXPECT_EQ(*w.strands, c.design.strands);
    EXPECT_EQ(*w.conductorsPerLayer, c.perLayer);
    EXPECT_NEAR(*w.turnsPerLayer, c.turnsPerLayer, 1e-12);
    EXPECT_EQ(*w.layers, c.layers);
    EXPECT_NEAR(*w.buildMm, c.buildMm, 1e-9);
    EXPECT_NEAR(*w.windowWidthMm, c.windowMm, 1e-5);
    EXPECT_EQ(w.buildExceedsWindow, c.exceeds);
    EXPECT_EQ(Contains(r.notes, "она не поместится"), c.exceeds);
  }
  // Without a winding: nothing, and no claim about the bobbin.
  const AnalysisResult none = Analyze(WithWinding(testing::DefaultDesignWithShape(), kNaN, 9));
  EXPECT_FALSE(none.winding.layers || none.winding.turnsPerLayer);
  EXPECT_FALSE(none.winding.windowFromBobbin);
}

TEST(WoundPart, GapMakingInTheAnalysis) {
  const struct {
    const char* name;
    GapMaking making;
    double gapMm;
    bool spacerNote, ruleNote;
  } kCases[] = {
      {"centre leg of one half (the default)", GapMaking::kCentreLegOneHalf, 0.5, false, false},
      {"a spacer: the model's centre-leg gap is named", GapMaking::kSpacer, 0.5, true, false},
      {"a 1.2 mm gap beyond sqrt(Ae) / 10 = 0.927 mm", GapMaking::kCentreLegBothHalves, 1.2, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AnalysisInput design = testing::DefaultDesign();
    design.gapMm = c.gapMm;
    AnalysisOptions options;
    options.gapMaking = c.making;
    const AnalysisResult r = Analyze(design, options);
    ASSERT_TRUE(r.gapMaking);
    EXPECT_EQ(r.gapMaking->making, c.making);
    EXPECT_EQ(*r.gapMaking->targetAlNH, 249.7);  // the design's AL: what the gapped set should measure
    EXPECT_EQ(Contains(r.notes, "Расчёт считает весь зазор в центральном керне"), c.spacerNote);
    EXPECT_EQ(Contains(r.notes, "больше √Ae/10 = 0.927 мм"), c.ruleNote);
  }
  EXPECT_EQ(AnalysisOptions().gapMaking, GapMaking::kCentreLegOneHalf);
  AnalysisInput noGap = testing::DefaultDesign();
  noGap.gapMm = kNaN;
  EXPECT_FALSE(Analyze(noGap).gapMaking);
}

TEST(WoundPart, CalibrationInTheAnalysis) {
  // 25 uH on 10 test turns: AL 250 nH, 3 turns, 2.25 uH (test_analysis_calibration.cpp has the figures); the
  // measured AL's gap gives it back; the design's AL, gap and Lmin come from the design.
  AnalysisOptions options;
  options.measuredInductanceUH = 25;
  options.measuredTurns = 10;
  const AnalysisResult r = Analyze(testing::DefaultDesign(), options);
  ASSERT_TRUE(r.calibration);
  const CalibrationResult& c = *r.calibration;
  EXPECT_EQ(c.kind, MeasurementKind::kInductanceAndTurns);
  EXPECT_EQ(*c.testTurns, 10);
  EXPECT_NEAR(*c.measuredAlNH, 250, 1e-9);
  EXPECT_EQ(*c.designAlNH, 249.7);
  EXPECT_EQ(c.gapSolution, GapSolution::kSolved);
  EXPECT_NEAR(*c.effectiveGapMm, 0.4994, 1e-4);  // a little shorter than 0.5 mm (AL 249.718 there)
  EXPECT_EQ(*c.minimumInductanceUH, 2.0582);
  ASSERT_TRUE(c.winding);
  EXPECT_EQ(*c.winding->turns, 3);
  EXPECT_NEAR(*c.winding->peakFluxT, 0.201655, 1e-4);
  EXPECT_NEAR(*c.winding->saturationCurrentHotA, 0.39 * 3 * 86 / 2.25, 1e-9);  // Bsat at 100 degC
  EXPECT_FALSE(Analyze(testing::DefaultDesign()).calibration);
}

TEST(WoundPart, MeasurementOptions) {
  const struct {
    const char* name;
    std::optional<double> al, inductance, turns;
    bool calibrated;
    MeasurementKind kind;
    const char* note;  // "" for none of the measurement notes
  } kCases[] = {
      {"AL alone", 180.0, std::nullopt, std::nullopt, true, MeasurementKind::kInductanceFactor, ""},
      {"AL and L with N: AL wins", 180.0, 25.0, 10.0, true, MeasurementKind::kInductanceFactor,
       "Заданы и AL, и индуктивность пробной обмотки: калибровка — по AL."},
      {"AL not above 0", -180.0, std::nullopt, std::nullopt, false, MeasurementKind::kInductanceFactor,
       "Измеренный AL должен быть больше нуля: калибровка по нему не выполнена."},
      {"L without N", std::nullopt, 25.0, std::nullopt, false, MeasurementKind::kInductanceFactor,
       "Для калибровки нужны индуктивность пробной обмотки больше нуля и число её витков не меньше одного"},
      {"N without L", std::nullopt, std::nullopt, 10.0, false, MeasurementKind::kInductanceFactor,
       "Для калибровки нужны"},
      {"L of NaN", std::nullopt, kNaN, 10.0, false, MeasurementKind::kInductanceFactor, "Для калибровки нужны"},
      {"half a turn", std::nullopt, 25.0, 0.5, false, MeasurementKind::kInductanceFactor, "Для калибровки нужны"},
      {"a bad AL falls back on L and N", -1.0, 25.0, 10.0, true, MeasurementKind::kInductanceAndTurns,
       "Измеренный AL должен быть больше нуля"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AnalysisOptions options;
    options.measuredAlNH = c.al;
    options.measuredInductanceUH = c.inductance;
    options.measuredTurns = c.turns;
    const AnalysisResult r = Analyze(testing::DefaultDesign(), options);
    ASSERT_EQ(r.calibration.has_value(), c.calibrated);
    if (c.calibrated) EXPECT_EQ(r.calibration->kind, c.kind);
    if (*c.note) EXPECT_TRUE(Contains(r.notes, c.note));
    if (!*c.note) EXPECT_FALSE(Contains(r.notes, "калибровк"));
  }
}

TEST(WoundPart, CalibrationNotes) {
  const struct {
    const char* name;
    double alNH;
    double minimumInductanceUH;
    const char* note;
  } kCases[] = {
      {"above the ungapped set", 6000, 2.0582,
       "Измеренный AL 6000.0 нГн выше AL набора без зазора (5146.2 нГн): проницаемость феррита или собственный "
       "зазор половинок не те, что в каталоге."},
      {"beyond the model", 1, 2.0582, "Измеренному AL 1.0 нГн отвечает зазор длиннее двух высот окна"},
      {"a stopped calculation: no Lmin", 250, kNaN, "Минимальная индуктивность неизвестна: витки по измерению не рассчитаны."},
      {"one turn saturates", 2058.2, 2.0582, "С витками по измерению пиковая индукция выше Bsat/1.2 горячего феррита."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AnalysisInput design = testing::DefaultDesign();
    design.minimumInductanceUH = c.minimumInductanceUH;
    AnalysisOptions options;
    options.measuredAlNH = c.alNH;
    const AnalysisResult r = Analyze(design, options);
    ASSERT_TRUE(r.calibration);
    EXPECT_TRUE(Contains(r.notes, c.note));
  }
}

}  // namespace
}  // namespace quandel::analysis
