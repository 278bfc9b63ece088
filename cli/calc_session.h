// One headless run of the main dialog: in-memory controls, scripted prompts that answer OK, and the
// dialog logic itself. The command-line front end is a thin shell around this.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "platform/memory_controls.h"
#include "platform/scripted_prompts.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel {

class CalcSession {
 public:
  // Without a work folder nothing is read from or written to disk by the start-up.
  explicit CalcSession(const std::string& workFolder = std::string());
  ~CalcSession();

  // The window's opening in the work folder (settings, catalogue, list, remembered core, first run),
  // or, without a work folder, only the controls' first fill.
  void Start();
  // Messages shown by Start(): all of them, and those of them that the first calculation (of the
  // remembered core) raised, which come last: [StartupCalculationMessagesBegin(), StartupMessages()).
  size_t StartupMessages() const { return startupMessages_; }
  size_t StartupCalculationMessagesBegin() const { return startupCalculationBegin_; }

  // Back to a fresh design sheet and fresh controls, as a new session would be (reuses the memory).
  void Reset();
  // Reset and Start together, for a session without a work folder: the state right after the first Start
  // is kept and copied back, which reuses every text's memory.
  void ResetStarted();

  // Puts `text` (UTF-8) into the named field as if typed into its control; numbers for the radio
  // groups; material and the other unbound fields directly. false with `error` set for an unknown name
  // or a value that does not fit.
  bool SetField(std::string_view name, std::string_view utf8Text, std::string& error);

  // The user's actions.
  void PressCalculate();
  bool PickCore(const std::string& utf8Prefix);   // false when no list item begins with it
  // Picks the core as PickCore does, for a design whose inputs follow and which is calculated after them:
  // the messages of the pick's own calculation, of a design about to change, are not kept.
  bool PickCoreForDesign(const std::string& utf8Prefix);
  void CheckAddMode(bool byDimensions);
  void TypeCoreName(const std::string& utf8Name);
  void PressAddCore();
  void PressRemoveCore();
  void RefillList();
  // Both tell how the file action ended (the reason of a failure is dialog().lastFileProblem()).
  FileActionEnd Load(const std::string& path);
  FileActionEnd Save(const std::string& path);

  std::vector<std::string> ListItems() const;   // UTF-8
  int ShapeOfRadios() const;                     // the shape radio checked, -1 for none
  std::string FieldText(const std::string& name) const;  // UTF-8; "" for unknown names
  std::string Tooltip() const;                   // UTF-8
  bool Refreshed() const;
  bool Stopped() const;                          // the last calculation was stopped by a message
  const std::vector<RecordedMessage>& Messages() const { return prompts_.messages; }

  CQuandelDlg& dialog() { return dialog_; }
  const CQuandelDlg& dialog() const { return dialog_; }
  MemoryControls& controls() { return controls_; }
  const MemoryControls& controls() const { return controls_; }

 private:
  MemoryControls controls_;
  ScriptedPrompts prompts_;
  CQuandelDlg dialog_;
  struct Started;
  std::unique_ptr<Started> started_;  // the state after the first Start, for ResetStarted
  size_t startupMessages_ = 0;
  size_t startupCalculationBegin_ = 0;
};

// Field names in the order the front end prints them: every text field but the catalogue text, then
// shape, topology, switch_model.
std::vector<std::string> FieldNames();

}  // namespace quandel
