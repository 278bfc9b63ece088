#include "texts/advise_texts.h"

#include "texts/front_texts.h"
#include "texts/pattern.h"
#include "texts/tables.h"

namespace quandel::texts {

std::string RejectText(const advise::Reject& reject, Language language) {
  std::string text = StatementText(Lookup(TableOf(language).rejects, reject.what.kind), reject.what, language);
  if (reject.widenedGapMm) text += Fill(Text(Phrase::kRejectWideningFailed, language), {*reject.widenedGapMm});
  return text;
}

const char* RejectRuleName(advise::RejectRule rule, Language language) {
  switch (rule) {
    case advise::RejectRule::kCoreData: return Text(FrontText::kRuleCoreData, language);
    case advise::RejectRule::kFrequencyRange: return Text(FrontText::kRuleFrequencyRange, language);
    case advise::RejectRule::kCalculationStopped: return Text(FrontText::kRuleCalculationStopped, language);
    case advise::RejectRule::kGapTooSmall: return Text(FrontText::kRuleGapTooSmall, language);
    case advise::RejectRule::kGapTooLarge: return Text(FrontText::kRuleGapTooLarge, language);
    case advise::RejectRule::kFill: return Text(FrontText::kRuleFill, language);
    case advise::RejectRule::kFluxLimit: return Text(FrontText::kRuleFluxLimit, language);
    case advise::RejectRule::kSaturation: return Text(FrontText::kRuleSaturation, language);
    case advise::RejectRule::kTemperature: return Text(FrontText::kRuleTemperature, language);
    case advise::RejectRule::kTemperatureUnknown: return Text(FrontText::kRuleTemperatureUnknown, language);
  }
  return "";
}

const char* ObjectiveName(advise::Objective objective, Language language) {
  switch (objective) {
    case advise::Objective::kSmallest: return Text(FrontText::kObjectiveSmallest, language);
    case advise::Objective::kLoss: return Text(FrontText::kObjectiveLoss, language);
    case advise::Objective::kTemperature: return Text(FrontText::kObjectiveTemperature, language);
    case advise::Objective::kScore: return Text(FrontText::kObjectiveScore, language);
  }
  return "";
}

}  // namespace quandel::texts
