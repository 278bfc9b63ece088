// The design report's HTML: every value the window shows appears after its label with the window's own
// digits; the analysis's figures with their models; unknown figures as a dash, never nan or inf; odd core
// names stay text; the core picture of each shape; the warnings; the note of an edited window; the header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "texts/analysis_texts.h"
#include "calc/design_sheet.h"
#include "catalogue/core_shapes.h"
#include "cli/report_command.h"
#include "platform/cp1251.h"
#include "report/core_pictures.h"
#include "report/html_text.h"
#include "report/report_html.h"
#include "tests/report/report_test_support.h"
#include "ui/dialog/bindings.h"
#include "ui/report/design_report.h"

namespace quandel::testing {
namespace {

using report::EscapeHtml;

constexpr std::time_t kSomeDay = 1765929600;  // 17.12.2025 00:00 UTC

std::string ReportOf(CalcSession& session, const analysis::AnalysisOptions& options = analysis::AnalysisOptions()) {
  return DesignReportHtml(session.dialog(), session.controls(), options, kSomeDay);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// No figure of the report is printed as a non-number.
void ExpectNoNonNumbers(const std::string& html) {
  static const std::regex kNonNumber("(^|[^A-Za-z])(nan|NaN|NAN|inf|Inf|INF|Infinity)([^A-Za-z]|$)");
  std::smatch match;
  EXPECT_FALSE(std::regex_search(html, match, kNonNumber)) << "found '" << match.str() << "'";
}

// A value of the window and the row of the report that shows it: the label, and the column (0, or 1 for
// the maximum supply voltage).
struct ShownField {
  std::string DesignSheet::*field;
  const char* label;
  int column;
};

const std::vector<ShownField>& ShownFields() {
  using DS = DesignSheet;
  static const std::vector<ShownField> kShown = {
      {&DS::m_strVinMin, "Напряжение питания (мин., макс.), В", 0},
      {&DS::m_strVinMax, "Напряжение питания (мин., макс.), В", 0},
      {&DS::m_strVout, "Номинальное выходное напряжение, В", 0},
      {&DS::m_strIout, "Номинальный выходной ток, А", 0},
      {&DS::m_strRipple, "Размах пульсации тока в дросселе, %", 0},
      {&DS::m_strFreq, "Частота преобразования, кГц", 0},
      {&DS::m_strRds, "Сопротивление канала Rds(on), Ом", 0},
      {&DS::m_strUsat, "Напряжение насыщения Uнас., В", 0},
      {&DS::m_strVdiode, "Падение на диоде, В", 0},
      {&DS::m_strJ, "Плотность тока, А/мм2", 0},
      {&DS::m_strWireD, "Диаметр провода, мм", 0},
      {&DS::m_strTurns, "Число витков дросселя", 0},
      {&DS::m_strStrands, "Число жил в обмотке", 0},
      {&DS::m_strL, "Индуктивность дросселя", 0},
      {&DS::m_strLUnit, "Индуктивность дросселя", 0},
      {&DS::m_strLmin, "Индуктивность дросселя, не менее", 0},
      {&DS::m_strLminUnit, "Индуктивность дросселя, не менее", 0},
      {&DS::m_strJmax, "Плотность тока, максимальная, А/мм2", 0},
      {&DS::m_strCoreName, "Сердечник", 0},
      {&DS::m_strMaterial, "Материал", 0},
      {&DS::m_strAe, "Площадь сечения Ae, мм2", 0},
      {&DS::m_strAn, "Площадь окна An, мм2", 0},
      {&DS::m_strLe, "Длина средней линии le, мм", 0},
      {&DS::m_strVe, "Объём Ve, см3", 0},
      {&DS::m_strMu, "Проницаемость без зазора", 0},
      {&DS::m_strGap, "Немагнитный зазор суммарный, мм", 0},
      {&DS::m_strGapRequired, "Требуемый немагнитный зазор, мм", 0},
      {&DS::m_strAL, "AL сердечника, нГн/виток^2", 0},
      {&DS::m_strMuEff, "Проницаемость с зазором", 0},
      {&DS::m_strBpk, "Амплитуда индукции, Тл", 0},
      {&DS::m_strBLimit, "Амплитуда индукции, Тл", 0},
      {&DS::m_strCoreLoss, "Потери в магнитопроводе, Вт", 0},
      {&DS::m_strDutyLo, "Коэф. заполнения импульса", 0},
      {&DS::m_strDutyHi, "Коэф. заполнения импульса", 1},
      {&DS::m_strIinLo, "Ток потребления, А", 0},
      {&DS::m_strIinHi, "Ток потребления, А", 1},
      {&DS::m_strIpkLo, "Амплитуда тока дросселя (транзистора), А", 0},
      {&DS::m_strIpkHi, "Амплитуда тока дросселя (транзистора), А", 1},
      {&DS::m_strRippleLo, "Размах пульсации тока, %", 0},
      {&DS::m_strRippleHi, "Размах пульсации тока, %", 1},
      {&DS::m_strFill, "Коэффициент заполнения окна", 0},
      {&DS::m_strIcapRms, "Действующий ток (RMS) в выходной емкости (макс.), А", 0},
  };
  return kShown;
}

class DefaultDesignReport : public ::testing::Test {
 protected:
  DefaultDesignSession design_;
  CalcSession& session() { return design_.session(); }
  const CQuandelDlg& dialog() { return design_.session().dialog(); }
};

TEST_F(DefaultDesignReport, ShowsEveryWindowValueAfterItsLabelWithTheWindowsDigits) {
  const std::string html = ReportOf(session());
  for (const ShownField& shown : ShownFields()) {
    const std::string value = EscapeHtml(Cp1251ToUtf8(dialog().*shown.field));
    SCOPED_TRACE(std::string(shown.label) + " = '" + value + "'");
    ASSERT_FALSE(value.empty());  // the default design fills every one of them
    const std::vector<std::string> cells = RowCells(html, shown.label);
    ASSERT_GT(cells.size(), static_cast<size_t>(shown.column));
    EXPECT_TRUE(HoldsValue(cells[static_cast<size_t>(shown.column)], value)) << cells[static_cast<size_t>(shown.column)];
  }
  // The table above covers every text the window shows that this design fills.
  for (const TextBinding& binding : TextBindings()) {
    if ((dialog().*binding.field).empty()) continue;
    bool covered = false;
    for (const ShownField& shown : ShownFields()) covered = covered || shown.field == binding.field;
    EXPECT_TRUE(covered) << "control " << binding.id << " shows '" << Cp1251ToUtf8(dialog().*binding.field)
                         << "', which the report lacks";
  }
  // The radio buttons: the shape as the window names it, the converter.
  EXPECT_EQ(RowCells(html, "Форма"), std::vector<std::string>{"ЕI"});
  EXPECT_EQ(RowCells(html, "Преобразователь"), std::vector<std::string>{"Повышающий (бустер)"});
  // The switch drop: Rds(on) is given, Uнас. follows from it.
  EXPECT_EQ(RowCells(html, "Сопротивление канала Rds(on), Ом"), std::vector<std::string>{"0.008 (задано)"});
  EXPECT_EQ(RowCells(html, "Напряжение насыщения Uнас., В"), std::vector<std::string>{"0.099 (расчёт)"});
}

TEST_F(DefaultDesignReport, ShowsTheDimensionsTheWindowShows) {
  // A core being added by its dimensions shows them in the window: the report lists those given, as the
  // window shows them (the calculation does not rewrite a dimension typed with a comma).
  std::string error;
  for (const auto& [field, text] : {std::pair<const char*, const char*>{"dim_a", "28"}, {"dim_b", "17,5"},
                                    {"dim_h", "10.7"}, {"dim_i", "3"}})
    ASSERT_TRUE(session().SetField(field, text, error)) << error;
  session().PressCalculate();
  EXPECT_EQ(RowCells(ReportOf(session()), "Размеры магнитопровода, мм"),
            std::vector<std::string>{"A&#160;28 &#183; B&#160;17,5 &#183; H&#160;10.7 &#183; I&#160;3"});
  // None given (a catalogue core): no row.
  EXPECT_TRUE(RowCells(ReportOf(DefaultDesignSession().session()), "Размеры магнитопровода, мм").empty());
}

TEST_F(DefaultDesignReport, ShowsTheAnalysisFiguresWithTheirModels) {
  const std::string html = ReportOf(session());
  struct Expected {
    const char* label;
    std::vector<std::string> cells;
    const char* source;
  };
  const Expected rows[] = {
      {"Сопротивление обмотки при 20 °C, мОм", {"0.763"},
       "0.017241 Ohm mm2/m x 3 turns x 41.36 mm / (9 x pi/4 x 0.63^2 mm2); MLT 4 sqrt(86) + pi x 1.358 = 41.36 mm"},
      {"Плотность тока J, А/мм2", {"4.939", "3.737"},
       "Irms 13.858 and 10.484 A over 9 x pi/4 x 0.63^2 = 2.8055 mm2; the first is the window's Jmax"},
      {"Перегрев (Maniktala, 2012), К", {"14.7", "8.7"},
       "Rth 53 x 4.15^-0.54 = 24.577 K/W times the total loss 0.599 and 0.353 W (each end its own core loss: "
       "0.249 and 0.137 W)"},
      {"AL с допуском, нГн/виток^2", {"224.7 &#8230; 274.7"}, "249.718 nH x 0.9 and x 1.1"},
      {"Прокладка (зазор в каждом керне), мм", {"0.250"}, "a spacer under every leg: half of the 0.5 mm"},
      {"Индукция Bпик, Тл", {"0.202", "0.155"},
       "L Ipk / (N Ae): 2.2475 uH x 23.135 A / (3 x 86 mm2) = 0.2015 T; x 17.756 A: 0.1547 T"},
      {"Режим тока дросселя", {"непрерывный", "непрерывный"}, "the valley stays above zero at both ends"},
      {"Число слоёв", {"2 (витков по слоям: 2 + 1)"},
       "a window sqrt(3 x 57.82) = 13.17 mm high takes 19 wires of 0.679 mm, 2 whole turns of 9 strands; 3 turns "
       "need 2 layers"},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(std::string(row.label) + " (" + row.source + ")");
    EXPECT_EQ(RowCells(html, row.label), row.cells);
  }
  EXPECT_NE(html.find("Определяющий случай: Uвх мин. 10.8 В, AL +10 %, 100 °C — Bпик 0.212 Тл"), std::string::npos);
  EXPECT_NE(html.find("Dowell, 1966"), std::string::npos);
  ExpectNoNonNumbers(html);
}

TEST_F(DefaultDesignReport, HoldsTheBillOfMaterialsAndTheWireAsAWinderSeesIt) {
  const std::string html = ReportOf(session());
  EXPECT_EQ(Count(html, "<h2>Спецификация</h2>"), 1u);
  struct Expected {
    const char* label;
    const char* value;
    const char* source;
  };
  const Expected rows[] = {
      {"Сердечник, 2 половины", "EI 28.0/17.0/10.7/7.2 PC40", "the catalogue's name of the design's core"},
      {"Зазор", "0.500 мм: сошлифовать керн одной половины на 0.500 мм", "the typed 0.5 mm gap"},
      {"AL набора с зазором, нГн", "249.7 (224.7 ... 274.7)", "the calculation's AL +- 10 %"},
      {"Каркас", "нет стандартного (окно по An каталога)", "no standard shape matches the catalogue core"},
      {"Провод", "0.63 мм, класс 1 (AWG 22), жил: 9, каждая 0.18 м", "3 x 41.36 + 2 x 30 mm = 184 mm a strand"},
      {"Витки и слои", "витков: 3, слоёв: 2, по слоям 2 + 1", "19 conductors to a layer: 2 turns of 9 strands"},
      {"Изоляция между слоями", "не нужна: до 9.6 В между слоями, эмали допустимо 260 В",
       "14.4 V / 3 turns x (2 + 1 - 1); 2600 V / 10 for 0.63 mm grade 1"},
      {"Проверить: L, мкГн", "2.25 (2.02 ... 2.47) при токе до 23.14 А", "AL N^2 +- 10 %, up to the peak at 10.8 V"},
      {"Проверить: Rdc при 20 °C между выводами, мОм", "1.131", "0.763 mOhm x 184.1 / 124.1 mm"},
  };
  for (const Expected& row : rows) {
    SCOPED_TRACE(std::string(row.label) + " (" + row.source + ")");
    EXPECT_NE(html.find(">" + EscapeHtml(std::string(row.label) + ": " + row.value) + "</td>"), std::string::npos);
  }
  EXPECT_NE(html.find("IEC 60317-0-1"), std::string::npos);  // the insulation rule, named
  ExpectNoNonNumbers(html);
}

TEST_F(DefaultDesignReport, SaysHowToMakeTheGapAndHowTheChokeStandsAtTheCurrentLimit) {
  using analysis::GapMaking;
  struct Case {
    GapMaking making;
    std::optional<double> limitA;
    const char* groundLabel;     // the grinding row expected, or nullptr for none
    const char* groundDepth;
    bool centreLegModelNote;     // a spacer: the model's gap is the centre leg's
    const char* limitLine;       // the current-limit line expected, or nullptr for none
  };
  // The default design's gap is 0.5 mm; Isat(100 degC) at AL +10 % = 0.390 T x 3 x 86 mm2 / (2.247 x 1.1) uH
  // = 40.71 A.
  const Case cases[] = {
      {GapMaking::kCentreLegOneHalf, std::nullopt, "Шлифовка керна одной половины, мм", "0.500", false, nullptr},
      {GapMaking::kCentreLegBothHalves, 30.0, "Шлифовка керна каждой половины, мм", "0.250", false,
       "Ограничение тока контроллера 30.00 А: Isat(гор.)/Iпред = 1.36."},
      {GapMaking::kSpacer, 40.0, nullptr, nullptr, true,
       "Ограничение тока контроллера 40.00 А: Isat(гор.)/Iпред = 1.02 — меньше 1.2."},
      {GapMaking::kCentreLegOneHalf, 50.0, "Шлифовка керна одной половины, мм", "0.500", false,
       "Ограничение тока контроллера 50.00 А: Isat(гор.)/Iпред = 0.81 — дроссель насыщается при пусковом и "
       "аварийном токе."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(texts::GapMakingName(c.making)) + (c.limitA ? ", with a limit" : ""));
    analysis::AnalysisOptions options;
    options.gapMaking = c.making;
    options.currentLimitA = c.limitA;
    const std::string html = ReportOf(session(), options);
    EXPECT_NE(html.find(EscapeHtml(std::string("Зазор: ") + texts::GapMakingName(c.making) + ".")), std::string::npos);
    for (const char* label : {"Шлифовка керна одной половины, мм", "Шлифовка керна каждой половины, мм"})
      EXPECT_EQ(RowCells(html, label), c.groundLabel != nullptr && std::string(label) == c.groundLabel
                                           ? std::vector<std::string>{c.groundDepth}
                                           : std::vector<std::string>{})
          << label;
    EXPECT_EQ(html.find("Модель зазора") != std::string::npos, c.centreLegModelNote);
    EXPECT_EQ(RowCells(html, "Прокладка (зазор в каждом керне), мм"), std::vector<std::string>{"0.250"});
    if (c.limitA)
      EXPECT_NE(html.find(EscapeHtml(c.limitLine)), std::string::npos);
    else
      EXPECT_EQ(html.find("Ограничение тока контроллера"), std::string::npos);
    ExpectNoNonNumbers(html);
  }
}

TEST_F(DefaultDesignReport, ListsTheWarningsTheWindowShowed) {
  const std::string html = ReportOf(session());
  // The flux warning of the last calculation, its line break kept.
  EXPECT_EQ(Count(html, "<p class=\"warn\">"), 1u);
  EXPECT_NE(html.find("<p class=\"warn\">Амплитуда индукции получилась больше допустимой.<br>Выберите другое значение "
                      "зазора или выберите сердечник большего размера.</p>"),
            std::string::npos);
  // A gap of 0.52 mm brings the flux to 0.198 T, under its limit of 0.200 T: no warning.
  std::string error;
  ASSERT_TRUE(session().SetField("gap", "0,52", error)) << error;
  session().PressCalculate();
  const std::string calm = ReportOf(session());
  EXPECT_EQ(Count(calm, "<p class=\"warn\">"), 0u);
  EXPECT_NE(calm.find("Расчёт не выдал предупреждений."), std::string::npos);
}

TEST_F(DefaultDesignReport, SaysWhenTheWindowWasEditedAfterTheCalculation) {
  const std::string alert = "Исходные данные в окне изменены после расчёта";
  EXPECT_EQ(ReportOf(session()).find(alert), std::string::npos);
  std::string error;
  ASSERT_TRUE(session().SetField("vout", "20", error)) << error;  // typed, not calculated
  const std::string edited = ReportOf(session());
  EXPECT_NE(edited.find(alert), std::string::npos);
  EXPECT_EQ(RowCells(edited, "Номинальное выходное напряжение, В"), std::vector<std::string>{"19"});  // calculated
  session().PressCalculate();
  EXPECT_EQ(ReportOf(session()).find(alert), std::string::npos);
  // A material picked after the calculation counts as an edit too.
  ASSERT_TRUE(session().SetField("material", "N87", error)) << error;
  EXPECT_NE(ReportOf(session()).find(alert), std::string::npos);
}

TEST_F(DefaultDesignReport, HeaderNamesTheDesignTheDateAndTheVersion) {
  const std::string html = ReportOf(session());
  const std::string name = "EI 28.0x17.0x10.7x7.2 PC40 100кГц, 10.8В, 19Вх6.8А";  // the save dialog's proposal
  EXPECT_EQ(Cp1251ToUtf8(dialog().ProposedFileName()), name);
  EXPECT_NE(html.find("<title>" + name + "</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>" + name + "</h1>"), std::string::npos);
  EXPECT_NE(html.find(report::DateText(kSomeDay)), std::string::npos);
  EXPECT_STREQ(report::ProgramVersion(), QUANDEL_TEST_PROJECT_VERSION);
  EXPECT_NE(html.find(std::string("Quandel ") + QUANDEL_TEST_PROJECT_VERSION), std::string::npos);
}

TEST(ReportDate, IsTheLocalDayMonthAndYear) {
  const char* zone = std::getenv("TZ");
  const std::string saved = zone != nullptr ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(report::DateText(kSomeDay), "17.12.2025");
  EXPECT_EQ(report::DateText(kSomeDay - 1), "16.12.2025");
  EXPECT_EQ(report::DateText(0), "01.01.1970");
  EXPECT_EQ(report::DateText(static_cast<std::time_t>(-1)), report::kUnknownText);
  if (zone != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(ReportHtml, OddDesignsPrintDashesNeverNonNumbers) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
    bool completed;
  };
  const Case cases[] = {
      {"output voltage below the supply of a step-up", {{"vout", "5"}}, false},
      {"all zero", {{"vin_min", "0"}, {"vin_max", "0"}, {"vout", "0"}, {"iout", "0"}, {"freq", "0"}}, false},
      {"huge supply", {{"vin_min", "1e300"}, {"vin_max", "1e300"}, {"vout", "1e301"}, {"iout", "1e300"}},
       false},
      {"huge core", {{"ae", "1e300"}, {"an", "1e300"}, {"le", "1e300"}, {"ve", "1e300"}, {"gap", "1e300"}}, true},
      {"not numbers", {{"vin_min", "abc"}, {"freq", "x"}, {"wire_d", ""}}, false},
      {"tiny current", {{"iout", "1e-300"}}, true},
      {"no core data", {{"ae", ""}, {"an", ""}, {"le", ""}, {"ve", ""}, {"mu", ""}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultDesignSession design;
    std::string error;
    for (const auto& [field, text] : c.fields) ASSERT_TRUE(design.session().SetField(field, text, error)) << error;
    design.session().PressCalculate();
    EXPECT_EQ(design.session().dialog().lastCalculationEnd() == CalculationEnd::kCompleted, c.completed);
    const std::string html = ReportOf(design.session());
    ExpectNoNonNumbers(html);
    EXPECT_EQ(Count(html, "<tr"), Count(html, "</tr>"));
    EXPECT_EQ(Count(html, "<td"), Count(html, "</td>"));
    if (!c.completed) {
      EXPECT_NE(html.find("Расчёт остановлен"), std::string::npos);
      EXPECT_EQ(RowCells(html, "Перегрев (Maniktala, 2012), К"), (std::vector<std::string>{"—", "—"}));
      EXPECT_EQ(RowCells(html, "Плотность тока J, А/мм2"), (std::vector<std::string>{"—", "—"}));
    }
  }
}

TEST(ReportHtml, ASheetThatWasNeverCalculatedStillMakesAReport) {
  CalcSession session;  // no folder: the controls' first fill only
  session.Start();
  const std::string html = ReportOf(session);
  ExpectNoNonNumbers(html);
  EXPECT_EQ(RowCells(html, "Число витков дросселя"), std::vector<std::string>{"—"});
  EXPECT_NE(html.find("</html>"), std::string::npos);
}

TEST(ReportHtml, OddCoreNamesStayText) {
  DefaultDesignSession design;
  std::string error;
  // Markup, an ampersand, both quotes and a control character.
  ASSERT_TRUE(design.session().SetField("core_name", "<b>A&B \"C\" 'D'</b>\x01", error)) << error;
  const std::string html = ReportOf(design.session());
  EXPECT_EQ(html.find("<b>A"), std::string::npos);
  EXPECT_EQ(Count(html, "<b>"), 1u);  // the report's own, before the assumptions
  EXPECT_EQ(RowCells(html, "Сердечник"),
            std::vector<std::string>{"&lt;b&gt;A&amp;B &quot;C&quot; &#39;D&#39;&lt;/b&gt;\uFFFD"});
  // The design's name as the save dialog proposes it: '/' becomes 'x', a control byte '_'.
  EXPECT_NE(html.find("<h1>&lt;b&gt;A&amp;B &quot;C&quot; &#39;D&#39;&lt;xb&gt;_ 100кГц"), std::string::npos);
  EXPECT_EQ(Count(html, "<h1>"), 1u);
  EXPECT_EQ(Count(html, "</h1>"), 1u);
  EXPECT_EQ(Count(html, "<title>"), 1u);
  EXPECT_EQ(Count(html, "</title>"), 1u);
  EXPECT_EQ(Count(html, "<tr"), Count(html, "</tr>"));
}

TEST(ReportHtml, EscapesWhatCouldBeMarkup) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain 0.5 мм", "plain 0.5 мм"},
      {"<script>&amp;", "&lt;script&gt;&amp;amp;"},
      {"\"'", "&quot;&#39;"},
      {std::string("a\x01z\x7f", 4), "a\uFFFDz\uFFFD"},
      {"tab\tline\n", "tab\tline\n"},
  };
  for (const auto& [text, escaped] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(EscapeHtml(text), escaped);
  }
  EXPECT_EQ(report::EscapeHtmlLines("a<\nb\n"), "a&lt;<br>b<br>");
  EXPECT_EQ(report::FieldHtml(""), "—");
  EXPECT_EQ(report::FieldHtml(Cp1251("Россия & N87")), "Россия &amp; N87");
}

TEST(ReportHtml, EmbedsThePictureOfTheCoresShape) {
  for (int shape = -1; shape <= kCoreShapeCount; ++shape) {
    SCOPED_TRACE(shape);
    DefaultDesignSession design;
    std::string error;
    ASSERT_TRUE(design.session().SetField("shape", std::to_string(shape), error)) << error;
    const std::string html = ReportOf(design.session());
    const CoreShapeRow* row = CoreShape(shape);
    // The waveform plot and the supply range's plot are two SVGs; the picture is the third.
    EXPECT_EQ(Count(html, "<svg"), row != nullptr ? 3u : 2u);
    if (row == nullptr) continue;
    const std::string_view picture = report::CorePictureSvg(row->picture);
    ASSERT_EQ(picture.substr(0, 4), "<svg");
    EXPECT_EQ(picture.find("<?xml"), std::string_view::npos);
    EXPECT_EQ(picture.find("<title>"), std::string_view::npos);
    EXPECT_NE(html.find(report::ResizedSvg(picture, 112.5, 87.75)), std::string::npos);
  }
  EXPECT_TRUE(report::CorePictureSvg(128).empty());
  EXPECT_TRUE(report::CorePictureSvg(137).empty());
}

TEST(ReportHtml, ResizesOnlyThePicturesRootTag) {
  EXPECT_EQ(report::ResizedSvg("<svg width=\"150\" height=\"117\" viewBox=\"0 0 150 117\"><rect width=\"5\"/></svg>", 75,
                               58.5),
            "<svg width=\"75.00\" height=\"58.50\" viewBox=\"0 0 150 117\"><rect width=\"5\"/></svg>");
  EXPECT_EQ(report::ResizedSvg("<svg viewBox=\"0 0 4 3\"/>", 8, 6),
            "<svg viewBox=\"0 0 4 3\" width=\"8.00\" height=\"6.00\"/>");
  EXPECT_EQ(report::ResizedSvg("no picture", 8, 6), "no picture");
}

TEST(ReportFiles, HtmlByTheNameEverythingElsePdf) {
  const std::pair<const char*, bool> cases[] = {
      {"card.html", true}, {"CARD.HTML", true}, {"card.htm", false}, {".html", true}, {"card.pdf", false},
      {"card.html.pdf", false}, {"html", false}, {"", false}, {"card", false},
  };
  for (const auto& [path, html] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(IsHtmlReportPath(path), html);
  }
}

TEST(ReportFiles, TheConverterIsLookedForBesideTheProgramThenWhereItIsInstalled) {
  EXPECT_EQ(ReportPdfProgramCandidates("/opt/q/bin"),
            (std::vector<std::string>{"/opt/q/bin/quandel-report-pdf", "/opt/q/bin/../lib/quandel/quandel-report-pdf",
                                      "/usr/lib/quandel/quandel-report-pdf"}));
  EXPECT_EQ(ReportPdfProgramCandidates(""), std::vector<std::string>{"/usr/lib/quandel/quandel-report-pdf"});
}

}  // namespace
}  // namespace quandel::testing
