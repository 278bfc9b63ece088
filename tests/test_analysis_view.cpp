// The analysis window's content without a window: its settings file, the texts of its tables and the
// numbers of its plot. Expected figures come from hand calculations on the default design (models.md's
// worked example) unless a row says otherwise.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/from_design.h"
#include "calc/design_results.h"
#include "tests/analysis_designs.h"
#include "tests/test_support.h"
#include "ui/analysis_view/analysis_rows.h"
#include "ui/analysis_view/analysis_settings.h"
#include "ui/analysis_view/current_plot_data.h"

namespace quandel::testing {
namespace {

using analysis::AnalysisOptions;
using analysis::AnalysisResult;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The number a figure text shows (its leading number; "3 × 9" reads 3).
double Number(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_NE(end, text.c_str()) << "not a number: '" << text << "'";
  return value;
}

// No text a user sees may show a number that is not one.
void ExpectNoBrokenNumber(const std::string& text) {
  for (const char* bad : {"nan", "inf", "NaN", "\u2014"}) EXPECT_EQ(text.find(bad), std::string::npos) << text;
}

// ---- The settings file ----

TEST(AnalysisSettings, TheDefaultsFileIsPinned) {
  EXPECT_EQ(FormatAnalysisSettings(AnalysisOptions()),
            "ambient_c=40\nal_tolerance_percent=10\nwire_grade=1\nmax_temperature_c=100\n");
}

TEST(AnalysisSettings, WhatIsWrittenReadsBackTheSame) {
  const struct {
    const char* name;
    AnalysisOptions options;
  } cases[] = {
      {"defaults", AnalysisOptions()},
      {"fractions", AnalysisOptions{25.5, 12.5, 2, 125.25}},
      {"cold and tight", AnalysisOptions{-40, 0, 1, 0.1}},
      {"the limits", AnalysisOptions{-200, 99, 2, 1000}},
      {"a third", AnalysisOptions{1.0 / 3, 2.0 / 3, 1, 100.0 / 3}},  // shortest text still reads back exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisOptions back = ParseAnalysisSettings(FormatAnalysisSettings(c.options));
    EXPECT_EQ(back.ambientC, c.options.ambientC);
    EXPECT_EQ(back.alTolerancePercent, c.options.alTolerancePercent);
    EXPECT_EQ(back.wireGrade, c.options.wireGrade);
    EXPECT_EQ(back.maxTemperatureC, c.options.maxTemperatureC);
  }
}

TEST(AnalysisSettings, ReadingForgivesAHandEditAndKeepsDefaultsForBadValues) {
  const AnalysisOptions d;
  const struct {
    const char* name;
    const char* text;
    AnalysisOptions expected;
  } cases[] = {
      {"empty", "", d},
      {"blanks, CR LF, comments, unknown keys",
       "# mine\r\n; also a comment\r\n\r\n  ambient_c =  25 \r\nunknown=7\r\nwire_grade=2\r\n", {25, 10, 2, 100}},
      {"decimal comma", "al_tolerance_percent=12,5\nmax_temperature_c=85,5", {40, 12.5, 1, 85.5}},
      {"the last of a repeated key", "ambient_c=10\nambient_c=20\n", {20, 10, 1, 100}},
      {"exponent", "max_temperature_c=1e3\n", {40, 10, 1, 1000}},
      {"above the range", "ambient_c=1000.5\nmax_temperature_c=5000\n", d},
      {"below the range", "ambient_c=-273\nal_tolerance_percent=-5\n", d},
      {"tolerance of 100 % or more", "al_tolerance_percent=100\n", d},
      {"not finite", "ambient_c=nan\nal_tolerance_percent=inf\nmax_temperature_c=-inf\n", d},
      {"trailing text", "ambient_c=25C\nal_tolerance_percent=10 %\n", d},
      {"no value, no key, no equals", "ambient_c=\n=25\nwire_grade\n", d},
      {"a grade that does not exist", "wire_grade=3\n", d},
      {"a grade written as a fraction", "wire_grade=2.0\n", d},
      {"keys are case-sensitive", "AMBIENT_C=25\n", d},
      {"code page 1251 bytes", "ambient_c=\xE3\xF0\xE0\xE4\n", d},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisOptions o = ParseAnalysisSettings(c.text);
    EXPECT_EQ(o.ambientC, c.expected.ambientC);
    EXPECT_EQ(o.alTolerancePercent, c.expected.alTolerancePercent);
    EXPECT_EQ(o.wireGrade, c.expected.wireGrade);
    EXPECT_EQ(o.maxTemperatureC, c.expected.maxTemperatureC);
  }
}

// The verdict's marginal share: read with a comma or a point, kept only in (0, 100] %, written only when it
// is not the default 90 %.
TEST(AnalysisSettings, TheMarginalShareIsWrittenOnlyWhenSet) {
  const struct {
    const char* text;
    double share;
    const char* written;
  } cases[] = {
      {"", 90, ""},
      {"marginal_percent=85,5\n", 85.5, "marginal_percent=85.5\n"},
      {"marginal_percent=100\n", 100, "marginal_percent=100\n"},
      {"marginal_percent=90.0\n", 90, ""},
      {"marginal_percent=0\nmarginal_percent=-5\nmarginal_percent=101\nmarginal_percent=nan\n", 90, ""},
  };
  const std::string usual = FormatAnalysisSettings(AnalysisOptions());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const AnalysisOptions o = ParseAnalysisSettings(c.text);
    EXPECT_EQ(o.marginalPercent, c.share);
    EXPECT_EQ(FormatAnalysisSettings(o), usual + c.written);
  }
}

TEST(AnalysisSettings, HowTheGapIsMadeAndTheCurrentLimitAreWrittenOnlyWhenSet) {
  using analysis::GapMaking;
  const struct {
    const char* name;
    const char* text;
    GapMaking making;
    std::optional<double> limitA;
    const char* written;  // what writing the options read adds after the four usual lines
  } cases[] = {
      {"neither", "", GapMaking::kCentreLegOneHalf, std::nullopt, ""},
      {"both halves", "gap_making=centre_both_halves\n", GapMaking::kCentreLegBothHalves, std::nullopt,
       "gap_making=centre_both_halves\n"},
      {"a spacer and a limit", "gap_making = spacer\r\ncurrent_limit_a=32,5\r\n", GapMaking::kSpacer, 32.5,
       "gap_making=spacer\ncurrent_limit_a=32.5\n"},
      {"the default making written out", "gap_making=centre_one_half\n", GapMaking::kCentreLegOneHalf, std::nullopt, ""},
      {"a limit of 0 is not set", "current_limit_a=0\n", GapMaking::kCentreLegOneHalf, std::nullopt, ""},
      {"an empty limit is not set", "current_limit_a=40\ncurrent_limit_a=\n", GapMaking::kCentreLegOneHalf,
       std::nullopt, ""},
      {"the highest limit", "current_limit_a=100000\n", GapMaking::kCentreLegOneHalf, 100000.0,
       "current_limit_a=1e+05\n"},  // the shortest text that reads back
      {"unknown making, bad limits", "gap_making=glued\ncurrent_limit_a=-3\ncurrent_limit_a=1e6\ncurrent_limit_a=nan\n",
       GapMaking::kCentreLegOneHalf, std::nullopt, ""},
  };
  const std::string usual = FormatAnalysisSettings(AnalysisOptions());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisOptions o = ParseAnalysisSettings(c.text);
    EXPECT_EQ(o.gapMaking, c.making);
    EXPECT_EQ(o.currentLimitA, c.limitA);
    EXPECT_EQ(o.ambientC, 40);  // the other settings untouched
    EXPECT_EQ(FormatAnalysisSettings(o), usual + c.written);
  }
}

