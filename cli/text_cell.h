// Columns of the front end's text tables.
#pragma once

#include <cstddef>
#include <string>

namespace quandel {

// `text` padded with spaces to `width` columns (UTF-8: continuation bytes take no column).
inline std::string Cell(const std::string& text, std::size_t width, bool alignLeft) {
  std::size_t columns = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  const std::string padding(columns < width ? width - columns : 0, ' ');
  return alignLeft ? text + padding : padding + text;
}

}  // namespace quandel
