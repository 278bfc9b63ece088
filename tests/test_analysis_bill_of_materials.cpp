// The winding card: the strand rule against the typed current density (through the main calculation's own
// strand count), the enamel's breakdown voltage and the insulation between layers, and the bill of
// materials of the default design against hand calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/bill_of_materials.h"
#include "analysis/winding.h"
#include "calc/winding.h"
#include "tests/analysis_designs.h"
#include "texts/winding_card.h"

namespace quandel::analysis {
namespace {

using testing::DefaultDesign;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

bool HasNote(const AnalysisResult& r, NoteKind kind) {
  return std::any_of(r.notes.begin(), r.notes.end(), [kind](const Note& n) { return n.kind == kind; });
}

TEST(StrandRule, TheAnalysisTakesTheStrandsThatKeepTheTypedDensity) {
  // The main calculation (calc/winding.cpp) drops up to a tenth of a strand over a whole number; its density
  // may then run up to 10 % over the typed one. RMS current alone (the skin depth is wider than the wire).
  const double area = kPi / 4 * 0.63 * 0.63;  // 0.31172 mm2
  const struct {
    const char* name;
    double irmsA;
    double densityLimit;
    double mainStrands;     // what the main calculation takes
    double analysisStrands;  // what the analysis winds
  } kCases[] = {
      // 5.106 A/mm2 against 5: 7.958 A over 5 x 0.31172 mm2 needs 5.106 strands; 5 taken, 6 wound.
      {"a fraction dropped", 5.106 * 5 * area, 5, 5, 6},
      {"a whole number needed", 5.0 * 5 * area, 5, 5, 5},
      {"rounded up by the main calculation", 5.6 * 5 * area, 5, 6, 6},  // 5.6 strands: 6 taken
      {"less than one strand", 0.4 * area * 5, 5, 1, 1},
      {"21.9 needed: 21 taken, 22 wound", 21.9 * 5 * area, 5, 21, 22},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const quandel::WindingResult main = quandel::DesignWinding(0.63, c.densityLimit, 1.0, c.irmsA, 0, 10, 100);
    EXPECT_EQ(main.strands, c.mainStrands);
    const double strands = StrandsWithinDensity(main.strands, main.strandsNeeded);
    EXPECT_EQ(strands, c.analysisStrands);
    EXPECT_LE(c.irmsA / (strands * area), c.densityLimit * (1 + 1e-12));
  }
  // Nothing to go by: the main calculation's count.
  EXPECT_EQ(StrandsWithinDensity(9, kNaN), 9);
  EXPECT_EQ(StrandsWithinDensity(9, 0), 9);
  EXPECT_EQ(StrandsWithinDensity(9, std::numeric_limits<double>::infinity()), 9);
}

TEST(StrandRule, TheAnalysisSaysSoAndWindsTheExtraStrand) {
  AnalysisInput in = DefaultDesign();
  const AnalysisResult asDesigned = Analyze(in);
  in.strandsNeeded = 9.4;  // 9 taken by the main calculation
  in.currentDensityLimitAPerMm2 = 5;
  const AnalysisResult r = Analyze(in);
  EXPECT_EQ(r.winding.strands, 10);
  EXPECT_EQ(r.winding.designStrands, 9);
  ASSERT_TRUE(HasNote(r, NoteKind::kStrandsAddedForDensity));
  EXPECT_FALSE(HasNote(asDesigned, NoteKind::kStrandsAddedForDensity));
  EXPECT_FALSE(asDesigned.winding.designStrands);
  // Ten strands of the same wire: a tenth less resistance and density (the layout may add length).
  EXPECT_NEAR(*r.atVinMin.currentDensityAPerMm2, *asDesigned.atVinMin.currentDensityAPerMm2 * 0.9, 1e-9);
  EXPECT_LT(*r.winding.resistance20Mohm, *asDesigned.winding.resistance20Mohm);
  // 9.0 needed: nothing added.
  in.strandsNeeded = 9;
  EXPECT_EQ(Analyze(in).winding.strands, 9);
}

TEST(LayerInsulation, EnamelBreakdownByGradeAndDiameter) {
  // IEC 60317-0-1 as IS 13730-0-1 tabulates it; a diameter between two rows takes the larger one's figure.
  const struct {
    double diameterMm;
    int grade;
    double volts;
  } kCases[] = {
      {0.63, 1, 2600}, {0.63, 2, 4900}, {0.711, 1, 2600}, {0.712, 1, 2700}, {1.0, 2, 5000},
      {0.5, 1, 2500},  {0.1, 1, 1300},  {0.05, 2, 650},   {0.02, 1, 275},   {3.0, 1, 1300}, {3.0, 3, 1300},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.diameterMm << " mm, grade " << c.grade);
    EXPECT_EQ(EnamelBreakdownV(c.diameterMm, c.grade), c.volts);
  }
  for (double d : {0.0, -1.0, kNaN}) EXPECT_FALSE(EnamelBreakdownV(d, 1));
}

TEST(LayerInsulation, LayerVoltageAgainstATenthOfTheBreakdown) {
  // Boost 10.8 ... 14.4 V to 19 V, diode 0.6 V: the choke sees 14.4 V (switch on) or 19.6 - 10.8 = 8.8 V.
  EXPECT_DOUBLE_EQ(HighestWindingVoltageV(Topology::kStepUp, 10.8, 14.4, 19, 0.6), 14.4);
  // Buck 24 ... 36 V to 12 V: 36 - 12 = 24 V on, 12.6 V off.
  EXPECT_DOUBLE_EQ(HighestWindingVoltageV(Topology::kStepDown, 24, 36, 12, 0.6), 24);
  // Boost 40 ... 60 V to 400 V: 400.6 - 40 V while the diode conducts.
  EXPECT_DOUBLE_EQ(HighestWindingVoltageV(Topology::kStepUp, 40, 60, 400, 0.6), 360.6);
  EXPECT_TRUE(std::isnan(HighestWindingVoltageV(Topology::kStepUp, kNaN, 60, 400, 0.6)));

  const struct {
    const char* name;
    double volts, turns;
    std::vector<int> layers;
    double diameterMm;
    int grade;
    std::optional<double> layerV;
    bool needed, single;
  } kCases[] = {
      // 3 turns, 2 + 1: 2 + 1 - 1 = 2 turns of 4.8 V apart, 9.6 V against 2600 / 10 = 260 V.
      {"the default design", 14.4, 3, {2, 1}, 0.63, 1, 9.6, false, false},
      // 360.6 V over 40 turns in 4 layers of 10: 19 turns of 9.015 V = 171.3 V, under 2600 / 10.
      {"400 V boost, grade 1", 360.6, 40, {10, 10, 10, 10}, 0.63, 1, 171.285, false, false},
      // ... thinner wire, 20 to a layer: 39 turns of 9.015 V = 351.6 V over 2200 / 10 V (0.3 mm).
      {"400 V boost, two layers", 360.6, 40, {20, 20}, 0.3, 1, 351.585, true, false},
      // Grade 2 holds 4100 / 10 = 410 V there.
      {"400 V boost, grade 2", 360.6, 40, {20, 20}, 0.3, 2, 351.585, false, false},
      {"one layer", 360.6, 40, {40}, 0.3, 1, std::nullopt, false, true},
      {"not laid out", 360.6, 40, {}, 0.3, 1, std::nullopt, false, false},
      {"voltage unknown", kNaN, 40, {20, 20}, 0.3, 1, std::nullopt, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const LayerInsulation li = CheckLayerInsulation(c.volts, c.turns, c.layers, c.diameterMm, c.grade);
    ASSERT_EQ(li.layerVoltageV.has_value(), c.layerV.has_value());
    if (c.layerV) EXPECT_NEAR(*li.layerVoltageV, *c.layerV, 1e-9);
    EXPECT_EQ(li.needed, c.needed);
    EXPECT_EQ(li.singleLayer, c.single);
  }
}

TEST(BillOfMaterials, TheDefaultDesignsCard) {
  AnalysisInput in = DefaultDesign();
  in.coreName = "EI 28.0/17.0/10.7/7.2 PC40";
  const AnalysisResult r = Analyze(in);
  const BillOfMaterials& bom = r.bom;
  EXPECT_EQ(bom.coreName, in.coreName);
  EXPECT_EQ(bom.turns, 3);
  // L = 2.247 uH, +- 10 %; tested up to the highest peak of the supply range, 23.137 A at 10.8 V (the
  // analysis's own operating point there).
  EXPECT_DOUBLE_EQ(*bom.inductanceUH, 2.247);
  EXPECT_NEAR(*bom.inductanceLowUH, 2.0223, 1e-9);
  EXPECT_NEAR(*bom.inductanceHighUH, 2.4717, 1e-9);
  EXPECT_NEAR(*bom.testCurrentA, 23.137, 5e-4);
  EXPECT_GE(*bom.testCurrentA, r.atVinMin.operatingPoint->peakA);
  // Rdc between the leads: the winding's 0.7625 mOhm over 3 x 41.36 mm, times (124.08 + 2 x 30) / 124.08.
  const double turnsMm = 3 * *r.winding.meanTurnLengthMm;
  EXPECT_NEAR(*bom.resistance20Mohm, *r.winding.resistance20Mohm * (turnsMm + 60) / turnsMm, 1e-12);
  EXPECT_NEAR(*bom.resistance20Mohm, 1.1313, 5e-4);
  EXPECT_FALSE(bom.insulation.needed);
  EXPECT_FALSE(HasNote(r, NoteKind::kLayerInsulationNeeded));

  // Longer leads: a longer strand, more copper, the same winding.
  AnalysisOptions options;
  options.leadLengthMm = 100;
  const AnalysisResult longer = Analyze(in, options);
  EXPECT_NEAR(*longer.winding.wireLengthM - *r.winding.wireLengthM, 0.14, 1e-12);
  EXPECT_EQ(longer.winding.resistance20Mohm, r.winding.resistance20Mohm);
}

TEST(BillOfMaterials, RowsSayWhatToOrderAndNeverPrintABrokenNumber) {
  AnalysisInput in = DefaultDesign();
  in.coreName = "EI 28.0/17.0/10.7/7.2 PC40";
  const std::vector<texts::CardRow> rows = texts::BillOfMaterialsRows(Analyze(in), texts::Language::kRussian);
  auto value = [&rows](const std::string& label) {
    for (const texts::CardRow& row : rows)
      if (row.label == label) return row.value;
    ADD_FAILURE() << "no row " << label;
    return std::string();
  };
  EXPECT_EQ(value("Сердечник, 2 половины"), "EI 28.0/17.0/10.7/7.2 PC40");
  EXPECT_EQ(value("Зазор"), "0.500 мм: сошлифовать керн одной половины на 0.500 мм");
  EXPECT_EQ(value("AL набора с зазором, нГн"), "249.7 (224.7 ... 274.7)");
  EXPECT_EQ(value("Каркас"), "нет стандартного (окно по An каталога)");
  EXPECT_EQ(value("Провод"), "0.63 мм, класс 1 (AWG 22), жил: 9, каждая 0.18 м");
  EXPECT_EQ(value("Витки и слои"), "витков: 3, слоёв: 2, по слоям 2 + 1");
  EXPECT_EQ(value("Изоляция между слоями"), "не нужна: до 9.6 В между слоями, эмали допустимо 260 В");
  EXPECT_EQ(value("Проверить: L, мкГн"), "2.25 (2.02 ... 2.47) при токе до 23.14 А");
  EXPECT_EQ(value("Проверить: Rdc при 20 \u00B0C между выводами, мОм"), "1.131");

  // A winding no whole turn of which fits a layer (30 strands, 19 conductors to a layer) says so; a design
  // with nothing known leaves its values empty, never "nan".
  in.strands = 30;
  for (const texts::CardRow& row : texts::BillOfMaterialsRows(Analyze(in), texts::Language::kRussian))
    if (row.label == "Витки и слои") {
      EXPECT_EQ(row.value, "витков: 3; виток не ложится в слой целиком");
      EXPECT_TRUE(row.flagged);
    }
  for (const texts::CardRow& row : texts::BillOfMaterialsRows(Analyze(AnalysisInput()), texts::Language::kEnglish)) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.value.find("nan"), std::string::npos);
    EXPECT_EQ(row.value.find("inf"), std::string::npos);
  }
}

}  // namespace
}  // namespace quandel::analysis