TEST(AnalysisSettings, TheLeadLengthIsReadWithAPointOrACommaAndWrittenOnlyWhenNotTheDefault) {
  const struct {
    const char* name;
    const char* text;
    double leadMm;
    const char* written;  // what writing the options read adds after the four usual lines
  } cases[] = {
      {"absent: 30 mm", "", 30, ""},
      {"a decimal point", "lead_length_mm=45.5\n", 45.5, "lead_length_mm=45.5\n"},
      {"a decimal comma", "lead_length_mm = 12,5\r\n", 12.5, "lead_length_mm=12.5\n"},
      {"none at all", "lead_length_mm=0\n", 0, "lead_length_mm=0\n"},
      {"the default written out", "lead_length_mm=30\n", 30, ""},
      {"the longest", "lead_length_mm=10000\n", 10000, "lead_length_mm=10000\n"},
      {"too long, negative, no number", "lead_length_mm=10001\nlead_length_mm=-1\nlead_length_mm=abc\n", 30, ""},
      {"not finite", "lead_length_mm=inf\nlead_length_mm=nan\n", 30, ""},
  };
  const std::string usual = FormatAnalysisSettings(AnalysisOptions());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysisOptions o = ParseAnalysisSettings(c.text);
    EXPECT_EQ(o.leadLengthMm, c.leadMm);
    EXPECT_EQ(o.ambientC, 40);  // the other settings untouched
    EXPECT_EQ(FormatAnalysisSettings(o), usual + c.written);
  }
}

