#include "calc/design_sheet.h"

namespace quandel {

const std::vector<TextFieldInfo>& TextFields() {
  static const std::vector<TextFieldInfo> kFields = {
      {"core_name", &DesignSheet::m_strCoreName},
      {"last_core", &DesignSheet::m_strLastCore},
      {"material", &DesignSheet::m_strMaterial},
      {"dim_a", &DesignSheet::m_strDimA},
      {"dim_b", &DesignSheet::m_strDimB},
      {"dim_c", &DesignSheet::m_strDimC},
      {"dim_d", &DesignSheet::m_strDimD},
      {"dim_h", &DesignSheet::m_strDimH},
      {"dim_low_h", &DesignSheet::m_strDimLowH},
      {"dim_i", &DesignSheet::m_strDimI},
      {"ae", &DesignSheet::m_strAe},
      {"an", &DesignSheet::m_strAn},
      {"le", &DesignSheet::m_strLe},
      {"ve", &DesignSheet::m_strVe},
      {"mu", &DesignSheet::m_strMu},
      {"mu_eff", &DesignSheet::m_strMuEff},
      {"usat", &DesignSheet::m_strUsat},
      {"b_limit", &DesignSheet::m_strBLimit},
      {"bpk", &DesignSheet::m_strBpk},
      {"freq", &DesignSheet::m_strFreq},
      {"fill", &DesignSheet::m_strFill},
      {"duty_lo", &DesignSheet::m_strDutyLo},
      {"duty_hi", &DesignSheet::m_strDutyHi},
      {"vin_min", &DesignSheet::m_strVinMin},
      {"vin_max", &DesignSheet::m_strVinMax},
      {"vout", &DesignSheet::m_strVout},
      {"iout", &DesignSheet::m_strIout},
      {"lmin", &DesignSheet::m_strLmin},
      {"al", &DesignSheet::m_strAL},
      {"l", &DesignSheet::m_strL},
      {"lmin_unit", &DesignSheet::m_strLminUnit},
      {"l_unit", &DesignSheet::m_strLUnit},
      {"turns", &DesignSheet::m_strTurns},
      {"strands", &DesignSheet::m_strStrands},
      {"j", &DesignSheet::m_strJ},
      {"jmax", &DesignSheet::m_strJmax},
      {"wire_d", &DesignSheet::m_strWireD},
      {"ripple", &DesignSheet::m_strRipple},
      {"ripple_lo", &DesignSheet::m_strRippleLo},
      {"ripple_hi", &DesignSheet::m_strRippleHi},
      {"iin_lo", &DesignSheet::m_strIinLo},
      {"iin_hi", &DesignSheet::m_strIinHi},
      {"ipk_lo", &DesignSheet::m_strIpkLo},
      {"ipk_hi", &DesignSheet::m_strIpkHi},
      {"vdiode", &DesignSheet::m_strVdiode},
      {"rds", &DesignSheet::m_strRds},
      {"skin", &DesignSheet::m_strSkin},
      {"icap_rms", &DesignSheet::m_strIcapRms},
      {"gap_required", &DesignSheet::m_strGapRequired},
      {"gap", &DesignSheet::m_strGap},
      {"core_loss", &DesignSheet::m_strCoreLoss},
  };
  return kFields;
}

const std::vector<IntFieldInfo>& IntFields() {
  static const std::vector<IntFieldInfo> kFields = {
      {"shape", &DesignSheet::m_nShape},
      {"topology", &DesignSheet::m_nTopology},
      {"switch_model", &DesignSheet::m_nSwitchModel},
  };
  return kFields;
}

}  // namespace quandel
