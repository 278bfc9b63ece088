// The supply range scanned (analysis/supply_scan.h), drawn as an SVG picture: the current ripple in per cent
// of the mean current (left axis) and the peak flux density over Ae in T (right axis) against the supply
// voltage, each point marked, the span where the choke current is discontinuous shaded. The report embeds it
// and the analysis window shows the same picture. Texts through texts/report_texts.h; UTF-8.
#pragma once

#include <string>

#include "analysis/analysis.h"

namespace quandel::report {

// The picture's size in CSS pixels.
inline constexpr double kScanPlotWidthPx = 330;
inline constexpr double kScanPlotHeightPx = 170;

// The SVG element (no XML declaration); empty when no point of the scan has a finite supply voltage with a
// finite ripple or peak flux to draw.
std::string SupplyScanPlotSvg(const analysis::SupplyScan& scan);

}  // namespace quandel::report