TEST(AnalysisSettings, TheFileLivesBesideQuandelIniAndAFailedWriteKeepsTheOldOne) {
  TempFolder folder;
  FailableFileStore files;
  EXPECT_EQ(AnalysisSettingsPath(folder.path()), folder.File("QuandelAnalysis.ini"));
  EXPECT_EQ(ReadAnalysisSettings(files, folder.path()).ambientC, 40);  // no file: the defaults

  ASSERT_TRUE(WriteAnalysisSettings(files, folder.path(), AnalysisOptions{30, 5, 2, 90}, nullptr));
  EXPECT_EQ(folder.Read("QuandelAnalysis.ini"), "ambient_c=30\nal_tolerance_percent=5\nwire_grade=2\nmax_temperature_c=90\n");
  EXPECT_FALSE(folder.Exists("Quandel.ini"));

  files.failWrites = true;
  std::string reason;
  EXPECT_FALSE(WriteAnalysisSettings(files, folder.path(), AnalysisOptions{50, 5, 1, 90}, &reason));
  EXPECT_FALSE(reason.empty());
  const AnalysisOptions kept = ReadAnalysisSettings(files, folder.path());
  EXPECT_EQ(kept.ambientC, 30);
  EXPECT_EQ(kept.wireGrade, 2);
}

TEST(AnalysisSettings, EachChangeKeepsWhatOthersChangedMeanwhile) {
  // Two windows on one folder, each with its own start-up copy: each change sets its one value in the file
  // as it is on disk now.
  TempFolder folder;
  FailableFileStore files;
  folder.Write("QuandelAnalysis.ini", "# hand-made\nambient_c=35\nal_tolerance_percent=10\n");
  ASSERT_TRUE(ChangeAnalysisSettings(files, folder.path(), [](AnalysisOptions& o) { o.ambientC = 30; }, nullptr));
  ASSERT_TRUE(
      ChangeAnalysisSettings(files, folder.path(), [](AnalysisOptions& o) { o.alTolerancePercent = 5; }, nullptr));
  ASSERT_TRUE(ChangeAnalysisSettings(
      files, folder.path(), [](AnalysisOptions& o) { o.gapMaking = analysis::GapMaking::kSpacer; }, nullptr));
  const AnalysisOptions now = ReadAnalysisSettings(files, folder.path());
  EXPECT_EQ(now.ambientC, 30);
  EXPECT_EQ(now.alTolerancePercent, 5);
  EXPECT_EQ(now.gapMaking, analysis::GapMaking::kSpacer);
  // A change that changes nothing writes nothing.
  const int writes = files.writes;
  ASSERT_TRUE(ChangeAnalysisSettings(files, folder.path(), [](AnalysisOptions& o) { o.ambientC = 30; }, nullptr));
  EXPECT_EQ(files.writes, writes);
  // A failed write, a damaged (too large) file, a lock that cannot be had: refused with a reason, file kept.
  const std::string before = folder.Read("QuandelAnalysis.ini");
  files.failWrites = true;
  std::string reason;
  EXPECT_FALSE(ChangeAnalysisSettings(files, folder.path(), [](AnalysisOptions& o) { o.ambientC = 20; }, &reason));
  EXPECT_EQ(reason, W("на диске нет свободного места"));
  files.failWrites = false;
  EXPECT_EQ(folder.Read("QuandelAnalysis.ini"), before);
  const std::string huge = before + std::string(kSettingsFileLimitBytes, '#');
  folder.Write("QuandelAnalysis.ini", huge);
  EXPECT_EQ(ReadAnalysisSettings(files, folder.path()).ambientC, 40);  // damaged: the defaults
  EXPECT_FALSE(ChangeAnalysisSettings(files, folder.path(), [](AnalysisOptions& o) { o.ambientC = 20; }, &reason));
  EXPECT_NE(reason.find(W("повреждён")), std::string::npos);
  EXPECT_EQ(folder.Read("QuandelAnalysis.ini"), huge);
  folder.Write("QuandelAnalysis.ini", before);
  ::unlink(folder.File("QuandelAnalysis.ini.lock").c_str());  // left by the changes above
  ASSERT_EQ(::symlink("none/lock", folder.File("QuandelAnalysis.ini.lock").c_str()), 0);
  EXPECT_FALSE(ChangeAnalysisSettings(files, folder.path(), [](AnalysisOptions& o) { o.ambientC = 20; }, &reason));
  EXPECT_EQ(reason.rfind(W("не удалось заблокировать файл"), 0), 0u);
  EXPECT_EQ(folder.Read("QuandelAnalysis.ini"), before);
}

