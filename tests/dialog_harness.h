// A main dialog to drive as a user would, over some implementation of the controls. The behaviour tests
// are written once against this harness and run on the in-memory controls and on the real Qt widgets.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/controls.h"
#include "platform/scripted_prompts.h"
#include "res/resource_ids.h"
#include "tests/test_support.h"
#include "ui/dialog/event_table.h"
#include "ui/dialog/quandel_dlg.h"

namespace quandel::testing {

class DialogHarness {
 public:
  virtual ~DialogHarness() = default;

  virtual Controls& controls() = 0;
  virtual CQuandelDlg& dialog() = 0;

  // The user's side. Each acts on an enabled control only, as a person could, and lets the control
  // notify the dialog exactly as the window does.
  virtual void Type(int id, const std::string& text) = 0;   // replaces the text of an edit or combo edit field
  virtual void Click(int id) = 0;                           // push button, radio button or check box
  virtual void Pick(int id, int index) = 0;                 // an item of a combo box's list
  // The program is told to end by `signo` (SIGTERM, SIGHUP, SIGINT): the window closes as "Выход" does.
  // Without a window of its own the harness takes the same road as the window's signal handling.
  virtual void EndBySignal(int signo) {
    (void)signo;
    DispatchNotification(dialog(), IDCANCEL, Notification::kClicked);
  }

  ScriptedPrompts prompts;
  FailableFileStore files;
};

// Makes a harness whose dialog works in `workFolder` (not yet opened: call dialog().OnInitDialog()).
using HarnessFactory = std::function<std::unique_ptr<DialogHarness>(const std::string& workFolder)>;

std::unique_ptr<DialogHarness> MakeMemoryHarness(const std::string& workFolder);

// Test names show the instantiation's own name; the factory itself prints as a word.
inline void PrintTo(const HarnessFactory&, std::ostream* out) { *out << "harness"; }

}  // namespace quandel::testing
