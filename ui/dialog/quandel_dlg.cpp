#include "ui/dialog/quandel_dlg.h"

#include <utility>
#include <vector>

#include "calc/materials.h"
#include "platform/cp1251.h"
#include "platform/data_exchange.h"
#include "res/resource_ids.h"
#include "ui/dialog/bindings.h"
#include "ui/dialog/messages.h"
#include "ui/dialog/tooltips.h"

namespace quandel {

CQuandelDlg::CQuandelDlg(Controls& controls, Prompts& prompts, FileStore& files, std::string workFolder)
    : controls_(controls), prompts_(prompts), files_(files), workFolder_(std::move(workFolder)) {}

bool CQuandelDlg::UpdateData(bool saveAndValidate) {
  const Exchange direction = saveAndValidate ? Exchange::kControlsToFields : Exchange::kFieldsToControls;
  for (const RadioBinding& radio : RadioBindings())
    ExchangeRadio(controls_, direction, radio.buttons, this->*radio.field);
  for (const TextBinding& text : TextBindings()) ExchangeText(controls_, direction, text.id, this->*text.field);
  return true;
}

void CQuandelDlg::InitControls() {
  UpdateData(false);
  for (const Material material : ListedMaterials()) controls_.AddString(IDC_MATERIAL, MaterialName(material));
  static const std::vector<std::pair<int, std::string>> kTips = [] {
    std::vector<std::pair<int, std::string>> tips;
    for (const ToolTipEntry& tool : MainToolTips()) tips.emplace_back(tool.toolId, Cp1251(tool.text));
    return tips;
  }();
  for (const auto& [toolId, text] : kTips) controls_.SetToolText(toolId, text);
}

void CQuandelDlg::OnInitDialog() {
  InitControls();
  ReadSettings();
  ApplySwitchModelEnableRule();
  UpdateData(false);
  LoadCoreBase();
  FillCoreList();
  SelectLastCore();  // the remembered core, or the list position; it runs the first calculation
  DisableDimensionFields();
  DisableDataFields();
  controls_.SetFocusTo(IDOK);
}

void CQuandelDlg::ApplySwitchModelEnableRule() {
  const bool byRds = m_nSwitchModel == kByChannelResistance;
  controls_.Enable(IDC_USAT, !byRds);
  controls_.Enable(IDC_RDS, byRds);
}

void CQuandelDlg::OnCalculate() {
  if (calculationsHeld_) return;
  ++calculationCount_;
  UpdateData(true);
  const CalculationOutcome outcome = RunCalculation(*this, &lastInputs_);
  lastEnd_ = outcome.end;
  lastOutcome_ = outcome;
  // The tooltip follows the first design pass; the messages come before the window shows the results, and
  // a run stopped by the output voltage shows none of them.
  if (outcome.results.firstPassDone) {
    tipText_.assign(PermeabilityTipPrefix());
    tipText_ += m_strMuEff;
    controls_.SetToolText(IDC_AL, tipText_);
  }
  for (const Notice& notice : outcome.notices) {
    ++calculationMessages_;
    prompts_.ShowMessage(NoticeText(notice), NoticeCaption(notice), MessageButtons::Ok);
  }
  if (outcome.end != CalculationEnd::kVoltageError) UpdateData(false);
  if (calculated_) calculated_(outcome);
  for (const auto& listener : moreListeners_) listener(outcome);
}

void CQuandelDlg::OnExit() {
  UpdateData(true);
  WriteSettings();  // a failed write is reported; the window closes all the same
  controls_.EndDialog(IDCANCEL);
}

void CQuandelDlg::OnAbout() { prompts_.ShowAbout(); }

void CQuandelDlg::OnSwitchModelUsat() {
  controls_.Enable(IDC_USAT, true);
  controls_.Enable(IDC_RDS, false);
}

void CQuandelDlg::OnSwitchModelRds() {
  controls_.Enable(IDC_USAT, false);
  controls_.Enable(IDC_RDS, true);
}

void CQuandelDlg::ShowWarning(const std::string& text) {
  prompts_.ShowMessage(text, CaptionWarning(), MessageButtons::Ok);
}

void CQuandelDlg::EndFileAction(FileActionEnd end, std::string problem) {
  lastFileEnd_ = end;
  lastFileProblem_ = std::move(problem);
}

std::string CQuandelDlg::CataloguePath() const { return JoinPath(workFolder_, kCatalogueFileName); }
std::string CQuandelDlg::SettingsPath() const { return JoinPath(workFolder_, kSettingsFileName); }

}  // namespace quandel
