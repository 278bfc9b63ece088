// Text for the report's HTML: escaping of anything that came from the user (core names, typed numbers)
// and the dash that stands for a value that is not known. UTF-8 in, UTF-8 out.
#pragma once

#include <string>
#include <string_view>

namespace quandel::report {

// The dash the report prints for a value that is not known.
inline constexpr char kUnknownText[] = "\u2014";

// `text` with &, <, >, " and ' written as character references, so that it stays text wherever it is put
// (element content or a quoted attribute). Control characters other than tab and line feed become U+FFFD:
// they have no place in an HTML document. Ill-formed UTF-8 passes through byte for byte (the report's texts
// come from code page 1251 and are always well formed).
std::string EscapeHtml(std::string_view text);

// EscapeHtml with every line feed turned into <br>: a message box's text as one paragraph.
std::string EscapeHtmlLines(std::string_view text);

// A field of the design sheet (code page 1251) as the report prints it: UTF-8, escaped, the dash when empty.
std::string FieldHtml(const std::string& cp1251Text);

}  // namespace quandel::report