// ---- The tables ----

TEST(AnalysisRows, AFigureThatIsNotKnownIsEmpty) {
  const struct {
    std::optional<double> value;
    int decimals;
    const char* text;
  } cases[] = {
      {std::nullopt, 3, ""}, {kNaN, 3, ""},          {kInf, 1, ""},        {-kInf, 0, ""},
      {0.21232, 3, "0.212"}, {44.7797, 2, "44.78"}, {-1e-12, 3, "0.000"}, {-0.0004, 3, "-4.00e-04"},
      {1e20, 0, "1.00e+20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FigureText(c.value, c.decimals), c.text);
  }
}

// The default design through the real calculation, as the window receives it.
class DefaultDesignRows : public ::testing::Test {
 protected:
  void SetUp() override {
    const DesignInputs inputs = DefaultDesignInputs();
    const CalculationOutcome outcome = CalculateDesign(inputs);
    ASSERT_EQ(outcome.end, CalculationEnd::kCompleted);
    input_ = analysis::AnalysisInputFromDesign(inputs, outcome);
    result_ = analysis::Analyze(input_);
  }
  const LossRow& Loss(const std::string& quantity) {
    rows_ = LossRows(result_);
    for (const LossRow& row : rows_)
      if (row.quantity == quantity) return row;
    ADD_FAILURE() << "no row " << quantity;
    return rows_.front();
  }
  analysis::AnalysisInput input_;
  AnalysisResult result_;
  std::vector<LossRow> rows_;
};

TEST_F(DefaultDesignRows, LossesAndTemperaturesAtBothEnds) {
  EXPECT_EQ(SupplyColumnTitles(result_), (std::array<std::string, 2>{"Uвх мин. 10.8 В", "Uвх макс. 14.4 В"}));
  // Core loss: each end its own, PC40's table at the end's flux swing (21.49 A and 16.98 A of current swing):
  // the calculation's 0.249 W at the larger, 0.137 W at the smaller; the model named.
  EXPECT_EQ(Loss("Потери в сердечнике, Вт").atEnds, (std::array<std::string, 2>{"0.249", "0.137"}));
  EXPECT_EQ(Loss("Потери в сердечнике, Вт").model, "таблица, не по измерениям");
  // Peak and RMS current, models.md: 23.135 / 17.756 A and 13.86 / 10.48 A.
  EXPECT_EQ(Loss("Пиковый ток, А").atEnds, (std::array<std::string, 2>{"23.14", "17.76"}));
  EXPECT_EQ(Loss("Действующий ток, А").atEnds, (std::array<std::string, 2>{"13.86", "10.48"}));
  EXPECT_EQ(Loss("Режим тока").atEnds, (std::array<std::string, 2>{"непрерывный", "непрерывный"}));
  // Rth = 53 * 4.15^-0.54 = 24.58 K/W (Maniktala).
  const double rth = 53 * std::pow(4.15, -0.54);
  EXPECT_EQ(Loss("Тепловое сопротивление, К/Вт").atEnds, (std::array<std::string, 2>{"24.6", "24.6"}));
  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end);
    // Total = core + copper DC + copper AC, and rise = Rth x total, within the texts' last digits.
    const double total = Number(Loss("Потери, всего, Вт").atEnds[end]);
    const double parts = Number(Loss("Потери в сердечнике, Вт").atEnds[end]) +
                         Number(Loss("Потери в меди, постоянный ток, Вт").atEnds[end]) +
                         Number(Loss("Потери в меди, переменный ток, Вт").atEnds[end]);
    EXPECT_NEAR(total, parts, 0.0015);
    const double rise = Number(Loss("Перегрев, К").atEnds[end]);
    EXPECT_NEAR(rise, rth * total, 0.05 + rth * 0.0005);
    // Temperature = 40 degC ambient + rise, to a degree.
    EXPECT_NEAR(Number(Loss("Температура дросселя, \u00B0C").atEnds[end]), 40 + rise, 0.51);
  }
  // Vin min carries the larger current: more copper loss and more heat than Vin max.
  EXPECT_GT(Number(Loss("Потери, всего, Вт").atEnds[0]), Number(Loss("Потери, всего, Вт").atEnds[1]));
  // Every temperature names the thermal model; the AC figures name Dowell's.
  for (const char* q : {"Перегрев, К", "Температура дросселя, \u00B0C", "Тепловое сопротивление, К/Вт"})
    EXPECT_EQ(Loss(q).model, "Maniktala, 2012") << q;
  for (const char* q : {"Потери в меди, переменный ток, Вт", "Rac/Rdc основной гармоники"})
    EXPECT_EQ(Loss(q).model, "Dowell, 1966") << q;
  for (const LossRow& row : LossRows(result_))
    for (const std::string& text : row.atEnds) {
      EXPECT_FALSE(text.empty()) << row.quantity;
      ExpectNoBrokenNumber(text);
    }
}

