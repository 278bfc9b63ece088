// The operations the dialog logic needs from its window's controls. The dialog never touches a widget:
// it talks to this interface, implemented once over real Qt widgets and once in memory (tests, the
// command-line front end). Texts are code page 1251 bytes; controls are addressed by their numeric ids.
#pragma once

#include <string>
#include <vector>

namespace quandel {

class Controls {
 public:
  virtual ~Controls() = default;

  // Edit boxes, labels and buttons: the whole text. For a combo box: the text of its edit field.
  virtual std::string GetText(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  // The same as `out = GetText(id)` and `GetText(id) == text`; a control set may answer without a copy.
  virtual void ReadText(int id, std::string& out) const { out = GetText(id); }
  virtual bool ShowsText(int id, const std::string& text) const { return GetText(id) == text; }

  virtual bool IsEnabled(int id) const = 0;
  virtual void Enable(int id, bool enabled) = 0;

  // Radio buttons and check boxes.
  virtual bool IsChecked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;

  // Combo boxes. A sorted combo keeps its items in ascending order ignoring letter case.
  virtual void ResetContent(int id) = 0;                              // items and edit field emptied
  virtual int AddString(int id, const std::string& item) = 0;         // returns the item's index
  // Adds many items at once; the same end state as adding them one by one.
  virtual void AddStrings(int id, std::vector<std::string> items);
  // First item beginning with `prefix` (letter case ignored), searching from the item after `startAfter`
  // to the end and then from the top; startAfter -1 searches the whole list from the top. -1 if none.
  virtual int FindStringPrefix(int id, int startAfter, const std::string& prefix) const = 0;
  // Selects item `index` and shows its text in the edit field; -1 (or any index outside the list)
  // clears the selection and empties the edit field.
  virtual void SetCurSel(int id, int index) = 0;
  virtual int GetCurSel(int id) const = 0;
  virtual int GetCount(int id) const = 0;
  virtual std::string GetItemText(int id, int index) const = 0;       // "" outside the list

  // Tooltip of a tool (a control id or a tool rectangle id).
  virtual void SetToolText(int toolId, const std::string& text) = 0;
  virtual std::string GetToolText(int toolId) const = 0;

  // Keyboard focus, repaints and the end of the dialog.
  virtual void SetFocusTo(int id) = 0;
  virtual void InvalidatePicture() = 0;   // the core picture area, with its background erased
  virtual void InvalidateWindow() = 0;    // the whole window, without erasing
  virtual void EndDialog(int result) = 0;
};

}  // namespace quandel
