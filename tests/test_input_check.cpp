// Whether an input's whole text reads as a number: the check follows the calculation's own reading
// (calc/number_text.h), so a text it calls a number reads fully and one it rejects does not.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/number_text.h"
#include "platform/cp1251.h"
#include "platform/dialog_template.h"
#include "res/resource_ids.h"
#include "ui/dialog/input_check.h"

namespace quandel {
namespace {

std::string W(const char* utf8) { return Cp1251(utf8); }

TEST(InputCheck, FindsWhereTheNumberEnds) {
  const struct {
    const char* text;
    bool whole;
    NumberTextProblem problem;
    const char* read;
    const char* rest;
  } cases[] = {
      {"19", false, NumberTextProblem::kNone, "19", ""},
      {"6,8", false, NumberTextProblem::kNone, "6,8", ""},  // the comma is the point
      {"  0.5  ", false, NumberTextProblem::kNone, "0.5", ""},
      {"-.5", false, NumberTextProblem::kNone, "-.5", ""},
      {"5.", false, NumberTextProblem::kNone, "5.", ""},
      {"1e3", false, NumberTextProblem::kNone, "1e3", ""},
      {"1D-3", false, NumberTextProblem::kNone, "1D-3", ""},  // d and D are exponent letters too
      {"", false, NumberTextProblem::kEmpty, "", ""},
      {" \t", false, NumberTextProblem::kEmpty, "", ""},
      {"abc", false, NumberTextProblem::kNoNumber, "", "abc"},
      {".", false, NumberTextProblem::kNoNumber, "", "."},
      {"+", false, NumberTextProblem::kNoNumber, "", "+"},
      {"inf", false, NumberTextProblem::kNoNumber, "", "inf"},  // the reader knows no inf, nan or hex
      {"12abc", false, NumberTextProblem::kTrailingText, "12", "abc"},
      {"0x1A", false, NumberTextProblem::kTrailingText, "0", "x1A"},
      {"1,2,3", false, NumberTextProblem::kTrailingText, "1,2", ",3"},
      {"1e+", false, NumberTextProblem::kTrailingText, "1", "e+"},  // a letter without digits ends it
      {"12 34", false, NumberTextProblem::kTrailingText, "12", "34"},
      {"2300", true, NumberTextProblem::kNone, "2300", ""},
      {"2300.5", true, NumberTextProblem::kTrailingText, "2300", ".5"},  // the permeability is whole
      {"1e3", true, NumberTextProblem::kTrailingText, "1", "e3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberTextCheck check = CheckNumberText(c.text, c.whole);
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(check.readPart, c.read);
    EXPECT_EQ(check.rest, c.rest);
    if (!c.whole && check.problem != NumberTextProblem::kEmpty) {
      // What the check says is read is exactly what the calculation reads of the whole text.
      std::string whole = c.text, part = check.readPart;
      EXPECT_EQ(ParseField(whole), ParseField(part));
    }
  }
}

TEST(InputCheck, SaysWhatTheCalculationMakesOfTheText) {
  const struct {
    const char* text;
    const char* message;  // UTF-8
  } cases[] = {
      {"19", ""},
      {"", "Поле пустое: расчёт возьмёт здесь 0."},
      {"abc", "«abc» не число: расчёт возьмёт здесь 0."},
      {"12abc", "Расчёт прочтёт здесь только «12»: остаток «abc» не входит в число."},
      // Long texts are quoted with their first 40 bytes.
      {"1234567890123456789012345678901234567890123abc",
       "Расчёт прочтёт здесь только «1234567890123456789012345678901234567890...»: остаток «abc» не входит в "
       "число."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberTextMessage(CheckNumberText(c.text, false)), W(c.message));
  }
  // Cyrillic text stays as typed (code page 1251).
  EXPECT_EQ(NumberTextMessage(CheckNumberText(W("пять"), false)), W("«пять» не число: расчёт возьмёт здесь 0."));
}

TEST(InputCheck, EveryEditBoxIsCheckedAndEmptyMattersWhereTheCalculationAlwaysReads) {
  std::set<int> edits, checked;
  for (const ControlTemplate& control : MainDialogTemplate().controls)
    if (control.kind == ControlKind::Edit) edits.insert(control.id);
  for (const NumberField& field : NumberFields()) {
    SCOPED_TRACE(field.id);
    checked.insert(field.id);
    // The core's dimensions and data are typed only while a core is added, into emptied boxes.
    const std::set<int> core = {IDC_AE,    IDC_AN,    IDC_LE,    IDC_VE,    IDC_MU,        IDC_DIM_A,
                                IDC_DIM_B, IDC_DIM_C, IDC_DIM_D, IDC_DIM_H, IDC_DIM_LOW_H, IDC_DIM_I};
    EXPECT_EQ(field.emptyIsProblem, core.count(field.id) == 0);
    EXPECT_EQ(field.wholeNumber, field.id == IDC_MU);  // read with ParseFieldInt
  }
  EXPECT_EQ(checked, edits);
}

}  // namespace
}  // namespace quandel
