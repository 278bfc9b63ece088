#include "ui/qt/tool_tips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <QWidget>

#include <vector>

#include "res/resource_ids.h"
#include "texts/window_texts.h"
#include "platform/cp1251.h"
#include "ui/qt/qt_controls.h"
#include "ui/dialog/tooltips.h"

namespace quandel {

namespace {

bool IsControlTool(int id) {
  for (const ToolTipEntry& tool : MainToolTips())
    if (tool.kind == ToolKind::kControl && tool.toolId == id) return true;
  return false;
}

}  // namespace

ToolTipPresenter::ToolTipPresenter(QtControls& controls) : QObject(controls.host()), controls_(controls) {
  for (const QtControls::BuiltControl& built : controls_.built()) {
    const int id = built.control->id;
    const QRect place = controls_.PixelRect(*built.control);
    const int right = place.x() + place.width();  // the first pixel past the control
    if (id == IDC_GAP_REQUIRED && bands_.count(id) == 0) {
      // From near the window's left border to a little past the value.
      bands_[id] = QRect(QPoint(kGapToolLeftPx, place.top()), QPoint(right + kGapToolExtraRightPx - 1, place.bottom()));
    } else if (id == IDC_AL && bands_.count(id) == 0) {
      // The value and the label before it.
      bands_[id] = QRect(right - kFactorToolWidthPx, place.top(), kFactorToolWidthPx, place.height());
    }
  }
  controls_.host()->installEventFilter(this);
}

int ToolTipPresenter::ToolAt(const QPoint& pos) const {
  const QWidget* under = controls_.host()->childAt(pos);
  // A result text that can be selected takes the mouse, yet for the tips it is a label like the others:
  // the bands lie behind it.
  if (under && !qobject_cast<const QLabel*>(under)) {
    const int id = controls_.ControlOf(under);
    return IsControlTool(id) ? id : 0;
  }
  for (const ToolTipEntry& tool : MainToolTips()) {
    if (tool.kind != ToolKind::kRectangle) continue;
    auto band = bands_.find(tool.toolId);
    if (band != bands_.end() && band->second.contains(pos)) return tool.toolId;
  }
  return 0;
}

QRect ToolTipPresenter::ToolRect(int toolId) const {
  auto band = bands_.find(toolId);
  if (band != bands_.end()) return band->second;
  if (!IsControlTool(toolId)) return QRect();
  const QWidget* widget = controls_.Widget(toolId);
  return widget ? widget->geometry() : QRect();
}

bool ToolTipPresenter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != controls_.host() || event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
  auto* help = static_cast<QHelpEvent*>(event);
  const int tool = ToolAt(help->pos());
  const QString text = tool ? QString::fromStdString(texts::ShownWindowText(Cp1251ToUtf8(controls_.GetToolText(tool))))
                            : QString();
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(help->globalPos(), ToolTipMarkup(text, QToolTip::font(), kToolTipMaxWidthPx),
                     controls_.host(), ToolRect(tool), kToolTipAutoHideMs);
  return true;
}

QString WrapToolTipText(const QString& text, const QFont& font, int maxWidthPx) {
  // The layout engine finds the breaks; a break goes in front of the first character of each line it
  // starts (the blank it broke at stays at the end of the line before).
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(lines, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<int> breaks;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(maxWidthPx);
    const int start = line.textStart();
    if (start > 0 && lines.at(start - 1) != QChar::LineSeparator) breaks.push_back(start);
  }
  layout.endLayout();
  QString wrapped = text;
  for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) wrapped.insert(*it, QLatin1Char('\n'));
  return wrapped;
}

QString ToolTipMarkup(const QString& text, const QFont& font, int maxWidthPx) {
  // Preformatted: every blank is kept and only the given and the inserted breaks start new lines.
  return QStringLiteral("<div style=\"white-space:pre\">") + WrapToolTipText(text, font, maxWidthPx).toHtmlEscaped() +
         QStringLiteral("</div>");
}

}  // namespace quandel
