// Controls held in memory, built from a dialog template: what the tests and the command-line front end
// drive. It also offers the user's side (typing, clicking, picking) so a test can act as a user would;
// those calls change the control state only, the notification is the caller's business.
#pragma once

#include <utility>
#include <string>
#include <vector>

#include "platform/combo_model.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"

namespace quandel {

class MemoryControls final : public Controls {
 public:
  explicit MemoryControls(const DialogTemplate& dialog);

  std::string GetText(int id) const override;
  void SetText(int id, const std::string& text) override;
  void ReadText(int id, std::string& out) const override;
  bool ShowsText(int id, const std::string& text) const override;
  bool IsEnabled(int id) const override;
  void Enable(int id, bool enabled) override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  void ResetContent(int id) override;
  int AddString(int id, const std::string& item) override;
  void AddStrings(int id, std::vector<std::string> items) override;
  int FindStringPrefix(int id, int startAfter, const std::string& prefix) const override;
  void SetCurSel(int id, int index) override;
  int GetCurSel(int id) const override;
  int GetCount(int id) const override;
  std::string GetItemText(int id, int index) const override;
  void SetToolText(int toolId, const std::string& text) override;
  std::string GetToolText(int toolId) const override;
  void SetFocusTo(int id) override { focus_ = id; }
  void InvalidatePicture() override { ++pictureInvalidations_; }
  void InvalidateWindow() override { ++windowInvalidations_; }
  void EndDialog(int result) override {
    ended_ = true;
    endResult_ = result;
  }

  // The user's side: these return false when the control cannot take the action (unknown id, wrong
  // kind, disabled), and otherwise change the state as the real control would.
  bool UserType(int id, const std::string& text);   // edit box or a combo's edit field
  bool UserClick(int id);                           // auto radio (checks it, clears its group), check box toggles
  bool UserPick(int id, int index);                 // choose a combo item from its list

  const std::vector<int>& RadioGroupOf(int id) const;  // the buttons of the group holding `id`

  // Back to the state of `snapshot`, a copy of these controls taken earlier (after which ForgetChanges was
  // called here): only the controls changed since are copied back.
  void RestoreFrom(const MemoryControls& snapshot);
  void ForgetChanges();
  bool Has(int id) const { return Find(id) != nullptr; }
  ControlKind KindOf(int id) const;

  int focus() const { return focus_; }
  int pictureInvalidations() const { return pictureInvalidations_; }
  int windowInvalidations() const { return windowInvalidations_; }
  bool ended() const { return ended_; }
  int endResult() const { return endResult_; }
  // Count of text writes that changed nothing visible: data exchange must not rewrite a control that
  // already shows its text (a rewrite would move the caret).
  int textWrites() const { return textWrites_; }

 private:
  struct State {
    ControlKind kind = ControlKind::Text;
    std::string text;
    bool enabled = true;
    bool checked = false;
    ComboModel combo;
    int group = -1;
  };
  State* Find(int id);
  const State* Find(int id) const;
  const std::string& TextOf(const State& s) const {
    return s.kind == ControlKind::ComboBox ? s.combo.editText() : s.text;
  }

  // The states in template order, found through a table indexed by id - firstId_. A copy or an assignment
  // of the whole set (a fresh design of a batch) reuses the memory of every text.
  std::vector<State> states_;
  std::vector<int> indexOfId_;
  int firstId_ = 0;
  std::vector<std::vector<int>> groups_;
  std::vector<std::pair<int, std::string>> tools_;  // in the order first set
  // Indices of the states changed since ForgetChanges (Find for a change marks them), and the tooltips.
  std::vector<int> changed_;
  std::vector<unsigned char> isChanged_;
  bool toolsChanged_ = false;
  int focus_ = 0;
  int pictureInvalidations_ = 0;
  int windowInvalidations_ = 0;
  bool ended_ = false;
  int endResult_ = 0;
  int textWrites_ = 0;
};


}  // namespace quandel
