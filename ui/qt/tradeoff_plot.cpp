#include "ui/qt/tradeoff_plot.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "texts/front_texts.h"

namespace quandel {

namespace {

constexpr double kPaddingPx = 6;
constexpr double kTickLengthPx = 4;
constexpr double kPointRadiusPx = 2.5;
constexpr double kFrontRadiusPx = 3.5;
constexpr double kChosenRadiusPx = 7;
constexpr double kClickRadiusPx = 8;
// Ticks at 1, 2 and 5 of each decade.
constexpr double kTickMantissas[] = {1, 2, 5};

const QColor kPassingColour(150, 150, 150);
const QColor kFrontColour(31, 95, 191);
const QColor kChosenColour(192, 40, 30);
const QColor kSelectedColour(20, 20, 20);
const QColor kGridColour(226, 226, 226);
const QColor kAxisColour(60, 60, 60);

QString Words(texts::FrontText key) { return QString::fromUtf8(texts::Text(key)); }

bool Plottable(const TradeOffPlot::Point& p) {
  return p.veCm3 > 0 && std::isfinite(p.veCm3) && p.totalLossW > 0 && std::isfinite(p.totalLossW);
}

// log10 of the range's ends, widened to whole 1-2-5 ticks and never empty.
struct LogRange {
  double low = 0, high = 1;

  static LogRange Of(double lowest, double highest) {
    LogRange r{std::log10(lowest), std::log10(highest)};
    if (r.high - r.low < 0.3) {  // at least a factor of two across
      const double middle = (r.low + r.high) / 2;
      r.low = middle - 0.15;
      r.high = middle + 0.15;
    }
    const double margin = 0.04 * (r.high - r.low);
    r.low -= margin;
    r.high += margin;
    return r;
  }
  std::vector<double> Ticks() const {
    std::vector<double> ticks;
    for (int decade = static_cast<int>(std::floor(low)); decade <= static_cast<int>(std::ceil(high)); ++decade)
      for (const double m : kTickMantissas) {
        const double value = m * std::pow(10.0, decade);
        if (std::log10(value) >= low && std::log10(value) <= high) ticks.push_back(value);
      }
    return ticks;
  }
};

QString TickText(double value) {
  return QString::number(value, 'g', 6);  // "0.05", "1000"
}

}  // namespace

struct TradeOffPlot::Frame {
  QRectF area;  // the plotting area
  LogRange ve, loss;

  QPointF At(double veCm3, double lossW) const {
    const double x = area.left() + (std::log10(veCm3) - ve.low) / (ve.high - ve.low) * area.width();
    const double y = area.bottom() - (std::log10(lossW) - loss.low) / (loss.high - loss.low) * area.height();
    return {x, y};
  }
};

TradeOffPlot::TradeOffPlot(QWidget* parent) : QWidget(parent) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void TradeOffPlot::SetPoints(std::vector<Point> points) {
  points.erase(std::remove_if(points.begin(), points.end(), [](const Point& p) { return !Plottable(p); }), points.end());
  points_ = std::move(points);
  update();
}

void TradeOffPlot::SetSelectedRow(std::optional<int> row) {
  selectedRow_ = row;
  update();
}

TradeOffPlot::Frame TradeOffPlot::FrameOf() const {
  Frame frame;
  double lowVe = INFINITY, highVe = 0, lowLoss = INFINITY, highLoss = 0;
  for (const Point& p : points_) {
    lowVe = std::min(lowVe, p.veCm3);
    highVe = std::max(highVe, p.veCm3);
    lowLoss = std::min(lowLoss, p.totalLossW);
    highLoss = std::max(highLoss, p.totalLossW);
  }
  if (points_.empty()) lowVe = highVe = lowLoss = highLoss = 1;
  frame.ve = LogRange::Of(lowVe, highVe);
  frame.loss = LogRange::Of(lowLoss, highLoss);
  const QFontMetricsF metrics(font());
  double widestTick = 0;
  for (const double tick : frame.loss.Ticks()) widestTick = std::max(widestTick, metrics.horizontalAdvance(TickText(tick)));
  const double left = kPaddingPx + metrics.height() + kPaddingPx + widestTick + kTickLengthPx;
  const double bottom = kTickLengthPx + metrics.height() + kPaddingPx + metrics.height() + kPaddingPx;
  const double top = kPaddingPx + metrics.height() + kPaddingPx;  // the legend's line
  frame.area = QRectF(left, top, std::max(1.0, width() - left - 2 * kPaddingPx), std::max(1.0, height() - top - bottom));
  return frame;
}

void TradeOffPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetricsF metrics(font());
  if (points_.empty()) {
    painter.setPen(kAxisColour);
    painter.drawText(rect(), Qt::AlignCenter, Words(texts::FrontText::kPlotEmpty));
    return;
  }
  const Frame frame = FrameOf();
  const QRectF& area = frame.area;

