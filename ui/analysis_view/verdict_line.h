// The main window's status line under its results: the verdict's word and its first reason (the first
// finding above pass), and the checks that fail, whose figures the window draws red where it shows them. The
// window's own texts and numbers stay as they are; the line and the colour come beside them.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "texts/language.h"

namespace quandel {

struct VerdictLine {
  analysis::VerdictStatus status = analysis::VerdictStatus::kUnknown;
  std::string text;  // UTF-8: "Не годится: индукция 0.588 Тл при Uвх 10.8 В выше допустимой по потерям 0.200 Тл"
  std::vector<analysis::LimitingCheck> failingChecks;  // each once, in the findings' order
};

VerdictLine VerdictLineOf(const analysis::Verdict& verdict, texts::Language language = texts::CurrentLanguage());

}  // namespace quandel
