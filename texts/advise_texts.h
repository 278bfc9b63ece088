// The adviser in words: why a core is rejected. UTF-8.
#pragma once

#include <string>

#include "advise/reject_rules.h"
#include "texts/language.h"

namespace quandel::texts {

// "зазор 0.012 мм меньше 0.05 мм: сердечник велик для этого дросселя".
std::string RejectText(const advise::Reject& reject, Language language = CurrentLanguage());

}  // namespace quandel::texts