  // Grid, ticks and the axes' names.
  painter.setPen(QPen(kGridColour, 1));
  for (const double tick : frame.ve.Ticks()) {
    const double x = frame.At(tick, 1).x();
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(kAxisColour);
    painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + kTickLengthPx));
    const QString text = TickText(tick);
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2, area.bottom() + kTickLengthPx + metrics.ascent()), text);
  }
  for (const double tick : frame.loss.Ticks()) {
    const double y = frame.At(1, tick).y();
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(kAxisColour);
    painter.drawLine(QPointF(area.left() - kTickLengthPx, y), QPointF(area.left(), y));
    const QString text = TickText(tick);
    painter.drawText(QPointF(area.left() - kTickLengthPx - 2 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2 - 1),
                     text);
  }
  painter.setPen(kAxisColour);
  painter.drawRect(area);
  const QString veName = Words(texts::FrontText::kPlotAxisVolume);
  painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(veName) / 2, height() - kPaddingPx - metrics.descent()),
                   veName);
  painter.save();
  const QString lossName = Words(texts::FrontText::kPlotAxisLoss);
  painter.translate(kPaddingPx + metrics.ascent(), area.center().y() + metrics.horizontalAdvance(lossName) / 2);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), lossName);
  painter.restore();

  // The passing cores, then the front joined in the order of Ve, then the first choice and the selection.
  painter.setClipRect(area.adjusted(-kChosenRadiusPx, -kChosenRadiusPx, kChosenRadiusPx, kChosenRadiusPx));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPassingColour);
  for (const Point& p : points_)
    if (!p.onFront) painter.drawEllipse(frame.At(p.veCm3, p.totalLossW), kPointRadiusPx, kPointRadiusPx);
  std::vector<const Point*> front;
  for (const Point& p : points_)
    if (p.onFront) front.push_back(&p);
  std::sort(front.begin(), front.end(), [](const Point* a, const Point* b) { return a->veCm3 < b->veCm3; });
  if (front.size() > 1) {
    QPainterPath line;
    line.moveTo(frame.At(front.front()->veCm3, front.front()->totalLossW));
    for (const Point* p : front) line.lineTo(frame.At(p->veCm3, p->totalLossW));
    painter.setPen(QPen(kFrontColour, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFrontColour);
  for (const Point* p : front) painter.drawEllipse(frame.At(p->veCm3, p->totalLossW), kFrontRadiusPx, kFrontRadiusPx);
  painter.setBrush(Qt::NoBrush);
  for (const Point& p : points_) {
    if (p.chosen) {
      painter.setPen(QPen(kChosenColour, 2));
      painter.drawEllipse(frame.At(p.veCm3, p.totalLossW), kChosenRadiusPx, kChosenRadiusPx);
    }
    if (selectedRow_ && p.row == *selectedRow_) {
      painter.setPen(QPen(kSelectedColour, 1, Qt::DashLine));
      const QPointF at = frame.At(p.veCm3, p.totalLossW);
      painter.drawRect(QRectF(at.x() - kChosenRadiusPx - 2, at.y() - kChosenRadiusPx - 2, 2 * kChosenRadiusPx + 4,
                              2 * kChosenRadiusPx + 4));
    }
  }
  painter.setClipping(false);

  // The legend, above the area: passing, front, the first choice (its name).
  double x = area.left();
  const double y = kPaddingPx + metrics.height() / 2;
  const auto item = [&](const QColor& colour, double radius, bool ring, const QString& text) {
    painter.setPen(ring ? QPen(colour, 2) : Qt::NoPen);
    painter.setBrush(ring ? QBrush(Qt::NoBrush) : QBrush(colour));
    painter.drawEllipse(QPointF(x + radius, y), radius, radius);
    x += 2 * radius + 4;
    painter.setPen(kAxisColour);
    painter.drawText(QPointF(x, y + metrics.ascent() / 2 - 1), text);
    x += metrics.horizontalAdvance(text) + 14;
  };
  item(kPassingColour, kPointRadiusPx, false, Words(texts::FrontText::kPlotPassing));
  item(kFrontColour, kFrontRadiusPx, false, Words(texts::FrontText::kPlotFront));
  for (const Point& p : points_)
    if (p.chosen) item(kChosenColour, kChosenRadiusPx - 2, true, Words(texts::FrontText::kPlotChosen) + QStringLiteral(": ") + p.name);
}

std::optional<QPointF> TradeOffPlot::PositionOf(int row) const {
  for (const Point& p : points_)
    if (p.row == row) return FrameOf().At(p.veCm3, p.totalLossW);
  return std::nullopt;
}

void TradeOffPlot::mousePressEvent(QMouseEvent* event) {
  if (points_.empty()) return;
  const Frame frame = FrameOf();
  const QPointF at = event->position();
  const Point* nearest = nullptr;
  double nearestDistance = kClickRadiusPx;
  for (const Point& p : points_) {
    const QPointF d = frame.At(p.veCm3, p.totalLossW) - at;
    const double distance = std::hypot(d.x(), d.y());
    if (distance <= nearestDistance) {
      nearestDistance = distance;
      nearest = &p;
    }
  }
  if (nearest != nullptr && nearest->row >= 0) emit rowClicked(nearest->row);
}

}  // namespace quandel
