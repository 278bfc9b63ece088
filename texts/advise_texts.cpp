#include "texts/advise_texts.h"

#include "texts/pattern.h"
#include "texts/tables.h"

namespace quandel::texts {

std::string RejectText(const advise::Reject& reject, Language language) {
  std::string text = StatementText(Lookup(TableOf(language).rejects, reject.what.kind), reject.what, language);
  if (reject.widenedGapMm) text += Fill(Text(Phrase::kRejectWideningFailed, language), {*reject.widenedGapMm});
  return text;
}

}  // namespace quandel::texts
