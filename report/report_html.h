// The design report ("winding card") as one HTML document: UTF-8, Russian, laid out for one A4 page when
// printed. It holds the header (the design's name, date, program version), the operating conditions,
// the core with its gap and target AL, the winding, the results at both ends of the supply range, the
// supply range point by point with a plot of its ripple and peak flux (report/scan_section.h), the worst case
// with its binding corner, the current waveform and the core picture (inline SVG), and the
// warnings the calculation raised.
//
// Every figure the main window shows is printed from the window's own text, so the digits are the same;
// the analysis's figures are formatted by analysis/texts.h. A figure that is not known prints as "—".
// The HTML uses only what both a browser and Qt's rich-text engine understand (tables, a style sheet of
// simple selectors); the SVG pictures are the only elements a converter has to replace.
#pragma once

#include <string>
#include <string_view>

#include "report/report_input.h"

namespace quandel::report {

std::string ReportHtml(const ReportInput& input);

// `svg` (one SVG element) with the width and height of its root element replaced, for a smaller copy of a
// picture; the viewBox keeps the drawing whole. `svg` unchanged when its root tag cannot be found.
std::string ResizedSvg(std::string_view svg, double widthPx, double heightPx);

}  // namespace quandel::report
