#include "res/resource_ids.h"
#include "platform/memory_controls.h"
#include "tests/dialog_harness.h"
#include "ui/dialog/event_table.h"

namespace quandel::testing {

namespace {

class MemoryHarness final : public DialogHarness {
 public:
  explicit MemoryHarness(const std::string& workFolder)
      : controls_(MainDialogTemplate()), dialog_(controls_, prompts, files, workFolder) {}

  Controls& controls() override { return controls_; }
  CQuandelDlg& dialog() override { return dialog_; }

  void Type(int id, const std::string& text) override {
    // Typing nothing into an empty field is no edit at all: the list is not notified.
    const bool noChange = text.empty() && controls_.GetText(id).empty();
    if (controls_.UserType(id, text) && !noChange && controls_.KindOf(id) == ControlKind::ComboBox)
      DispatchNotification(dialog_, id, Notification::kEditChange);
  }
  void Click(int id) override {
    if (controls_.UserClick(id)) DispatchNotification(dialog_, id, Notification::kClicked);
  }
  void Pick(int id, int index) override {
    if (controls_.UserPick(id, index)) DispatchNotification(dialog_, id, Notification::kSelChange);
  }

 private:
  MemoryControls controls_;
  CQuandelDlg dialog_;
};

}  // namespace

std::unique_ptr<DialogHarness> MakeMemoryHarness(const std::string& workFolder) {
  return std::make_unique<MemoryHarness>(workFolder);
}

}  // namespace quandel::testing
