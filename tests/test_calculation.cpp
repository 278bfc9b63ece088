// The design calculation on the sheet alone: the worked designs, the stops with their messages and
// refresh behaviour, and the whole-number and inductance-text rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/inductor_design.h"
#include "calc/number_text.h"
#include "tests/test_support.h"
#include "ui/dialog/messages.h"

namespace quandel {
namespace {

using testing::W;

// What the window does with an outcome, recorded: the tooltip, the messages in order, the refresh.
struct RecordingEvents {
  std::vector<std::string> messages;
  int refreshes = 0;
  std::string tip;
};

CalculationEnd RunCalculation(DesignSheet& s, RecordingEvents& events) {
  const CalculationOutcome outcome = quandel::RunCalculation(s);
  if (outcome.results.firstPassDone) events.tip = PermeabilityTipPrefix() + s.m_strMuEff;
  for (const Notice& notice : outcome.notices)
    events.messages.push_back(NoticeCaption(notice) + "|" + NoticeText(notice));
  if (outcome.end != CalculationEnd::kVoltageError) ++events.refreshes;
  return outcome.end;
}

// The core of both worked designs: Ae 80 mm2, An 50 mm2, le 50 mm, Ve 4 cm3, mu 1800, PC40, 100 kHz.
DesignSheet WorkedCore() {
  DesignSheet s;
  s.m_strAe = "80";
  s.m_strAn = "50";
  s.m_strLe = "50";
  s.m_strVe = "4";
  s.m_strMu = "1800";
  s.m_strMaterial = "PC40";
  return s;
}

// Step-down, saturation voltage 1 V, 24..36 V to 12 V 5 A, ripple 30 %, gap 1.0 mm.
DesignSheet StepDownDesign() {
  DesignSheet s = WorkedCore();
  s.m_nTopology = kStepDown;
  s.m_nSwitchModel = kBySaturationVoltage;
  s.m_strVinMin = "24";
  s.m_strVinMax = "36";
  s.m_strVout = "12";
  s.m_strIout = "5";
  s.m_strRipple = "30";
  s.m_strGap = "1,0";
  return s;
}

// Step-up with Rds(on) 0.008 Ohm and the default inputs, gap 0.6 mm.
DesignSheet StepUpDesign() {
  DesignSheet s = WorkedCore();
  s.m_strGap = "0,6";
  return s;
}

struct Expected {
  std::string DesignSheet::*field;
  const char* text;  // UTF-8
};

void ExpectFields(const DesignSheet& s, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) EXPECT_EQ(Cp1251ToUtf8(s.*e.field), e.text);
}

TEST(Calculation, StepDownWorkedDesign) {
  DesignSheet s = StepDownDesign();
  RecordingEvents events;
  ASSERT_EQ(RunCalculation(s, events), CalculationEnd::kCompleted);
  EXPECT_TRUE(events.messages.empty());
  EXPECT_EQ(events.refreshes, 1);
  ExpectFields(s, {{&DesignSheet::m_strBLimit, "(не более 0.200 T)"},
                   {&DesignSheet::m_strMuEff, "65.4"},
                   {&DesignSheet::m_strAL, "131.6"},
                   {&DesignSheet::m_strGapRequired, "0.927"},
                   {&DesignSheet::m_strRippleLo, "20.2"},
                   {&DesignSheet::m_strRippleHi, "28.1"},
                   {&DesignSheet::m_strLmin, "54.270"},
                   {&DesignSheet::m_strLminUnit, "мкГн"},
                   {&DesignSheet::m_strL, "58.025"},
                   {&DesignSheet::m_strLUnit, "мкГн"},
                   {&DesignSheet::m_strTurns, "21"},
                   {&DesignSheet::m_strBpk, "0.197"},
                   {&DesignSheet::m_strIinLo, "2.669"},
                   {&DesignSheet::m_strIinHi, "1.770"},
                   {&DesignSheet::m_strIpkLo, "5.506"},
                   {&DesignSheet::m_strIpkHi, "5.701"},
                   {&DesignSheet::m_strDutyLo, "0.5339"},
                   {&DesignSheet::m_strDutyHi, "0.3539"},
                   {&DesignSheet::m_strIcapRms, "0.405"},
                   {&DesignSheet::m_strStrands, "3"},
                   {&DesignSheet::m_strJmax, "5.364"},
                   {&DesignSheet::m_strFill, "0.393 (расчет)"},
                   {&DesignSheet::m_strUsat, "1"},  // given, not computed, with the saturation model
                   {&DesignSheet::m_strGap, "1.0"}});
  EXPECT_EQ(Cp1251ToUtf8(events.tip), "Эффективная магнитная проницаемость 65.4");
  // The loss model was handed the alternating amplitude, about 24 mT, and left in loss mode.
  EXPECT_NEAR(s.m_dB, 0.02423, 5e-6);
  EXPECT_EQ(s.m_nLossMode, 1);
  EXPECT_EQ(s.m_dMu, 2300);  // PC40's initial permeability replaced the catalogue value
}

TEST(Calculation, StepUpWorkedDesignWithChannelResistance) {
  DesignSheet s = StepUpDesign();
  RecordingEvents events;
  ASSERT_EQ(RunCalculation(s, events), CalculationEnd::kCompleted);
  EXPECT_TRUE(events.messages.empty());
  ExpectFields(s, {{&DesignSheet::m_strBLimit, "(не более 0.200 T)"},
                   {&DesignSheet::m_strMuEff, "98.4"},
                   {&DesignSheet::m_strAL, "197.9"},
                   {&DesignSheet::m_strGapRequired, "0.588"},
                   {&DesignSheet::m_strRippleLo, "123.1"},
                   {&DesignSheet::m_strRippleHi, "130.0"},
                   {&DesignSheet::m_strLmin, "2.058"},
                   {&DesignSheet::m_strL, "3.166"},
                   {&DesignSheet::m_strTurns, "4"},
                   {&DesignSheet::m_strUsat, "0.099"},
                   {&DesignSheet::m_strBpk, "0.198"},
                   {&DesignSheet::m_strIinLo, "12.392"},
                   {&DesignSheet::m_strIinHi, "9.268"},
                   {&DesignSheet::m_strIpkLo, "20.018"},
                   {&DesignSheet::m_strIpkHi, "15.293"},
                   {&DesignSheet::m_strDutyLo, "0.4513"},
                   {&DesignSheet::m_strDutyHi, "0.2663"},
                   {&DesignSheet::m_strIcapRms, "6.976"},
                   {&DesignSheet::m_strStrands, "8"},
                   {&DesignSheet::m_strJmax, "5.273"},
                   {&DesignSheet::m_strFill, "0.200 (расчет)"},
                   {&DesignSheet::m_strIout, "6.8"}});  // the comma became a point
  EXPECT_NEAR(s.m_dB, 0.07545, 5e-6);
}

TEST(Calculation, DutyCyclesOfTheDefaultInputs) {
  // Saturation model, 1 V: Dlo = 8.8 / 18.6 and Dhi = 5.2 / 18.6.
  DesignSheet s = StepUpDesign();
  s.m_nSwitchModel = kBySaturationVoltage;
  RecordingEvents events;
  RunCalculation(s, events);
  ExpectFields(s, {{&DesignSheet::m_strDutyLo, "0.4731"},
                   {&DesignSheet::m_strDutyHi, "0.2796"},
                   {&DesignSheet::m_strIinLo, "12.906"},
                   {&DesignSheet::m_strIinHi, "9.439"},
                   {&DesignSheet::m_strUsat, "1"}});
}

// Variations of the step-down design: warnings never stop the run, all results are shown.
struct Variation {
  const char* name;
  std::string DesignSheet::*field;
  const char* value;
  std::vector<Expected> expected;
  bool fluxWarning;
  bool fillWarning;
};

TEST(Calculation, VariationsOfTheStepDownDesign) {
  const std::vector<Variation> cases = {
      {"gap 0: the catalogue core's own factor", &DesignSheet::m_strGap, "0",
       {{&DesignSheet::m_strMuEff, "1800.0"}, {&DesignSheet::m_strAL, "3619.1"}, {&DesignSheet::m_strTurns, "4"},
        {&DesignSheet::m_strL, "57.906"}, {&DesignSheet::m_strBpk, "1.032"}, {&DesignSheet::m_strGapRequired, "0.927"}},
       true, false},
      {"gap 0,5", &DesignSheet::m_strGap, "0,5",
       {{&DesignSheet::m_strTurns, "16"}, {&DesignSheet::m_strBpk, "0.261"}}, true, false},
      {"gap 1,1", &DesignSheet::m_strGap, "1,1",
       {{&DesignSheet::m_strTurns, "22"}, {&DesignSheet::m_strBpk, "0.191"}, {&DesignSheet::m_strFill, "0.411 (расчет)"}},
       false, true},
      {"wire 0,3: thinner than two skin depths", &DesignSheet::m_strWireD, "0,3",
       {{&DesignSheet::m_strStrands, "14"}, {&DesignSheet::m_strJmax, "5.069"}, {&DesignSheet::m_strFill, "0.416 (расчет)"}},
       false, true},
  };
  for (const Variation& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSheet s = StepDownDesign();
    s.*c.field = c.value;
    RecordingEvents events;
    ASSERT_EQ(RunCalculation(s, events), CalculationEnd::kCompleted);
    ExpectFields(s, c.expected);
    std::vector<std::string> expectedMessages;
    if (c.fluxWarning) expectedMessages.push_back(CaptionWarning() + "|" + MessageFluxTooHigh());
    if (c.fillWarning) expectedMessages.push_back(CaptionWarning() + "|" + MessageFillTooHigh());
    EXPECT_EQ(events.messages, expectedMessages);
    EXPECT_EQ(events.refreshes, 1);
  }
}

TEST(Calculation, MillihenryDesignWithBothWarnings) {
  DesignSheet s = StepDownDesign();
  s.m_strRipple = "1";
  s.m_strIout = "0,5";
  RecordingEvents events;
  ASSERT_EQ(RunCalculation(s, events), CalculationEnd::kCompleted);
  ExpectFields(s, {{&DesignSheet::m_strLmin, "16.281"}, {&DesignSheet::m_strLminUnit, "мГн"},
                   {&DesignSheet::m_strL, "16.303"}, {&DesignSheet::m_strLUnit, "мГн"},
                   {&DesignSheet::m_strTurns, "352"}, {&DesignSheet::m_strBpk, "0.291"},
                   {&DesignSheet::m_strFill, "2.195 (расчет)"}});
  ASSERT_EQ(events.messages.size(), 2u);
  EXPECT_EQ(events.messages[0], CaptionWarning() + "|" + MessageFluxTooHigh());
  EXPECT_EQ(events.messages[1], CaptionWarning() + "|" + MessageFillTooHigh());
}

TEST(Calculation, StopsAndWhatTheyLeaveBehind) {
  struct Case {
    const char* name;
    void (*setUp)(DesignSheet&);
    CalculationEnd end;
    const char* caption;  // UTF-8
    const char* textStart;
    int refreshes;
  };
  const Case cases[] = {
      {"step-up whose output is below the supply",
       [](DesignSheet& s) {
         s.m_strVinMax = "20";
         s.m_nSwitchModel = kBySaturationVoltage;
       },
       CalculationEnd::kVoltageError, "Внимание! Ошибка!", "Выходное напряжение слишком мало", 0},
      {"step-down with a duty cycle of 1",
       [](DesignSheet& s) {
         s.m_nTopology = kStepDown;
         s.m_nSwitchModel = kBySaturationVoltage;
         s.m_strVinMin = "12";
         s.m_strVout = "11";
       },
       CalculationEnd::kVoltageError, "Внимание! Ошибка!", "Выходное напряжение слишком велико", 0},
      {"PC40 above 300 kHz", [](DesignSheet& s) { s.m_strFreq = "300,5"; }, CalculationEnd::kFrequencyCapped,
       "Внимание!", "Расчет прерван.\nДля материала PC40 нельзя брать частоту выше 300 kHz.", 1},
      {"Russian ferrite above 200 kHz",
       [](DesignSheet& s) {
         s.m_strMaterial = W("Россия");
         s.m_strFreq = "250";
       },
       CalculationEnd::kFrequencyCapped, "Внимание!",
       "Расчет прерван.\nДля российских ферритов нежелательно брать частоту выше 200 kHz.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSheet s = StepUpDesign();
    s.m_strDutyLo = "old";
    c.setUp(s);
    RecordingEvents events;
    EXPECT_EQ(RunCalculation(s, events), c.end);
    ASSERT_EQ(events.messages.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(events.messages[0]).rfind(std::string(c.caption) + "|" + c.textStart, 0), 0u)
        << Cp1251ToUtf8(events.messages[0]);
    EXPECT_EQ(events.refreshes, c.refreshes);
    EXPECT_EQ(s.m_strDutyLo, "old");  // no result of this run was written
    EXPECT_EQ(s.m_strIout, "6.8");    // but every input read has its comma turned into a point
  }
}

TEST(Calculation, CappedFrequencyTextAndAcceptedCap) {
  DesignSheet capped = StepUpDesign();
  capped.m_strFreq = "300,5";
  RecordingEvents events;
  RunCalculation(capped, events);
  EXPECT_EQ(capped.m_strFreq, "300");

  DesignSheet atCap = StepUpDesign();
  atCap.m_strFreq = "300";
  RecordingEvents accepted;
  EXPECT_EQ(RunCalculation(atCap, accepted), CalculationEnd::kCompleted);
}

TEST(Calculation, VoltageErrorLeavesTheTooltipAlreadyChanged) {
  DesignSheet s = StepUpDesign();
  s.m_strVinMax = "20";
  s.m_nSwitchModel = kBySaturationVoltage;
  RecordingEvents events;
  RunCalculation(s, events);
  EXPECT_EQ(Cp1251ToUtf8(events.tip), "Эффективная магнитная проницаемость 98.4");
  EXPECT_EQ(s.m_strMuEff, "98.4");
}

TEST(Calculation, RippleIsBroughtIntoItsRange) {
  const struct {
    const char* typed;
    const char* after;
  } cases[] = {{"250", "200"}, {"0,5", "1"}, {"200", "200"}, {"1", "1"}, {"12,5", "12.5"}, {"-3", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DesignSheet s = StepUpDesign();
    s.m_strRipple = c.typed;
    RecordingEvents events;
    RunCalculation(s, events);
    EXPECT_EQ(s.m_strRipple, c.after);
  }
}

TEST(Calculation, RussianFerriteNeverPlansAboveItsPeakCap) {
  for (const char* freq : {"25", "50", "100", "200"}) {
    SCOPED_TRACE(freq);
    DesignSheet s = StepUpDesign();
    s.m_strMaterial = W("Россия");
    s.m_strFreq = freq;
    s.m_strRipple = "20";
    RecordingEvents events;
    RunCalculation(s, events);
    const double limit = ReadNumber(s.m_strBLimit.substr(W("(не более ").size()));
    EXPECT_LE(limit, 0.15);
  }
}

TEST(Calculation, UnknownMaterialHasNoResidualGapAndNoCap) {
  // With gap 0 and no material the catalogue permeability stands: mue = mu = 1800.
  DesignSheet s = StepDownDesign();
  s.m_strMaterial.clear();
  s.m_strGap = "0";
  RecordingEvents events;
  RunCalculation(s, events);
  EXPECT_EQ(s.m_strMuEff, "1800.0");
}

TEST(Calculation, DegenerateInputsGiveTheDashNeverGarbage) {
  // Empty core data and a zero current density divide by zero everywhere.
  DesignSheet s;
  s.m_strJ = "0";
  s.m_strMaterial = "N87";
  RecordingEvents events;
  RunCalculation(s, events);
  for (const std::string* text : {&s.m_strAL, &s.m_strTurns, &s.m_strL, &s.m_strBpk, &s.m_strJmax, &s.m_strMuEff}) {
    EXPECT_TRUE(*text == kNotANumberText || text->find_first_not_of("-0123456789.") == std::string::npos) << *text;
    EXPECT_EQ(text->find("inf"), std::string::npos);
    EXPECT_EQ(text->find("nan"), std::string::npos);
  }
}

TEST(Calculation, WholeNotBelow) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double t, expected;
  } cases[] = {{3.0, 3.0}, {3.25, 4.0}, {0.5, 1.0}, {0.0, 0.0}, {-2.5, -2.0}, {1e300, 1e300}, {inf, inf}};
  for (const auto& c : cases) EXPECT_EQ(WholeNotBelow(c.t), c.expected) << c.t;
  EXPECT_TRUE(std::isnan(WholeNotBelow(std::nan(""))));
}

TEST(Calculation, InductanceTextSwitchesToMillihenry) {
  const struct {
    double uH;
    const char* value;
    const char* unit;
  } cases[] = {{999.9996, "1000.000", "мкГн"}, {1000, "1.000", "мГн"}, {1500, "1.500", "мГн"}, {2.0575, "2.058", "мкГн"}};
  for (const auto& c : cases) {
    std::string value, unit;
    WriteInductance(c.uH, value, unit);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(Cp1251ToUtf8(unit), c.unit);
  }
}

TEST(Calculation, LossModelOnTheSheet) {
  DesignSheet s;
  s.m_strFreq = "100,0";
  s.m_strMaterial = "N87";
  s.m_nLossMode = 0;
  CalcFerriteLoss(s);
  EXPECT_NEAR(s.m_dB, 0.1596, 5e-5);
  EXPECT_EQ(s.m_strFreq, "100.0");
  EXPECT_EQ(s.m_strCoreLoss, "");  // limit mode writes no loss

  s.m_nLossMode = 1;
  s.m_dB = 0.15;
  s.m_dVe = 10;
  CalcFerriteLoss(s);
  EXPECT_EQ(s.m_strCoreLoss, "2.572");
  EXPECT_EQ(s.m_dB, 0.15);

  // Two names: both run, the last one's results stand.
  s.m_strMaterial = "N87 PC40";
  s.m_dB = 0.2;
  CalcFerriteLoss(s);
  EXPECT_EQ(s.m_strCoreLoss, "4.074");

  // No known name: only the target density and the frequency text change.
  s.m_strMaterial.clear();
  s.m_dPv = 5;
  CalcFerriteLoss(s);
  EXPECT_EQ(s.m_dPv, 300);
  EXPECT_EQ(s.m_strCoreLoss, "4.074");
}

}  // namespace
}  // namespace quandel
