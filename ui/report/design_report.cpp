#include "ui/report/design_report.h"

#include "analysis/from_design.h"
#include "calc/calculation.h"
#include "platform/cp1251.h"
#include "report/report_html.h"
#include "texts/window_words.h"
#include "ui/dialog/bindings.h"
#include "ui/dialog/messages.h"
#include "ui/analysis_view/standard_bobbin.h"

namespace quandel {

bool WindowDiffersFromSheet(const Controls& controls, const CQuandelDlg& dialog) {
  for (const TextBinding& binding : TextBindings())
    if (!controls.ShowsText(binding.id, dialog.*binding.field)) return true;
  for (const RadioBinding& radio : RadioBindings()) {
    const int value = dialog.*radio.field;
    for (size_t i = 0; i < radio.buttons.size(); ++i)
      if (controls.IsChecked(radio.buttons[i]) != (static_cast<int>(i) == value)) return true;
  }
  return NamedMaterialRows(dialog.m_strMaterial) != dialog.lastInputs().materialRows;
}

report::ReportInput DesignReportInput(const CQuandelDlg& dialog, const Controls& controls,
                                      const analysis::AnalysisOptions& options, std::time_t when) {
  report::ReportInput input;
  input.designName = texts::ShownDesignName(Cp1251ToUtf8(dialog.ProposedFileName()),
                                            Cp1251ToUtf8(dialog.m_strCoreName).size());
  input.dateText = report::DateText(when);
  input.sheet = dialog;
  input.sheet.m_strBaseCores.clear();  // the catalogue is not part of the design
  input.inputs = dialog.lastInputs();
  input.outcome = dialog.lastOutcome();
  // The same figures as the analysis window and quandel-calc: a standard shape's core on its standard bobbin.
  analysis::AnalysisInput design = analysis::AnalysisInputFromDesign(input.inputs, input.outcome);
  ApplyStandardBobbin(dialog.m_strCoreName, design);
  input.analysis = analysis::Analyze(design, options);
  for (const Notice& notice : input.outcome.notices) input.warnings.push_back(texts::ShownMessage(Cp1251ToUtf8(NoticeText(notice))));
  input.windowDiffers = WindowDiffersFromSheet(controls, dialog);
  return input;
}

std::string DesignReportHtml(const CQuandelDlg& dialog, const Controls& controls,
                             const analysis::AnalysisOptions& options, std::time_t when) {
  return report::ReportHtml(DesignReportInput(dialog, controls, options, when));
}

bool IsHtmlReportPath(const std::string& path) {
  auto endsWith = [&path](const char* suffix) {
    const std::string s(suffix);
    if (path.size() < s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = path[path.size() - s.size() + i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != s[i]) return false;
    }
    return true;
  };
  return endsWith(".html");
}

}  // namespace quandel
