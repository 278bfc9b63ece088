#include "ui/qt/control_widgets.h"

#include <QPainter>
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

FrameBox::FrameBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void FrameBox::setTitle(const QString& title) {
  title_ = title;
  update();
}

QRect FrameBox::TitleRect() const {
  constexpr int kTitlePaddingPx = 3;
  const QFontMetrics metrics = fontMetrics();
  const int width = std::min(metrics.horizontalAdvance(title_) + 2 * kTitlePaddingPx, this->width());
  return QRect((this->width() - width) / 2, 0, width, metrics.height());
}

void FrameBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect title = TitleRect();
  // An etched line: a dark rectangle with a light one one pixel further in.
  const QRect line = rect().adjusted(0, title.height() / 2, -1, -1);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(line.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(line.adjusted(1, 1, 0, 0));
  if (title_.isEmpty()) return;
  // The title interrupts the top line.
  painter.fillRect(title, palette().window());
  style()->drawItemText(&painter, title, Qt::AlignCenter, palette(), isEnabled(), title_, QPalette::WindowText);
}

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
