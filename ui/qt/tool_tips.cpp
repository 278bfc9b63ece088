#include "ui/qt/tool_tips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

#include "platform/dialog_template.h"
#include "ui/qt/qt_controls.h"
#include "ui/tooltips.h"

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
  if (under) {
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
  const QString text = tool ? FromCp1251(controls_.GetToolText(tool)) : QString();
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(help->globalPos(), ToolTipMarkup(text, QFontMetrics(QToolTip::font()), kToolTipMaxWidthPx),
                     controls_.host(), ToolRect(tool), kToolTipAutoHideMs);
  return true;
}

QString ToolTipMarkup(const QString& text, const QFontMetrics& metrics, int maxWidthPx) {
  bool fits = true;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (metrics.horizontalAdvance(line) > maxWidthPx) fits = false;
  const QString escaped = text.toHtmlEscaped();
  if (fits) return QStringLiteral("<div style=\"white-space:pre\">") + escaped + QStringLiteral("</div>");
  return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td style=\"white-space:pre-wrap\">")
             .arg(maxWidthPx) +
         escaped + QStringLiteral("</td></tr></table>");
}

}  // namespace quandel
