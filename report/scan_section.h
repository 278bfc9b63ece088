// The report's section on the supply range scanned (analysis/supply_scan.h): a compact table of the points
// (Vin, mode, ripple, peak current, peak flux over Ae, core loss), the supply range's ends in bold, beside a
// plot of the ripple and the peak flux against Vin (report/supply_scan_plot.h); under them the area the flux
// is over and the saturation's narrowest section, the core loss's model with its source, and the meaning of
// the marks. The figures are the ones `analysis.worst_case.supply_points` of the JSON gives; a figure not
// found prints as "—". UTF-8.
#pragma once

#include <string>

#include "report/report_input.h"

namespace quandel::report {

// The decimals the table prints each figure with.
inline constexpr int kScanVinDecimals = 2;
inline constexpr int kScanRippleDecimals = 1;
inline constexpr int kScanCurrentDecimals = 2;
inline constexpr int kScanFluxDecimals = 3;
inline constexpr int kScanLossDecimals = 3;

// Appends the section (its heading first) to `out`; nothing when the scan has no point.
void AppendSupplyScan(std::string& out, const ReportInput& input);

}  // namespace quandel::report
