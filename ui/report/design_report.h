// The design report of the main dialog's last calculation: gathers what report/ prints (the sheet, the
// calculation as numbers, its analysis, the window's message texts and the design's name) and notes whether
// the window has been edited since.
#pragma once

#include <ctime>
#include <string>

#include "analysis/analysis.h"
#include "platform/controls.h"
#include "report/report_input.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {

// true when a control of the window shows something other than the field it is bound to, or the material
// named differs from the one calculated: the inputs were changed after the last calculation (or a stopped
// run left the window as it was).
bool WindowDiffersFromSheet(const Controls& controls, const CQuandelDlg& dialog);

report::ReportInput DesignReportInput(const CQuandelDlg& dialog, const Controls& controls,
                                      const analysis::AnalysisOptions& options, std::time_t when);

// The HTML of the report (UTF-8).
std::string DesignReportHtml(const CQuandelDlg& dialog, const Controls& controls,
                             const analysis::AnalysisOptions& options, std::time_t when);

// true when `path` names an HTML file (ends in ".html", letter case ignored); every other name gets a PDF.
bool IsHtmlReportPath(const std::string& path);

}  // namespace quandel
