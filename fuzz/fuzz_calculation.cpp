// Arbitrary texts in every input field and the core data, every topology, switch model and material:
// the calculation must end in one of its three ways, and every result field must hold nothing, the dash
// of a value that is not a number, or a number text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "res/resource_ids.h"
#include "platform/file_store.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "ui/dialog/quandel_dlg.h"

namespace {

const int kInputs[] = {quandel::IDC_VIN_MIN, quandel::IDC_VIN_MAX, quandel::IDC_VOUT, quandel::IDC_IOUT,
                       quandel::IDC_RIPPLE,  quandel::IDC_FREQ,    quandel::IDC_RDS,  quandel::IDC_USAT,
                       quandel::IDC_VDIODE,  quandel::IDC_J,       quandel::IDC_WIRE_D, quandel::IDC_GAP,
                       quandel::IDC_AE,      quandel::IDC_AN,      quandel::IDC_LE,   quandel::IDC_VE,
                       quandel::IDC_MU};

bool IsNumberText(const std::string& text) {
  if (text.empty() || text == "\x97") return true;
  size_t i = text[0] == '-' ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  quandel::MemoryControls controls(quandel::MainDialogTemplate());
  quandel::ScriptedPrompts prompts;
  quandel::CQuandelDlg dialog(controls, prompts, quandel::DefaultFileStore(), std::string());
  dialog.InitControls();
  static const char* const kMaterials[] = {"N27", "N87", "PC40", "\xD0\xEE\xF1\xF1\xE8\xFF", "", "N87 PC40"};
  dialog.m_strMaterial = kMaterials[data[0] % 6];
  controls.SetChecked(quandel::IDC_STEP_UP, data[1] & 1);
  controls.SetChecked(quandel::IDC_STEP_DOWN, (data[1] & 2) != 0);
  controls.SetChecked(quandel::IDC_MODEL_USAT, (data[2] & 1) != 0);
  controls.SetChecked(quandel::IDC_MODEL_RDS, (data[2] & 2) != 0);
  // The rest is split at zero bytes into the field texts, in order.
  size_t field = 0, start = 3;
  for (size_t i = 3; i <= size && field < sizeof kInputs / sizeof kInputs[0]; ++i) {
    if (i == size || data[i] == 0) {
      controls.SetText(kInputs[field++], std::string(reinterpret_cast<const char*>(data + start), i - start));
      start = i + 1;
    }
  }
  dialog.OnCalculate();
  for (const std::string* result : {&dialog.m_strDutyLo, &dialog.m_strDutyHi, &dialog.m_strIinLo,
                                    &dialog.m_strIpkHi, &dialog.m_strL, &dialog.m_strTurns, &dialog.m_strBpk,
                                    &dialog.m_strStrands, &dialog.m_strJmax, &dialog.m_strIcapRms,
                                    &dialog.m_strGapRequired, &dialog.m_strCoreLoss, &dialog.m_strMuEff})
    if (!IsNumberText(*result)) std::abort();
  return 0;
}
