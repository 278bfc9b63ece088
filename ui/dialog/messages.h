// The texts the window shows for what a calculation reports, and the captions of its message boxes
// (code page 1251).
#pragma once

#include <string>

#include "calc/design_results.h"
#include "catalogue/catalogue_text.h"

namespace quandel {

const std::string& CaptionWarning();  // "Внимание!"
const std::string& CaptionError();    // "Внимание! Ошибка!"
const std::string& MessageVoutTooLow();
const std::string& MessageVoutTooHigh();
const std::string& MessageFluxTooHigh();
const std::string& MessageFillTooHigh();
const std::string& PermeabilityTipPrefix();  // "Эффективная магнитная проницаемость " (with its blank)

// The message box of a notice: its text and caption.
const std::string& NoticeText(const Notice& notice);
const std::string& NoticeCaption(const Notice& notice);

// Why a core name cannot head a catalogue entry ("в названии есть перевод строки"); "" for kNone.
std::string CoreNameFaultText(CoreNameFault fault);

}  // namespace quandel
