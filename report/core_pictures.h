// The core pictures of the main window (res/pictures, our own drawings), compiled in as SVG text so that
// the report can embed them without a resource system.
#pragma once

#include <string_view>

namespace quandel::report {

// The SVG element of picture `pictureId` (129 ... 136) without its XML declaration and title; empty for
// any other id.
std::string_view CorePictureSvg(int pictureId);

}  // namespace quandel::report
