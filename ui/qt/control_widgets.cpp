#include "ui/qt/control_widgets.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace quandel {

namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

}  // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect WrappingCheckBox::CaptionRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  contents.setRight(rect().right());
  return contents;
}

int WrappingCheckBox::CaptionHeight() const {
  const QRect caption = CaptionRect();
  return fontMetrics().boundingRect(QRect(0, 0, caption.width(), 100000), kCaptionFlags, text()).height();
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_CheckBox, option);  // the box itself (and its focus frame)
  painter.drawItemText(CaptionRect(), kCaptionFlags, option.palette, isEnabled(), caption,
                       QPalette::WindowText);
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

QString WrapAtBestBlank(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  int best = -1;
  int bestWidest = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) != QLatin1Char(' ')) continue;
    const int widest = std::max(metrics.horizontalAdvance(text.left(i)), metrics.horizontalAdvance(text.mid(i + 1)));
    if (best < 0 || widest < bestWidest) {
      best = i;
      bestWidest = widest;
    }
  }
  if (best < 0) return text;
  QString wrapped = text;
  wrapped[best] = QLatin1Char('\n');
  return wrapped;
}

}  // namespace quandel