TEST_F(DefaultDesignRows, WindingAndSaturation) {
  const std::vector<FigureRow> winding = WindingRows(input_, result_);
  const struct {
    const char* quantity;
    const char* value;  // hand calculation
  } expectedWinding[] = {
      {"Витки \u00D7 жилы", "3 \u00D7 9"},
      {"Провод по МЭК 60317, мм", "0.630"},
      // Window height sqrt(3 x 57.82) = 13.17 mm holds 19 wires of 0.679 mm; 27 conductors need 2 layers.
      {"Слои \u00D7 проводов в слое", "2 \u00D7 19"},
      // MLT = 4 sqrt(86) + pi x 2 x 0.679 = 41.4 mm (models.md: 41.4 without the bobbin wall).
      {"Средняя длина витка, мм", "41.4 (оценка по Ae и An)"},
      // Rdc = 0.017241 x 3 x 0.04136 / (9 x pi/4 x 0.63^2) = 0.763 mOhm.
      {"Сопротивление при 20 \u00B0C, мОм", "0.763"},
  };
  for (const auto& e : expectedWinding) {
    SCOPED_TRACE(e.quantity);
    auto row = std::find_if(winding.begin(), winding.end(), [&](const FigureRow& r) { return r.quantity == e.quantity; });
    ASSERT_NE(row, winding.end());
    EXPECT_EQ(row->value, e.value);
  }

  const std::vector<FigureRow> saturation = SaturationRows(input_, result_);
  const struct {
    const char* quantity;
    const char* value;
  } expectedSaturation[] = {
      {"Материал", "PC40"},
      {"Bsat при 25 / 100 \u00B0C, Тл", "0.510 / 0.390 (не сверено)"},
      {"Bsat в горячем углу, Тл", "0.390 при 100 \u00B0C"},
      // Bpk at Vin min, AL +10 %: models.md 0.212 T; Bsat(100 degC) / 1.2 = 0.325 T; 0.2123 / 0.325 = 65 %.
      {"Bпик в горячем углу, Тл", "0.212"},
      {"Допустимо Bsat/1.2, Тл", "0.325"},
      {"Bпик от Bsat/1.2, %", "65"},
      // At AL +10 % (2.2473 x 1.1 uH), on Ae (EI 28 has no standard shape here): 0.390 T x 3 x 86 mm2 / 2.4720 uH
      // = 40.70 A (models.md: 40.7 at AL +10 %); 0.200 T x 3 x 86 / 2.2473 = 22.96 A at the nominal AL.
      {"Ток насыщения в горячем углу, А", "40.70"},
      {"Ток при Bmax по потерям, А", "22.96"},
  };
  for (const auto& e : expectedSaturation) {
    SCOPED_TRACE(e.quantity);
    auto row = std::find_if(saturation.begin(), saturation.end(),
                            [&](const FigureRow& r) { return r.quantity == e.quantity; });
    ASSERT_NE(row, saturation.end());
    EXPECT_EQ(row->value, e.value);
  }
}

