// The SPICE model of the choke: the text for the default design (elements and values against hand
// calculations), the saturation law it writes, the designs it writes differently or refuses, and names that
// must not break the file. The model's behaviour in ngspice is checked by tests/spice_check.sh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/spice_model.h"
#include "tests/analysis_designs.h"
#include "texts/analysis_texts.h"

namespace quandel::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no newline>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The line that begins with `prefix`, or "" when none does.
std::string LineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines)
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  return "";
}

double ValueAfter(const std::string& line, const std::string& prefix) {
  return std::stod(line.substr(prefix.size()));
}

std::string ModelText(const AnalysisInput& design, const std::string& name = "EI 28.0/17.0/10.7/7.2 PC40") {
  SpiceChokeInput spice = SpiceInputOf(design, Analyze(design));
  spice.designName = name;
  spice.date = "2026-01-02";
  spice.writer = "quandel-calc test";
  spice.converter = "step-up (boost) 10.80 ... 14.40 V -> 19.00 V, 6.80 A, 100.0 kHz";
  SpiceProblem problem = SpiceProblem::kNone;
  const std::optional<std::string> text = WriteSpiceModel(spice, problem);
  EXPECT_TRUE(text) << texts::SpiceProblemText(problem);
  return text.value_or("");
}

TEST(SpiceModel, DefaultDesignText) {
  const std::vector<std::string> lines = Lines(ModelText(testing::DefaultDesign()));
  ASSERT_FALSE(lines.empty());
  // Comments first (the design, its date and the flux law named), then the subcircuit.
  EXPECT_EQ(LineStarting(lines, "* Design:"), "* Design: EI 28.0/17.0/10.7/7.2 PC40");
  EXPECT_EQ(LineStarting(lines, "* Written"), "* Written 2026-01-02 by quandel-calc test.");
  EXPECT_NE(LineStarting(lines, "* Flux law: two-slope saturation characteristic (Erickson & Maksimovic 2020"), "");
  EXPECT_NE(LineStarting(lines, "* Assumed: Saturation at Bsat of PC40 at 100 degC, 0.39 T"), "");
  std::size_t first = 0;
  while (first < lines.size() && lines[first][0] == '*') ++first;
  ASSERT_LT(first + 7, lines.size() + 1);
  // RW: R20 = rho20 N MLT / (n pi d^2 / 4) = 0.0172414 x 3 x 0.0413608 m / (9 x 0.311725 mm2) = 0.762552 mOhm
  // (MLT 4 sqrt(86) + pi x 2 x 0.679 mm, the catalogue's estimate); at 100 degC x (1 + 0.00393 x 80) = 1.3144:
  // 1.0022955 mOhm.
  // RCORE: Vrms^2 / Pcore, Vrms^2 = D (Vin - Vsw)^2 + (1 - D) (Vout + Vd - Vin)^2 at Vin min
  // = 0.4513 x 10.70086^2 + 0.5487 x 8.8^2 = 94.169 V^2, Pcore that end's own core loss, PC40's table at its
  // swing: 0.24852 W (the main calculation's 0.249 W to its rounding): 378.93 Ohm.
  EXPECT_EQ(lines[first], ".subckt QUANDEL_CHOKE 1 2");
  ASSERT_EQ(lines[first + 1].compare(0, 7, "RW 1 3 "), 0) << lines[first + 1];
  EXPECT_NEAR(ValueAfter(lines[first + 1], "RW 1 3 "), 1.0022955e-3, 1e-10);
  ASSERT_EQ(lines[first + 2].compare(0, 10, "RCORE 3 2 "), 0) << lines[first + 2];
  EXPECT_NEAR(ValueAfter(lines[first + 2], "RCORE 3 2 "), 378.93, 0.05);
  EXPECT_EQ(lines[first + 3], "* flux linkage: V(FLUX) = integral of V(3,2) dt in V us");
  EXPECT_EQ(lines[first + 4], "GFLUX 0 FLUX 3 2 1");
  EXPECT_EQ(lines[first + 5], "CFLUX FLUX 0 1e-06");
  EXPECT_EQ(lines[first + 6], "RFLUX FLUX 0 1e+09");
  // BL: i = lambda / 2.247 + (1 / Lsat - 1 / L) (...), Lsat = mu0 N^2 Ae / le = 1.256637 x 9 x 86 / 48.3 nH
  // = 0.020137414 uH, so 1 / Lsat - 1 / L = 49.658810 - 0.445038 = 49.213772 per uH; ls = 0.39 x 3 x 86 =
  // 100.62 V us, w = 1 % of it.
  const std::string bl = lines[first + 7];
  const std::string head = "BL 3 2 I=V(FLUX)/2.247+";
  ASSERT_EQ(bl.compare(0, head.size(), head), 0) << bl;
  EXPECT_NEAR(ValueAfter(bl, head), 49.213772, 1e-6);
  EXPECT_NE(bl.find("*(((V(FLUX)-100.62)+abs(V(FLUX)-100.62))/2+1.0062*ln(1+exp(-abs(V(FLUX)-100.62)/1.0062))-"
                    "(((-V(FLUX)-100.62)+abs(V(FLUX)+100.62))/2+1.0062*ln(1+exp(-abs(V(FLUX)+100.62)/1.0062))))"),
            std::string::npos)
      << bl;
  EXPECT_EQ(lines[first + 8], ".ends QUANDEL_CHOKE");
  EXPECT_EQ(lines.size(), first + 9);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
    if (line[0] != '*') EXPECT_EQ(line.find("nan"), std::string::npos);
    if (line[0] != '*') EXPECT_EQ(line.find("inf"), std::string::npos);
  }
}

