#include "ui/analysis_view/verdict_line.h"

#include <algorithm>

#include "texts/analysis_texts.h"

namespace quandel {

VerdictLine VerdictLineOf(const analysis::Verdict& verdict, texts::Language language) {
  VerdictLine line;
  line.status = verdict.status;
  const analysis::Finding* first = nullptr;
  for (const analysis::Finding& f : verdict.findings) {
    if (f.status == analysis::VerdictStatus::kPass) continue;
    if (!first) first = &f;
    if (f.status == analysis::VerdictStatus::kFail &&
        std::find(line.failingChecks.begin(), line.failingChecks.end(), f.check) == line.failingChecks.end())
      line.failingChecks.push_back(f.check);
  }
  if (first)
    line.text = std::string(texts::VerdictWord(verdict.status, language)) + ": " + texts::FindingText(*first, language);
  else
    line.text = texts::VerdictText(verdict, language);
  return line;
}

}  // namespace quandel
