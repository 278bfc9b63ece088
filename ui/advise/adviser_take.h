// Taking a core the adviser ranked into the main window, through the window's own handlers, as the user
// would do it by hand:
//   - a catalogue core: its shape's button is clicked, the core is selected in the list, its gap is typed
//     into the gap field and "Рассчитать!" is pressed;
//   - a core whose name no list of the window shows (EFD, EC, ...: the E list skips them, "Другая" skips
//     every name on E): "Другая" is clicked, its data are typed in the add-by-data mode and "Рассчитать!"
//     is pressed; the catalogue is not changed (an entry under that name would show in no list);
//   - a standard core: after the user's confirmation it is added to the catalogue by its data ("Добавление
//     в базу (ввод данных)": shape, name, Ae, An, le, Ve, mu, material, "Добавить в базу"), which selects
//     it, and then its gap is typed and calculated.
// The main window then shows the design the adviser calculated: the same inputs through the same
// calculation.
#pragma once

#include <string>

#include "advise/advised_core.h"
#include "platform/controls.h"
#include "platform/prompts.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {

enum class TakeOutcome {
  kTaken,
  kTakenByData,    // no list of the main window shows the name (EFD, EC, ... names): its data are typed in
                   // the add-by-data mode and calculated, the catalogue is left as it is
  kNotFound,       // the core is no longer in its list (the catalogue changed)
  kNameInUse,      // the catalogue already holds the name's bytes: the new entry's data would not be read
  kDeclined,       // the user did not confirm the addition
  kAdditionFailed, // the addition did not happen (the window said why)
};

// Texts for the user, UTF-8: why a core could not be taken, or how it was; "" for kTaken and kDeclined.
std::string TakeOutcomeText(TakeOutcome outcome, const advise::AdvisedCore& core);

// The question before a standard core is added, UTF-8: its name and data, and that its mu is the material's
// initial permeability.
std::string AdditionQuestion(const advise::AdvisedCore& core);

// Takes `core` into the window at `gapText` (code page 1251, e.g. "0.652"). A standard core asks `prompts`
// (OK/Cancel) before it is added.
TakeOutcome TakeIntoMainWindow(CQuandelDlg& dialog, Controls& controls, Prompts& prompts,
                               const advise::AdvisedCore& core, const std::string& gapText);

}  // namespace quandel