TEST_F(DefaultDesignRows, TheWorstCaseMarksTheBindingCornerOnce) {
  const std::vector<WorstCaseRow> rows = WorstCaseRows(result_);
  ASSERT_EQ(rows.size(), 12u);
  // models.md: Bpk 0.191 / 0.2015 / 0.212 T at Vin min for AL -10 % / nominal / +10 %; the loss limit 0.200 T
  // (+0.5 mT) is passed at nominal and +10 %. Vin max stays below it. The binding corner is Vin min,
  // AL +10 %, and of its pair the hot one.
  const struct {
    const char* vin;
    const char* corner;
    const char* temperature;
    const char* flux;
    bool overLimit;
  } expected[] = {
      {"10.8", "AL \u221210 %", "25", "0.191", false}, {"10.8", "AL \u221210 %", "100", "0.191", false},
      {"10.8", "AL ном.", "25", "0.202", true},        {"10.8", "AL ном.", "100", "0.202", true},
      {"10.8", "AL +10 %", "25", "0.212", true},       {"10.8", "AL +10 %", "100", "0.212", true},
      {"14.4", "AL \u221210 %", "25", "0.147", false}, {"14.4", "AL \u221210 %", "100", "0.147", false},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].texts[kColumnSupply], expected[i].vin);
    EXPECT_EQ(rows[i].texts[kColumnInductanceCorner], expected[i].corner);
    EXPECT_EQ(rows[i].texts[kColumnTemperature], expected[i].temperature);
    EXPECT_EQ(rows[i].texts[kColumnPeakFlux], expected[i].flux);
    EXPECT_EQ(rows[i].overFluxLimit, expected[i].overLimit);
    EXPECT_FALSE(rows[i].overSaturation);
  }
  // Vin max with AL -10 % would need 203.5 % ripple in CCM: discontinuous (models.md).
  EXPECT_EQ(rows[6].texts[kColumnMode], "прерывистый");
  int marked = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].binding, i == 5) << i;
    EXPECT_EQ(rows[i].texts[kColumnMark], i == 5 ? BindingCornerWord() : "") << i;
    marked += rows[i].binding;
    for (const std::string& text : rows[i].texts) ExpectNoBrokenNumber(text);
  }
  EXPECT_EQ(marked, 1);
  // L = 2.2473 x 1.1 = 2.472 uH; 0.2123 / 0.200 = 106 % of the loss limit.
  EXPECT_EQ(rows[5].texts[kColumnInductance], "2.472");
  EXPECT_EQ(rows[5].texts[kColumnFluxToLimit], "106");
  EXPECT_EQ(BindingCornerText(result_),
            "Определяющий угол (по потерям): Uвх мин. 10.8 В, AL +10 %, 100 \u00B0C; Bпик 0.212 Тл, 106 % от Bmax.");
}

TEST_F(DefaultDesignRows, TheHotCornersSayWhereTheirTemperatureComesFrom) {
  EXPECT_EQ(HotCornerText(result_), "Горячие углы: 100 \u00B0C (предельная температура).");
  // With 40 degC allowed the choke itself, 40 + 14.7 K (Maniktala), is the hotter: the hot corners take its
  // temperature, and the matrix shows it.
  AnalysisOptions cool;
  cool.maxTemperatureC = 40;
  const AnalysisResult hot = analysis::Analyze(input_, cool);
  EXPECT_EQ(HotCornerText(hot), "Горячие углы: 55 \u00B0C (температура дросселя по Maniktala, 2012).");
  EXPECT_EQ(WorstCaseRows(hot)[1].texts[kColumnTemperature], "55");
  EXPECT_EQ(HotCornerText(AnalysisResult()), "");
}

TEST(AnalysisRows, TheBuckIsBoundAtItsHighestSupply) {
  // A buck's peak flux grows with Vin (models.md §5): the binding corner is Vin max, AL +10 %, hot.
  const AnalysisResult r = analysis::Analyze(BuckDesign());
  const std::vector<WorstCaseRow> rows = WorstCaseRows(r);
  ASSERT_EQ(rows.size(), 12u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].binding, i == 11) << i;
  EXPECT_EQ(rows[11].texts[kColumnSupply], "36.0");
  EXPECT_EQ(rows[11].texts[kColumnInductanceCorner], "AL +10 %");
}

TEST(AnalysisRows, AStoppedRunLeavesEveryFigureEmpty) {
  // An output voltage below the supply stops a boost's calculation before any result.
  DesignInputs inputs = DefaultDesignInputs();
  inputs.vout = 5;
  const CalculationOutcome outcome = CalculateDesign(inputs);
  ASSERT_EQ(outcome.end, CalculationEnd::kVoltageError);
  const analysis::AnalysisInput input = analysis::AnalysisInputFromDesign(inputs, outcome);
  const AnalysisResult r = analysis::Analyze(input);

  EXPECT_EQ(SupplyColumnTitles(r), (std::array<std::string, 2>{"Uвх мин. 10.8 В", "Uвх макс. 14.4 В"}));
  for (const LossRow& row : LossRows(r)) {
    SCOPED_TRACE(row.quantity);
    // The Rth needs only the core's volume, which the inputs hold.
    if (row.quantity == "Тепловое сопротивление, К/Вт") continue;
    EXPECT_EQ(row.atEnds[0], "");
    EXPECT_EQ(row.atEnds[1], "");
  }
  for (const FigureRow& row : WindingRows(input, r)) {
    SCOPED_TRACE(row.quantity);
    EXPECT_EQ(row.value, "");
  }
  // The material and its data are known without a calculation; nothing that needs the turns is.
  for (const FigureRow& row : SaturationRows(input, r)) {
    SCOPED_TRACE(row.quantity);
    ExpectNoBrokenNumber(row.value);
    const bool needsTurns = row.quantity == "Bпик в горячем углу, Тл" || row.quantity == "Bпик от Bsat/1.2, %" ||
                            row.quantity == "Ток насыщения в горячем углу, А" ||
                            row.quantity == "Ток при Bmax по потерям, А";
    if (needsTurns) EXPECT_EQ(row.value, "");
  }
  for (const WorstCaseRow& row : WorstCaseRows(r)) {
    EXPECT_FALSE(row.binding);
    for (std::size_t c = kColumnInductance; c < kWorstCaseColumnCount; ++c) EXPECT_EQ(row.texts[c], "") << c;
  }
  EXPECT_EQ(BindingCornerText(r), "");
  const CurrentPlotData plot = CurrentPlotDataOf(r);
  EXPECT_TRUE(plot.series.empty());
  EXPECT_TRUE(plot.levels.empty());
  EXPECT_FALSE(plot.emptyText.empty());
}

