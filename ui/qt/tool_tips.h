// The window's tooltips: which tool lies under the mouse and how its text is shown.
//
// A control tool shows over its control. A rectangle tool shows over a band of the window itself: the
// mouse reaches it through the labels (the result texts among them), never through another control. The bands are fixed once from
// the controls' places, in logical pixels (the widths were chosen for 96 dpi screens).
#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <map>

namespace quandel {

class QtControls;

class ToolTipPresenter final : public QObject {
 public:
  // Watches the host of `controls` for tooltip requests; the texts are read from `controls` when a tip
  // is shown, so a text changed meanwhile is shown as it is then.
  explicit ToolTipPresenter(QtControls& controls);

  // The tool at `pos` (host coordinates), 0 for none.
  int ToolAt(const QPoint& pos) const;
  // The area over which tool `toolId` shows, host coordinates; empty for an unknown tool.
  QRect ToolRect(int toolId) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtControls& controls_;
  std::map<int, QRect> bands_;  // rectangle tools
};

// `text` with a line break put in wherever a line drawn in `font` would be wider than `maxWidthPx`:
// at a blank where there is one (the blank stays), anywhere in a word longer than the width.
QString WrapToolTipText(const QString& text, const QFont& font, int maxWidthPx);

// The rich text shown for a tool's `text`: every character as given (blanks kept, "\n" a line break),
// wrapped within `maxWidthPx`.
QString ToolTipMarkup(const QString& text, const QFont& font, int maxWidthPx);

}  // namespace quandel