TEST(SpiceModel, SaturationLaw) {
  // The law written into the file, for L 2.247 uH, Lsat 0.020137 uH, ls 100.62 V us: the incremental
  // inductance d lambda / di stays L below the knee, falls to about half just below Isat and to Lsat above.
  SpiceProblem problem = SpiceProblem::kNone;
  const std::optional<SpiceChokeFigures> f = SpiceFiguresOf(SpiceInputOf(testing::DefaultDesign(), Analyze(testing::DefaultDesign())), problem);
  ASSERT_TRUE(f && f->saturationLinkageVUs && f->saturatedInductanceUH && f->saturationCurrentA);
  EXPECT_NEAR(*f->saturationCurrentA, 100.62 / 2.247, 1e-9);
  const double ls = *f->saturationLinkageVUs, lsat = *f->saturatedInductanceUH;
  auto incremental = [&](double linkage) {
    const double h = 1e-4;
    return 2 * h / (SpiceInductorCurrentA(*f, linkage + h) - SpiceInductorCurrentA(*f, linkage - h));
  };
  const struct {
    double share;  // of ls
    double expectedUH, tolerance;
  } kCases[] = {
      {0.0, 2.247, 1e-9}, {0.5, 2.247, 1e-6},        {0.8, 2.247, 2.247 * 1e-3}, {0.9, 2.247, 2.247 * 5e-3},
      {0.96, 1.1, 0.45},  {1.1, lsat, lsat * 0.05},  {2.0, lsat, lsat * 1e-3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.share);
    EXPECT_NEAR(incremental(c.share * ls), c.expectedUH, c.tolerance);
  }
  // Odd and rising everywhere.
  double previous = -std::numeric_limits<double>::infinity();
  for (int k = -300; k <= 300; ++k) {
    const double linkage = k * ls / 100;
    SCOPED_TRACE(linkage);
    const double current = SpiceInductorCurrentA(*f, linkage);
    EXPECT_NEAR(current, -SpiceInductorCurrentA(*f, -linkage), 1e-9 * (1 + std::fabs(current)));
    EXPECT_GT(current, previous);
    previous = current;
  }
}

