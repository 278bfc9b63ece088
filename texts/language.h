// The languages the program's own texts are written in. Every text a model's kind or a front end's key
// names is looked up in the table of the chosen language; Russian is the described program's.
#pragma once

namespace quandel::texts {

enum class Language { kRussian };

}  // namespace quandel::texts
