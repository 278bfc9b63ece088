// The window's controls as real Qt widgets, built from a dialog template on a host widget.
//
// Texts cross this edge in both directions: the interface speaks code page 1251, the widgets Unicode.
// Notifications report what the user did, never what the program did: only the user-only signals are
// connected (a click, an item chosen from a list, a text typed into a list's edit field), and signals
// are blocked while the program writes a widget.
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/combo_model.h"
#include "platform/controls.h"
#include "res/resource_ids.h"
#include "ui/dialog/event_table.h"
#include "ui/qt/qt_look.h"

class QWidget;

namespace quandel {

class QtControls final : public Controls {
 public:
  using NotifyFn = std::function<void(int controlId, Notification notification)>;

  // Creates every control of `dialog` as a child of `host`, gives `host` the text font and a fixed size
  // of the dialog's client area, and sends the user's actions to `notify`. The widgets belong to
  // `host`, which must outlive this object.
  QtControls(const DialogTemplate& dialog, QWidget* host, NotifyFn notify);

  std::string GetText(int id) const override;
  void SetText(int id, const std::string& text) override;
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
  void SetFocusTo(int id) override;
  void InvalidatePicture() override;
  void InvalidateWindow() override;
  void EndDialog(int result) override;

  // The Qt side, for the window and the tests.
  struct BuiltControl {
    const ControlTemplate* control;
    QWidget* widget;
  };
  QWidget* host() const { return host_; }
  const DialogUnits& units() const { return units_; }
  // Every control of the template, in template order (labels and frames included).
  const std::vector<BuiltControl>& built() const { return built_; }
  // The widget of control `id`; nullptr for an unknown id.
  QWidget* Widget(int id) const;
  // The control that `widget` is, or lies inside of (a list's edit field belongs to its list); 0 when
  // it belongs to no control with an identifier.
  int ControlOf(const QWidget* widget) const;
  // A control's place on the host, in logical pixels.
  QRect PixelRect(const ControlTemplate& control) const;
  // The core picture's rectangle on the host, in logical pixels.
  QRect PictureRect() const;

 private:
  struct Entry {
    ControlKind kind = ControlKind::Text;
    QWidget* widget = nullptr;
    QString caption;       // the text the window logic gave: a button's before any line break, in Russian
    bool multiLine = false;
    ComboModel combo;      // a list's items and selection; the widget mirrors it
    int group = -1;        // a radio button's group
  };

  QWidget* Create(const ControlTemplate& control);
  Entry* Find(int id);
  const Entry* Find(int id) const;
  void ShowCaption(Entry& entry);
  void MirrorCombo(Entry& entry, const QString& editText);
  void OnRadioClicked(int id);
  void OnItemActivated(int id, int index);
  void OnListTextEdited(int id, const QString& text);

  QWidget* host_;
  NotifyFn notify_;
  DialogUnits units_;
  std::map<int, Entry> entries_;
  std::vector<std::vector<int>> groups_;
  std::vector<BuiltControl> built_;
  std::map<int, std::string> tools_;
};

// Code page 1251 bytes to a widget's text and back; characters the code page lacks become '?'. The
// unassigned byte 0x98 is shown as U+FFFD and comes back as 0x98, so every byte survives a round trip.
QString FromCp1251(const std::string& bytes);
std::string ToCp1251(const QString& text);

}  // namespace quandel