TEST(SpiceModel, WhatIsLeftOut) {
  AnalysisInput russian = testing::DefaultDesign();
  russian.material = Material::kRussian;
  AnalysisInput noCoreLoss = testing::DefaultDesign();
  noCoreLoss.coreLossW = kNaN;
  AnalysisInput noWire = testing::DefaultDesign();
  noWire.wireDiameterMm = kNaN;
  AnalysisInput noPath = testing::DefaultDesign();
  noPath.leMm = kNaN;
  const struct {
    const char* name;
    AnalysisInput design;
    const char* rw;
    const char* rcore;  // "" when there is none
    const char* bl;     // the BL line, or its beginning up to the saturation term
    const char* comment;
  } kCases[] = {
      {"no Bsat: linear", russian, "RW 1 3 ", "RCORE 3 2 ", "BL 3 2 I=V(FLUX)/2.247",
       "* Saturation: not modelled (no Bsat data, or no le): the inductance is linear, i = lambda / L."},
      {"no le: linear", noPath, "RW 1 3 ", "RCORE 3 2 ", "BL 3 2 I=V(FLUX)/2.247",
       "* Saturation: not modelled (no Bsat data, or no le): the inductance is linear, i = lambda / L."},
      {"no core loss", noCoreLoss, "RW 1 3 ", "", "BL 3 2 I=V(FLUX)/2.247+", "* RCORE: core loss not known, left out."},
      {"no winding", noWire, "", "RCORE 1 2 ", "BL 1 2 I=V(FLUX)/2.247+", "* RW: winding resistance not known, left out."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = Lines(ModelText(c.design));
    EXPECT_EQ(LineStarting(lines, "RW ").empty(), std::string(c.rw).empty());
    if (*c.rw) EXPECT_NE(LineStarting(lines, c.rw), "");
    EXPECT_EQ(LineStarting(lines, "RCORE ").empty(), std::string(c.rcore).empty());
    if (*c.rcore) EXPECT_NE(LineStarting(lines, c.rcore), "");
    const std::string bl = LineStarting(lines, "BL ");
    if (std::string(c.bl).back() == '+')
      EXPECT_EQ(bl.compare(0, std::string(c.bl).size(), c.bl), 0) << bl;
    else
      EXPECT_EQ(bl, c.bl);
    EXPECT_NE(LineStarting(lines, c.comment), "");
    EXPECT_EQ(LineStarting(lines, ".subckt"), ".subckt QUANDEL_CHOKE 1 2");
    EXPECT_EQ(lines.back(), ".ends QUANDEL_CHOKE");
  }
}

TEST(SpiceModel, NoModelWithoutAnInductance) {
  AnalysisInput noTurns = testing::DefaultDesign();
  noTurns.turns = 0;
  AnalysisInput noAl = testing::DefaultDesign();
  noAl.alNH = kNaN;
  AnalysisInput noInductance = testing::DefaultDesign();
  noInductance.inductanceUH = kNaN;
  noInductance.alNH = kNaN;
  for (const AnalysisInput& design : {noTurns, noAl, noInductance, AnalysisInput()}) {
    SpiceProblem problem = SpiceProblem::kNone;
    EXPECT_FALSE(WriteSpiceModel(SpiceInputOf(design, Analyze(design)), problem));
    EXPECT_EQ(texts::SpiceProblemText(problem), "Нет индуктивности дросселя (AL и число витков): модель SPICE не записана.");
  }
}

TEST(SpiceModel, NamesStayInTheirComment) {
  // Names are shown in ASCII: a UTF-8 character (or any other byte outside ASCII) becomes one '?', a line
  // break cannot start an element line.
  const struct {
    const char* name;
    const char* design;
    const char* line;
  } kCases[] = {
      {"Cyrillic", "Дроссель 1", "* Design: ???????? 1"},
      {"code page 1251 bytes: each a '?'", "\xC4\xF0\xEE\xF1\xF1\xE5\xEB\xFC", "* Design: ????????"},
      {"a line break", "x\n.end\nR1 1 2 0", "* Design: x?.end?R1 1 2 0"},
      {"a tab and a carriage return", "a\tb\rc", "* Design: a?b?c"},
      {"empty", "", "* Design: "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = Lines(ModelText(testing::DefaultDesign(), c.design));
    EXPECT_EQ(LineStarting(lines, "* Design:"), c.line);
    for (const std::string& line : lines) EXPECT_NE(line, ".end");
    EXPECT_EQ(LineStarting(lines, "R1 "), "");
  }
}

}  // namespace
}  // namespace quandel::analysis
