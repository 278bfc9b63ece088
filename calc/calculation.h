// The design calculation behind "Рассчитать!": from the inputs of the design sheet to every result
// text. Units throughout: V, A, kHz, us, uH (shown as mH from 1000 uH on), mm, mm2, T, A/mm2.
//
// The steps follow the usual hand method for a gapped-ferrite storage choke:
//  - duty cycles from the volt-second balance of the ideal boost or buck stage, with the switch drop
//    (fixed, or input current times Rds(on)) and the diode drop, iterated to a fixed point;
//  - minimum inductance from the permitted peak-to-peak ripple;
//  - the flux limit from the ferrite loss model (the amplitude at which the core loses 300 mW/cm3);
//  - inductance factor of the gapped core from the magnetic path with the gap's fringing correction
//    F = 1 + (x / sqrt(Ae)) ln(2 h / x), the window taken as sqrt(3 An) high;
//  - turns and the gap the design would need, the latter refined over ten passes since the fringing
//    factor depends on the gap it corrects;
//  - the winding with the skin depth of copper, 2.0871 mm / sqrt(f in kHz) at about 100 degC.
#pragma once

#include <string>

#include "calc/design_sheet.h"

namespace quandel {

// What the calculation needs from its window.
class CalculationEvents {
 public:
  virtual ~CalculationEvents() = default;
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;  // cp1251, OK only
  virtual void Refresh() = 0;                                 // copy the fields into the controls
  virtual void SetPermeabilityTip(const std::string& text) = 0;  // tooltip over the inductance factor
};

enum class CalculationEnd {
  kFrequencyCapped,  // stopped by the material step; the window was refreshed
  kVoltageError,     // stopped by an impossible output voltage; the window was not refreshed
  kCompleted,        // all results written and shown (warnings may have been shown)
};

// Runs the whole calculation on the fields (the caller has copied the controls into them first).
CalculationEnd RunCalculation(DesignSheet& sheet, CalculationEvents& events);

// The ferrite loss model on the sheet: limit mode (m_nLossMode 0) leaves the permitted flux amplitude in
// m_dB; loss mode writes m_dPv, m_dLoss and m_strCoreLoss from m_dB and m_dVe. The frequency is read from
// m_strFreq (its commas become points).
void CalcFerriteLoss(DesignSheet& sheet);

// "%.3f" of an inductance in uH into a value field and "мкГн", or of L / 1000 and "мГн" from 1000 uH on.
void WriteInductance(double inductanceUH, std::string& value, std::string& unit);

// The smallest whole number not below t, in double arithmetic (no integer cast of huge or non-finite
// values): t itself when whole, else its whole part plus one.
double WholeNotBelow(double t);

// Message texts and captions (cp1251).
const std::string& CaptionWarning();      // "Внимание!"
const std::string& CaptionError();        // "Внимание! Ошибка!"
const std::string& MessageVoutTooLow();
const std::string& MessageVoutTooHigh();
const std::string& MessageFluxTooHigh();
const std::string& MessageFillTooHigh();
const std::string& PermeabilityTipPrefix();  // "Эффективная магнитная проницаемость " (with its blank)

}  // namespace quandel