// ---- The plot ----

TEST_F(DefaultDesignRows, ThePlotRepeatsEachEndsPeriodAndCarriesItsLevels) {
  const CurrentPlotData plot = CurrentPlotDataOf(result_);
  ASSERT_EQ(plot.series.size(), 2u);
  EXPECT_DOUBLE_EQ(plot.timeEndUs, 20.0);  // two periods of 100 kHz
  // models.md §6, Vin min: from 1.65 A up to 23.14 A in D T = 4.513 us, back to 1.65 A at 10 us; Vin max:
  // from 0.78 A to 17.76 A in 2.663 us.
  const struct {
    double rise, valley, peak;
  } ends[] = {{4.513, 1.65, 23.135}, {2.663, 0.78, 17.756}};
  for (int e = 0; e < 2; ++e) {
    SCOPED_TRACE(e);
    const std::vector<PlotPoint>& p = plot.series[e].points;
    ASSERT_EQ(p.size(), 5u);  // valley, peak, valley (shared by both periods), peak, valley
    const double times[] = {0, ends[e].rise, 10, 10 + ends[e].rise, 20};
    const double currents[] = {ends[e].valley, ends[e].peak, ends[e].valley, ends[e].peak, ends[e].valley};
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(p[i].timeUs, times[i], 0.001);
      EXPECT_NEAR(p[i].currentA, currents[i], 0.006);
    }
  }
  EXPECT_EQ(plot.series[0].name, "Uвх мин. 10.8 В, непрерывный");
  // B = L i / (N Ae) = 2.2473 / (3 x 86) = 0.008710 T/A: the peak 23.135 A is 0.2015 T (models.md).
  ASSERT_TRUE(plot.fluxPerCurrentTPerA);
  EXPECT_NEAR(*plot.fluxPerCurrentTPerA * 23.135, 0.2015, 0.0005);

  const struct {
    PlotLevelKind kind;
    double currentA;
  } levels[] = {{PlotLevelKind::kPeak, 23.135},     {PlotLevelKind::kValley, 1.65},
                {PlotLevelKind::kPeak, 17.756},     {PlotLevelKind::kValley, 0.78},
                {PlotLevelKind::kFluxLimit, 22.96}, {PlotLevelKind::kSaturation, 40.70}};
  ASSERT_EQ(plot.levels.size(), std::size(levels));
  for (std::size_t i = 0; i < std::size(levels); ++i) {
    SCOPED_TRACE(plot.levels[i].label);
    EXPECT_EQ(plot.levels[i].kind, levels[i].kind);
    EXPECT_NEAR(plot.levels[i].currentA, levels[i].currentA, 0.006);
    EXPECT_FALSE(plot.levels[i].offScale);  // 40.70 A is below 2.5 x 23.14 A
    ExpectNoBrokenNumber(plot.levels[i].label);
  }
  EXPECT_EQ(plot.levels[4].label, "I при Bmax = 0.200 Тл: 22.96 А");
  EXPECT_EQ(plot.levels[5].label, "I при Bsat(100 \u00B0C) = 0.390 Тл: 40.70 А");
  // The axis holds every level with some room above.
  EXPECT_EQ(plot.currentLowA, 0);
  EXPECT_GT(plot.currentHighA, 40.70);
  EXPECT_LT(plot.currentHighA, 40.70 * 1.1);
}

