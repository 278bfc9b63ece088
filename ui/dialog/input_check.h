// Whether an input's whole text reads as a number, and what to tell the user when it does not. The
// calculation itself is not changed by this: it goes on reading the leading number of each text (see
// calc/number_text.h), so "12abc" is still 12 and "abc" still 0. This only says where that happens.
// Texts are code page 1251 bytes.
#pragma once

#include <string>
#include <vector>

namespace quandel {

enum class NumberTextProblem {
  kNone,          // the whole text is one number (blanks around it allowed)
  kEmpty,         // nothing but blanks: the calculation reads 0
  kNoNumber,      // no number at the start: the calculation reads 0
  kTrailingText,  // a number, then something the calculation does not read
};

struct NumberTextCheck {
  NumberTextProblem problem = NumberTextProblem::kNone;
  std::string readPart;  // the number the calculation reads, as typed (without the blanks before it)
  std::string rest;      // what follows it and is not read (without blanks before or after it)
};

// Reads `text` as the calculation does: a decimal comma counts as the point; blanks, a sign, digits
// with at most one point and an exponent (e, E, d or D, a sign and digits) for a real number; blanks,
// a sign and digits for a whole number (`wholeNumber`, as the permeability is read).
NumberTextCheck CheckNumberText(const std::string& text, bool wholeNumber);

// What is wrong, in a sentence or two for a tooltip (cp1251); empty for kNone. Long texts are quoted
// shortened.
std::string NumberTextMessage(const NumberTextCheck& check);

// The window's number fields. An empty text is a problem only where the calculation always reads the
// field; the core's dimensions and data are filled in by the user only while adding a core, and an
// emptied field there just waits for its value.
struct NumberField {
  int id;
  bool wholeNumber;   // read as an integer (the permeability)
  bool emptyIsProblem;
};
const std::vector<NumberField>& NumberFields();

}  // namespace quandel
