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
// calculation. The handlers' own calculations on the way (a shape's first core, the chosen core at the
// previous gap) are held back (CQuandelDlg::HoldCalculations): a take calculates once, on the core, gap and
// material it sets, and shows no message of a design the user did not choose. A take that cannot be
// finished puts the window back as it was, again with one calculation.
//
// One step of undo ("Отменить выбор сердечника") puts back the core, gap and material the window had before
// the take, and removes again a standard core the take added to the catalogue, if its entry is still as
// the take wrote it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "advise/advised_core.h"
#include "catalogue/catalogue_text.h"
#include "platform/file_store.h"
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

// The window's core, gap and material before a take: what undo puts back. Texts in code page 1251, as
// the controls show them.
struct CoreBeforeTake {
  enum class Mode { kList, kByData, kByDimensions };
  Mode mode = Mode::kList;
  int shape = 0;
  std::string listText;  // the core list's text: the selected core, or the name typed in an addition mode
  std::string material;  // the material list's selected item, "" for none
  std::string gap;
  std::array<std::string, 5> data;         // Ae, An, le, Ve, mu
  std::array<std::string, 7> dimensions;   // A, B, C, D, H, h, I
  std::string lastCore;  // the name a later load selects (CQuandelDlg::m_strLastCore)
  // The standard core the take added to the catalogue and the values it wrote; no name when it added none.
  std::string addedName;
  CoreEntryValues addedValues;
};

// The window's state now, as undo would put it back.
CoreBeforeTake CaptureCoreBeforeTake(const CQuandelDlg& dialog, const Controls& controls);

// Takes `core` into the window at `gapText` (code page 1251, e.g. "0.652"). A standard core asks `prompts`
// (OK/Cancel) before it is added. When the window changed (kTaken, kTakenByData) and `before` is given,
// it receives what undo puts back.
TakeOutcome TakeIntoMainWindow(CQuandelDlg& dialog, Controls& controls, Prompts& prompts,
                               const advise::AdvisedCore& core, const std::string& gapText,
                               std::optional<CoreBeforeTake>* before = nullptr);

// How an undo ended with the catalogue.
enum class UndoCatalogue {
  kUntouched,     // the take had added nothing
  kRemoved,       // the core the take added is removed again
  kEntryChanged,  // its entry was changed or removed meanwhile: left as it is
  kFailed,        // the catalogue could not be changed (why: `reason`)
};
struct UndoOutcome {
  UndoCatalogue catalogue = UndoCatalogue::kUntouched;
  std::string coreName;  // the core the take added, code page 1251
  std::string reason;    // code page 1251
};

// Puts back the core, gap and material of `before` and calculates once; first removes the standard core
// the take added (under the catalogue's lock, through `files`) if its entry still holds what was written.
UndoOutcome UndoTake(CQuandelDlg& dialog, Controls& controls, FileStore& files, const CoreBeforeTake& before);

// What to tell the user after an undo, UTF-8; "" when there is nothing to say.
std::string UndoOutcomeText(const UndoOutcome& outcome);

// The one step of undo of taking cores: the adviser's window takes through it, the main window's
// "Отменить выбор сердечника" undoes through it. A newer take replaces the step; undoing uses it up.
class CoreTakes {
 public:
  CoreTakes(CQuandelDlg& dialog, Controls& controls, FileStore& files)
      : dialog_(dialog), controls_(controls), files_(files) {}

  TakeOutcome Take(Prompts& prompts, const advise::AdvisedCore& core, const std::string& gapText);
  bool CanUndo() const { return before_.has_value(); }
  // Undoes the last take; nothing (kUntouched, no calculation) when there is none to undo.
  UndoOutcome Undo();
  // The state undo would put back, if any.
  const std::optional<CoreBeforeTake>& before() const { return before_; }
  // Called whenever CanUndo() may have changed, in the order they were added.
  void AddChangeListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  CQuandelDlg& dialog_;
  Controls& controls_;
  FileStore& files_;
  std::optional<CoreBeforeTake> before_;
  std::vector<std::function<void()>> listeners_;

  void Changed() const {
    for (const auto& listener : listeners_) listener();
  }
};

}  // namespace quandel
