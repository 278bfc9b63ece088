// The design calculation behind "Рассчитать!": from the inputs of the design sheet to every result
// text. Units throughout: V, A, kHz, us, uH (shown as mH from 1000 uH on), mm, mm2, T, A/mm2.
//
// The steps follow the usual hand method for a gapped-ferrite storage choke:
//  - duty cycles from the volt-second balance of the ideal boost or buck stage, with the switch drop
//    (fixed, or input current times Rds(on)) and the diode drop, iterated to a fixed point
//    (calc/operating_point.h);
//  - minimum inductance from the permitted peak-to-peak ripple;
//  - the flux limit from the ferrite loss model (the amplitude at which the core loses 300 mW/cm3);
//  - inductance factor of the gapped core from the magnetic path with the gap's fringing correction
//    F = 1 + (x / sqrt(Ae)) ln(2 h / x), the window taken as sqrt(3 An) high (calc/inductor_design.h);
//  - turns and the gap the design would need, the latter refined over ten passes since the fringing
//    factor depends on the gap it corrects;
//  - the winding with the skin depth of copper, 2.0871 mm / sqrt(f in kHz) (copper at about 20 degC)
//    (calc/winding.h).
// The numbers are computed by CalculateDesign (calc/design_results.h); this layer reads the sheet's texts
// and writes the result texts. It shows nothing: the caller presents the outcome's notices.
#pragma once

#include <string>
#include <vector>

#include "calc/design_results.h"
#include "calc/design_sheet.h"

namespace quandel {

// Reads the inputs from the fields (every comma of an input becomes a point, in the field), calculates and
// writes the results the run reached into the fields and working numbers.
// `inputs`, when given, receives the numbers the run read.
CalculationOutcome RunCalculation(DesignSheet& sheet, DesignInputs* inputs = nullptr);

// The sheet's inputs as numbers, reading the fields as RunCalculation does (their commas become points).
DesignInputs ReadDesignInputs(DesignSheet& sheet);

// Which material rows the material text names (bit r for row r).
unsigned NamedMaterialRows(const std::string& materialText);

// The ferrite loss model on the sheet: limit mode (m_nLossMode 0) leaves the permitted flux amplitude in
// m_dB; loss mode writes m_dPv, m_dLoss and m_strCoreLoss from m_dB and m_dVe. The frequency is read from
// m_strFreq (its commas become points).
void CalcFerriteLoss(DesignSheet& sheet);

// "%.3f" of an inductance in uH into a value field and "мкГн", or of L / 1000 and "мГн" from 1000 uH on.
void WriteInductance(double inductanceUH, std::string& value, std::string& unit);

// How a result becomes its text: the field, the number and the decimals shown.
struct ResultTextRule {
  std::string DesignSheet::*field;
  double (*value)(const DesignResults&);
  int decimals;
};
// The texts of a completed run that are plain numbers (the inductances, the flux limit, the fill, the
// saturation voltage and the core loss carry units, prefixes or conditions of their own).
const std::vector<ResultTextRule>& CompletedResultTexts();
// Written by the first design pass, and by the last pass reached.
const std::vector<ResultTextRule>& FirstPassResultTexts();
const std::vector<ResultTextRule>& PassResultTexts();

}  // namespace quandel
