#include "ui/dialog/bindings.h"

#include "res/resource_ids.h"

namespace quandel {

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


int ControlShowing(std::string DesignSheet::*field) {
  for (const TextBinding& binding : TextBindings())
    if (binding.field == field) return binding.id;
  return 0;
}

const std::vector<int>& RadioGroupOf(int DesignSheet::*field) {
  static const std::vector<int> kNone;
  for (const RadioBinding& binding : RadioBindings())
    if (binding.field == field) return binding.buttons;
  return kNone;
}

}  // namespace quandel
