// The adviser in words: why a core is rejected. UTF-8.
#pragma once

#include <string>

#include "advise/objective.h"
#include "advise/reject_rules.h"
#include "texts/language.h"

namespace quandel::texts {

// "зазор 0.012 мм меньше 0.05 мм: сердечник велик для этого дросселя".
std::string RejectText(const advise::Reject& reject, Language language = CurrentLanguage());

// The rule in a word or two, as the counts of the rejected name it: "зазор мал", "gap too small".
const char* RejectRuleName(advise::RejectRule rule, Language language = CurrentLanguage());

// The objective as the adviser window's choice and the ranking's line name it: "наименьшие потери".
const char* ObjectiveName(advise::Objective objective, Language language = CurrentLanguage());

}  // namespace quandel::texts