TEST(CurrentPlotData, ADiscontinuousCurrentRestsAtZero) {
  // models.md §6: at Iout = 2 A and Vin min the current rises from zero for D1 = 0.261, falls for
  // D2 = 0.320 of the 10 us period, peaks at 12.52 A and rests at zero for the rest.
  analysis::AnalysisInput in = DefaultDesign();
  in.ioutA = 2;
  analysis::Converter converter;
  converter.voutV = in.voutV;
  converter.ioutA = in.ioutA;
  converter.freqKHz = in.freqKHz;
  converter.vdiodeV = in.vdiodeV;
  converter.rdsOhm = in.rdsOhm;
  const analysis::SupplyPoint s = analysis::ContinuousSupplyPoint(converter, in.vinMinV);
  in.atVinMin = analysis::SupplyEndInput{s.dutyCycle, s.inputCurrentA, s.switchDropV, analysis::kNotKnown};
  const CurrentPlotData plot = CurrentPlotDataOf(analysis::Analyze(in));
  ASSERT_FALSE(plot.series.empty());
  const std::vector<PlotPoint>& p = plot.series[0].points;
  ASSERT_EQ(p.size(), 7u);  // 0, peak, zero, rest (shared by both periods), peak, zero, rest
  const double times[] = {0, 2.61, 5.81, 10, 12.61, 15.81, 20};
  const double currents[] = {0, 12.52, 0, 0, 12.52, 0, 0};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p[i].timeUs, times[i], 0.015);  // models.md gives D1 and D2 to three decimals
    EXPECT_NEAR(p[i].currentA, currents[i], 0.01);
  }
  EXPECT_EQ(plot.series[0].name, "Uвх мин. 10.8 В, прерывистый");
}

TEST(CurrentPlotData, ALevelFarAboveTheWaveformIsNotDrawnToScale) {
  AnalysisResult r = analysis::Analyze(DefaultDesign());
  r.saturation.saturationCurrentHotA = 1000.0;  // a choke far from saturation
  const CurrentPlotData plot = CurrentPlotDataOf(r);
  ASSERT_FALSE(plot.levels.empty());
  EXPECT_EQ(plot.levels.back().kind, PlotLevelKind::kSaturation);
  EXPECT_TRUE(plot.levels.back().offScale);
  // The axis then ends just above the highest peak (23.14 A).
  EXPECT_GT(plot.currentHighA, 23.1);
  EXPECT_LT(plot.currentHighA, 26);
}

TEST(CurrentPlotData, RoundTicks) {
  const struct {
    const char* name;
    double low, high;
    int maxTicks;
    std::vector<double> ticks;
  } cases[] = {
      {"one to ten", 0, 10, 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"two periods of 100 kHz", 0, 20, 11, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
      {"the default design's current axis", 0, 48.35, 8, {0, 10, 20, 30, 40}},
      {"the flux axis", 0, 0.4211, 8, {0, 0.1, 0.2, 0.3, 0.4}},
      {"around zero", -0.5, 0.5, 5, {-0.4, -0.2, 0, 0.2, 0.4}},
      {"fewer than two asked", 0, 10, 0, {0, 10}},
      {"empty range", 1, 1, 5, {}},
      {"backwards", 2, 1, 5, {}},
      {"not a number", kNaN, 1, 5, {}},
      {"infinite", 0, kInf, 5, {}},
      {"span beyond double", -1e308, 1e308, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> ticks = RoundTicks(c.low, c.high, c.maxTicks);
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12);
  }
  EXPECT_EQ(TickDecimals(RoundTicks(0, 0.4211, 8)), 1);
  EXPECT_EQ(TickDecimals({0, 0.05, 0.1}), 2);
  EXPECT_EQ(TickDecimals({0, 10, 20}), 0);
  EXPECT_EQ(TickDecimals({5}), 0);
}

TEST(CurrentPlotData, LabelsArePushedApartInsideTheirRoom) {
  const struct {
    const char* name;
    std::vector<double> wanted;
    double gap, low, high;
    std::vector<double> placed;
  } cases[] = {
      {"apart already", {10, 30}, 5, 0, 100, {10, 30}},
      {"too close: the lower moves down", {10, 12, 30}, 5, 0, 100, {10, 15, 30}},
      {"order of the input kept", {30, 10, 12}, 5, 0, 100, {30, 10, 15}},
      {"at the bottom edge: pushed back up", {98, 99}, 5, 0, 100, {95, 100}},
      {"above the top edge", {-5}, 5, 0, 100, {0}},
      {"no room for all: the gaps win", {50, 50, 50}, 60, 0, 100, {-20, 40, 100}},
      {"not a number goes to the top", {kNaN, 50}, 5, 0, 100, {0, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> placed = SpreadLabels(c.wanted, c.gap, c.low, c.high);
    ASSERT_EQ(placed.size(), c.placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_DOUBLE_EQ(placed[i], c.placed[i]) << i;
  }
}

}  // namespace
}  // namespace quandel::testing
