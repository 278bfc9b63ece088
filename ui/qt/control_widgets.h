// Small widgets and helpers that make Qt controls behave like the window's own: a check box whose text
// wraps, and the line break that lets a push button's caption take two lines.
#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>

namespace quandel {

// A check box whose caption wraps to more lines and stands centred vertically beside the box. It is one
// widget: a click anywhere on it toggles it, and it reports and takes its state like any check box.
class WrappingCheckBox final : public QCheckBox {
 public:
  explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

  // Where the caption is drawn, in the widget's coordinates.
  QRect CaptionRect() const;
  // Height the wrapped caption needs at the current width.
  int CaptionHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};

// A frame around a group of controls with its title centred on the top line. It takes no input: the
// mouse goes through it to whatever lies below.
class FrameBox final : public QWidget {
 public:
  explicit FrameBox(const QString& title, QWidget* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& title);
  // Where the title is drawn, in the widget's coordinates.
  QRect TitleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
};

// `text` with one blank turned into a line break when it is wider than `width` pixels: the blank that
// makes the wider of the two lines narrowest. A text that fits, or has no blank, comes back unchanged.
QString WrapAtBestBlank(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace quandel
