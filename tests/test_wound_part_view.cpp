// The analysis window's section "Изготовление и калибровка" without a window: the texts of its lists for
// the default design (figures from test_analysis_gap_making, _current_limit and _calibration, which hold
// their hand calculations), texts that never show a broken number, and "Экспорт модели SPICE..." through
// scripted prompts and a file store whose writes can fail.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/from_design.h"
#include "calc/design_results.h"
#include "platform/cp1251.h"
#include "platform/scripted_prompts.h"
#include "tests/analysis_designs.h"
#include "tests/test_support.h"
#include "ui/analysis_view/spice_export.h"
#include "ui/analysis_view/wound_part_rows.h"

namespace quandel::testing {
namespace {

using analysis::AnalysisOptions;
using analysis::AnalysisResult;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The value of the row `quantity`; fails when there is none.
std::string Value(const std::vector<WoundPartRow>& rows, const std::string& quantity, bool* flagged = nullptr) {
  for (const WoundPartRow& row : rows)
    if (row.quantity == quantity) {
      if (flagged) *flagged = row.flagged;
      return row.value;
    }
  ADD_FAILURE() << "no row " << quantity;
  return "";
}

AnalysisResult Analysed(const AnalysisOptions& options, analysis::AnalysisInput design = DefaultDesign()) {
  return analysis::Analyze(design, options);
}

TEST(WoundPartRows, GapMaking) {
  const struct {
    const char* name;
    analysis::GapMaking making;
    double gapMm;
    const char* depthRow;  // "" for none
    const char* depth;
    bool spacer, beyondRule;
  } kCases[] = {
      {"one half", analysis::GapMaking::kCentreLegOneHalf, 0.5, "Сошлифовать керн одной половины на, мм", "0.500", false,
       false},
      {"both halves", analysis::GapMaking::kCentreLegBothHalves, 0.5, "Сошлифовать керн каждой половины на, мм", "0.250",
       false, false},
      {"spacer", analysis::GapMaking::kSpacer, 0.5, "Толщина прокладки (зазор проходится дважды), мм", "0.250", true,
       false},
      {"a long gap", analysis::GapMaking::kCentreLegOneHalf, 1.2, "Сошлифовать керн одной половины на, мм", "1.200",
       false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AnalysisOptions options;
    options.gapMaking = c.making;
    analysis::AnalysisInput design = DefaultDesign();
    design.gapMm = c.gapMm;
    const std::vector<WoundPartRow> rows = GapMakingRows(Analysed(options, design));
    EXPECT_EQ(Value(rows, c.depthRow), c.depth);
    EXPECT_EQ(Value(rows, "AL набора с зазором, нГн"), "249.7 (224.7 ... 274.7)");
    bool flagged = false;
    EXPECT_EQ(Value(rows, "Предел √Ae/10, мм", &flagged), c.beyondRule ? "0.927 (зазор больше)" : "0.927");
    EXPECT_EQ(flagged, c.beyondRule);
    bool spacerNote = false;
    for (const WoundPartRow& row : rows) spacerNote = spacerNote || row.quantity == "Модель зазора";
    EXPECT_EQ(spacerNote, c.spacer);
  }
  EXPECT_EQ(GapMakingNames().size(), 3u);
  EXPECT_STREQ(GapMakingNames()[static_cast<int>(analysis::GapMaking::kSpacer)], "прокладка под всеми кернами");
}

TEST(WoundPartRows, WindingOnTheBobbin) {
  // EI 28 from the catalogue: 19 conductors to a layer (2 whole turns of 9 strands), 2 layers, 1.36 of 4.39 mm.
  std::vector<WoundPartRow> rows = WindingBuildRows(Analysed(AnalysisOptions()));
  EXPECT_EQ(Value(rows, "Окно"), "по An каталога");
  EXPECT_EQ(Value(rows, "Провод (IEC 60317)"), "0.63 мм, класс 1");
  // AWG 22: 0.127 x 92^(14/39) = 0.6438 mm, the nearest in area to 0.63 mm.
  EXPECT_EQ(Value(rows, "Ближайший AWG"), "AWG 22 (0.644 мм)");
  EXPECT_EQ(Value(rows, "Жилы провода"), "9 \u00D7 0.63 мм");
  // One strand: 3 x 41.36 mm + 2 x 30 mm = 184.1 mm; copper 9 x 0.31172 mm2 x 184.1 mm x 8.89 mg/mm3 = 4.6 g.
  EXPECT_EQ(Value(rows, "Длина жилы с выводами 2 \u00D7 30 мм, м"), "0.18");
  EXPECT_EQ(Value(rows, "Масса меди, г"), "4.6");
  EXPECT_EQ(Value(rows, "Жил в слое"), "19");
  EXPECT_EQ(Value(rows, "Витков по слоям"), "2 + 1");
  EXPECT_EQ(Value(rows, "Слоёв"), "2");
  EXPECT_EQ(Value(rows, "Толщина намотки / ширина окна, мм"), "1.36 / 4.39 (помещается)");
  // On a named bobbin, and a winding that does not fit (60 turns of 10 strands: 32 layers).
  analysis::AnalysisInput design = DefaultDesignWithShape();
  design.bobbinName = "Bobbin EI 28";
  EXPECT_EQ(Value(WindingBuildRows(Analysed(AnalysisOptions(), design)), "Окно"), "каркас Bobbin EI 28");
  design = DefaultDesign();
  design.turns = 60;
  design.strands = 10;
  bool flagged = false;
  rows = WindingBuildRows(Analysed(AnalysisOptions(), design));
  EXPECT_EQ(Value(rows, "Толщина намотки / ширина окна, мм", &flagged), "21.73 / 4.39 (не помещается)");
  EXPECT_TRUE(flagged);
  // 30 strands, 19 conductors to a layer: no whole turn fits a layer, and the row says so, not a fraction.
  design = DefaultDesign();
  design.strands = 30;
  flagged = false;
  EXPECT_EQ(Value(WindingBuildRows(Analysed(AnalysisOptions(), design)), "Витков по слоям", &flagged),
            "не раскладываются: виток не ложится в слой целиком");
  EXPECT_TRUE(flagged);
}

TEST(WoundPartRows, CurrentLimit) {
  const struct {
    const char* name;
    std::optional<double> limitA;
    const char* limit;
    const char* margin;
    bool flagged;
  } kCases[] = {
      {"not set", std::nullopt, "не задан", "", false},
      {"30 A", 30.0, "30.00", "1.36", false},
      {"40 A: below 1.2", 40.0, "40.00", "1.02 (меньше 1.2)", true},
      {"50 A: saturates", 50.0, "50.00", "0.81 (насыщается при пределе)", true},
      {"20 A: below the operating peak", 20.0, "20.00 (ниже рабочего пика)", "2.04", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    AnalysisOptions options;
    options.currentLimitA = c.limitA;
    const std::vector<WoundPartRow> rows = CurrentLimitRows(Analysed(options));
    // Isat(100 degC) at AL +10 % = 0.390 x 3 x 86 / (2.247 x 1.1) = 40.71 A.
    EXPECT_EQ(Value(rows, "Ток насыщения (гор.), А"), "40.71 при 100 \u00B0C");
    EXPECT_EQ(Value(rows, "Предел тока контроллера, А"), c.limit);
    bool flagged = false;
    EXPECT_EQ(Value(rows, "Запас Isat/Iпред", &flagged), c.margin);
    EXPECT_EQ(flagged, c.flagged);
  }
}

TEST(WoundPartRows, Calibration) {
  EXPECT_TRUE(CalibrationRows(Analysed(AnalysisOptions())).empty());
  EXPECT_TRUE(CalibrationCornerRows(Analysed(AnalysisOptions())).empty());
  // 25 uH on 10 test turns: AL 250 nH, 3 turns, 2.25 uH, Bpk 0.202 T over the 0.200 T limit; four turns
  // cover AL -+ 10 % (3.6 ... 4.4 uH, Bpk up to 0.229 T).
  AnalysisOptions options;
  options.measuredInductanceUH = 25;
  options.measuredTurns = 10;
  const AnalysisResult r = Analysed(options);
  const std::vector<WoundPartRow> rows = CalibrationRows(r);
  EXPECT_EQ(Value(rows, "Пробная обмотка: витки, L, мкГн"), "10, 25.000");
  EXPECT_EQ(Value(rows, "AL измеренный, нГн"), "250.0");
  EXPECT_EQ(Value(rows, "AL расчётный, нГн"), "249.7 (отличие 0.1 %)");
  EXPECT_EQ(Value(rows, "Действующий зазор, мм"), "0.499 (задан 0.500)");
  EXPECT_EQ(Value(rows, "Витков до Lmin 2.058 мкГн"), "3");
  EXPECT_EQ(Value(rows, "Индуктивность с ними, мкГн"), "2.250");
  bool flagged = false;
  EXPECT_EQ(Value(rows, "Bпик с ними, Тл", &flagged), "0.202 (выше Bmax по потерям)");
  EXPECT_TRUE(flagged);
  EXPECT_EQ(Value(rows, "Витков на весь допуск AL"), "4: L 3.600 ... 4.400 мкГн, Bпик до 0.229 Тл");
  const auto corners = CalibrationCornerRows(r);
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_EQ(corners[0][kCornerColumnName], "AL \u221210 %");
  EXPECT_EQ(corners[0][kCornerColumnAl], "225.0");
  EXPECT_EQ(corners[0][kCornerColumnTurns], "4");
  EXPECT_EQ(corners[0][kCornerColumnInductance], "3.600");
  EXPECT_EQ(corners[2][kCornerColumnTurns], "3");
  // A measured AL with no gap in the model.
  options = AnalysisOptions();
  options.measuredAlNH = 6000;
  const std::vector<WoundPartRow> above = CalibrationRows(Analysed(options));
  EXPECT_EQ(Value(above, "Действующий зазор, мм", &flagged), "нет: AL выше, чем у набора без зазора");
  EXPECT_TRUE(flagged);
}

TEST(WoundPartRows, NoBrokenNumbers) {
  // A design with nothing known, and odd figures: every text is a number or empty, never NaN or a dash.
  analysis::AnalysisInput odd = DefaultDesign();
  odd.inductanceUH = kNaN;
  odd.alNH = 1e-300;
  odd.aeMm2 = kNaN;
  odd.minimumInductanceUH = 1e300;
  AnalysisOptions options;
  options.currentLimitA = 1e300;
  options.measuredAlNH = 1e-300;
  options.gapMaking = analysis::GapMaking::kSpacer;
  for (const AnalysisResult& r : {Analysed(options, analysis::AnalysisInput()), Analysed(options, odd)}) {
    for (const auto& rows : {GapMakingRows(r), WindingBuildRows(r), CurrentLimitRows(r), CalibrationRows(r)})
      for (const WoundPartRow& row : rows)
        for (const char* bad : {"nan", "inf", "NaN", "\u2014"})
          EXPECT_EQ(row.value.find(bad), std::string::npos) << row.quantity << ": " << row.value;
    for (const auto& row : CalibrationCornerRows(r))
      for (const std::string& text : row) EXPECT_EQ(text.find("nan"), std::string::npos);
  }
}

class SpiceExport : public ::testing::Test {
 protected:
  SpiceExport() : inputs_(DefaultDesignInputs()), outcome_(CalculateDesign(inputs_)) {}
  SpiceExportEnd Export(const CalculationOutcome& outcome) {
    return ExportSpiceModel(inputs_, outcome, W("EI 28.0/17.0/10.7/7.2 PC40"), AnalysisOptions(), "Quandel test",
                            prompts_, files_);
  }
  DesignInputs inputs_;
  CalculationOutcome outcome_;
  ScriptedPrompts prompts_;
  FailableFileStore files_;
  TempFolder folder_;
};

TEST_F(SpiceExport, WritesTheModelWhereTheUserChooses) {
  prompts_.savePaths.push_back(folder_.File("choke.cir"));
  EXPECT_EQ(Export(outcome_), SpiceExportEnd::kWritten);
  ASSERT_EQ(prompts_.saveRequests.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(prompts_.saveRequests[0].title), kSpiceExportTitle);
  EXPECT_EQ(prompts_.saveRequests[0].defaultExtension, "cir");
  EXPECT_TRUE(prompts_.messages.empty());
  const std::string text = folder_.Read("choke.cir");
  EXPECT_EQ(text.rfind("* QUANDEL_CHOKE:", 0), 0u);
  EXPECT_NE(text.find("* Design: EI 28.0/17.0/10.7/7.2 PC40\n"), std::string::npos);
  EXPECT_NE(text.find("by Quandel test."), std::string::npos);
  EXPECT_NE(text.find("\n.subckt QUANDEL_CHOKE 1 2\n"), std::string::npos);
  EXPECT_NE(text.find("\n.ends QUANDEL_CHOKE\n"), std::string::npos);
}

TEST_F(SpiceExport, CancelledWritesNothing) {
  EXPECT_EQ(Export(outcome_), SpiceExportEnd::kCancelled);
  EXPECT_EQ(files_.writes, 0);
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(SpiceExport, AStoppedCalculationHasNoModel) {
  // Without a completed run there are no turns: the user is told so and no file name is asked.
  CalculationOutcome stopped = outcome_;
  stopped.end = CalculationEnd::kVoltageError;
  prompts_.savePaths.push_back(folder_.File("choke.cir"));
  EXPECT_EQ(Export(stopped), SpiceExportEnd::kNoModel);
  EXPECT_TRUE(prompts_.saveRequests.empty());
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(prompts_.messages[0].text),
            "Нет индуктивности дросселя (AL и число витков): модель SPICE не записана. Сначала рассчитайте дроссель.");
  EXPECT_FALSE(folder_.Exists("choke.cir"));
}

TEST_F(SpiceExport, AFailedWriteIsReported) {
  files_.failWrites = true;
  prompts_.savePaths.push_back(folder_.File("choke.cir"));
  EXPECT_EQ(Export(outcome_), SpiceExportEnd::kNotWritten);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(prompts_.messages[0].text), "Модель SPICE не записана: на диске нет свободного места");
  EXPECT_EQ(Cp1251ToUtf8(prompts_.messages[0].caption), kSpiceExportCaption);
  EXPECT_FALSE(folder_.Exists("choke.cir"));
}

}  // namespace
}  // namespace quandel::testing
