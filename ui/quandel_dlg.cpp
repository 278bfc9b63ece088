#include "ui/quandel_dlg.h"

#include <utility>
#include <vector>

#include "platform/cp1251.h"
#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/memory_controls.h"
#include "ui/tooltips.h"

namespace quandel {

namespace {

struct TextBinding {
  int id;
  std::string DesignSheet::*field;
};

// The text bindings in exchange order.
const std::vector<TextBinding>& TextBindings() {
  static const std::vector<TextBinding> kBindings = {
      {IDC_DIM_A, &DesignSheet::m_strDimA},       {IDC_DIM_B, &DesignSheet::m_strDimB},
      {IDC_DIM_C, &DesignSheet::m_strDimC},       {IDC_DIM_D, &DesignSheet::m_strDimD},
      {IDC_DIM_H, &DesignSheet::m_strDimH},       {IDC_DIM_LOW_H, &DesignSheet::m_strDimLowH},
      {IDC_DIM_I, &DesignSheet::m_strDimI},       {IDC_AE, &DesignSheet::m_strAe},
      {IDC_AN, &DesignSheet::m_strAn},            {IDC_LE, &DesignSheet::m_strLe},
      {IDC_VE, &DesignSheet::m_strVe},            {IDC_MU, &DesignSheet::m_strMu},
      {IDC_USAT, &DesignSheet::m_strUsat},        {IDC_RDS, &DesignSheet::m_strRds},
      {IDC_FREQ, &DesignSheet::m_strFreq},        {IDC_VIN_MIN, &DesignSheet::m_strVinMin},
      {IDC_VIN_MAX, &DesignSheet::m_strVinMax},   {IDC_VOUT, &DesignSheet::m_strVout},
      {IDC_IOUT, &DesignSheet::m_strIout},        {IDC_RIPPLE, &DesignSheet::m_strRipple},
      {IDC_VDIODE, &DesignSheet::m_strVdiode},    {IDC_J, &DesignSheet::m_strJ},
      {IDC_WIRE_D, &DesignSheet::m_strWireD},     {IDC_GAP, &DesignSheet::m_strGap},
      {IDC_IIN_LO, &DesignSheet::m_strIinLo},     {IDC_IIN_HI, &DesignSheet::m_strIinHi},
      {IDC_IPK_LO, &DesignSheet::m_strIpkLo},     {IDC_IPK_HI, &DesignSheet::m_strIpkHi},
      {IDC_RIPPLE_LO, &DesignSheet::m_strRippleLo}, {IDC_RIPPLE_HI, &DesignSheet::m_strRippleHi},
      {IDC_LMIN, &DesignSheet::m_strLmin},        {IDC_AL, &DesignSheet::m_strAL},
      {IDC_L, &DesignSheet::m_strL},              {IDC_LMIN_UNIT, &DesignSheet::m_strLminUnit},
      {IDC_L_UNIT, &DesignSheet::m_strLUnit},     {IDC_TURNS, &DesignSheet::m_strTurns},
      {IDC_STRANDS, &DesignSheet::m_strStrands},  {IDC_JMAX, &DesignSheet::m_strJmax},
      {IDC_BPK, &DesignSheet::m_strBpk},          {IDC_BLIMIT, &DesignSheet::m_strBLimit},
      {IDC_GAP_REQUIRED, &DesignSheet::m_strGapRequired}, {IDC_DUTY_LO, &DesignSheet::m_strDutyLo},
      {IDC_DUTY_HI, &DesignSheet::m_strDutyHi},   {IDC_SKIN, &DesignSheet::m_strSkin},
      {IDC_FILL, &DesignSheet::m_strFill},        {IDC_ICAP_RMS, &DesignSheet::m_strIcapRms},
      {IDC_CORE_LOSS, &DesignSheet::m_strCoreLoss},
  };
  return kBindings;
}

struct RadioBinding {
  std::vector<int> buttons;
  int DesignSheet::*field;
};

const std::vector<RadioBinding>& RadioBindings() {
  static const std::vector<RadioBinding> kBindings = [] {
    const std::vector<std::vector<int>> groups = RadioGroups(MainDialogTemplate());
    auto groupStartingAt = [&groups](int first) {
      for (const std::vector<int>& group : groups)
        if (!group.empty() && group.front() == first) return group;
      return std::vector<int>{first};
    };
    return std::vector<RadioBinding>{
        {groupStartingAt(IDC_SHAPE_E), &DesignSheet::m_nShape},
        {groupStartingAt(IDC_STEP_UP), &DesignSheet::m_nTopology},
        {groupStartingAt(IDC_MODEL_USAT), &DesignSheet::m_nSwitchModel},
    };
  }();
  return kBindings;
}

}  // namespace

// The calculation's view of the window.
class CQuandelDlg::Events final : public CalculationEvents {
 public:
  explicit Events(CQuandelDlg& dialog) : dialog_(dialog) {}
  void ShowMessage(const std::string& text, const std::string& caption) override {
    dialog_.prompts_.ShowMessage(text, caption, MessageButtons::Ok);
  }
  void Refresh() override { dialog_.UpdateData(false); }
  void SetPermeabilityTip(const std::string& text) override { dialog_.controls_.SetToolText(IDC_AL, text); }

 private:
  CQuandelDlg& dialog_;
};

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
  static const std::vector<std::string> kMaterials = {"N27", "N87", "PC40", Cp1251("Россия")};
  for (const std::string& material : kMaterials) controls_.AddString(IDC_MATERIAL, material);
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
  const int found = controls_.FindStringPrefix(IDC_CORE_LIST, -1, m_strLastCore);
  if (found >= 0) m_nCoreIndex = found;
  controls_.SetCurSel(IDC_CORE_LIST, m_nCoreIndex);
  OnSelchangeCoreList();
  UpdateData(false);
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
  UpdateData(true);
  Events events(*this);
  lastEnd_ = RunCalculation(*this, events);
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

std::string CQuandelDlg::CataloguePath() const { return JoinPath(workFolder_, kCatalogueFileName); }
std::string CQuandelDlg::SettingsPath() const { return JoinPath(workFolder_, kSettingsFileName); }

}  // namespace quandel
