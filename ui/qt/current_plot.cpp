#include "ui/qt/current_plot.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp1251.h"
#include "platform/file_store.h"
#include "texts/window_texts.h"
#include "ui/analysis_view/analysis_rows.h"

namespace quandel {

namespace {

constexpr int kMaxCurrentTicks = 8;
constexpr int kMaxTimeTicks = 11;
constexpr double kPaddingPx = 6;
constexpr double kTickLengthPx = 4;
constexpr double kSeriesWidthPx = 2;
constexpr double kLegendSampleWidthPx = 24;
// The SVG's size is written in millimetres; at the 96 px per inch of CSS a viewer shows it at its pixel size.
constexpr int kSvgDotsPerInch = 96;

const QColor kVinMinColour(31, 95, 191);
const QColor kVinMaxColour(217, 115, 13);
const QColor kFluxLimitColour(192, 40, 30);
const QColor kSaturationColour(130, 20, 140);
const QColor kGridColour(226, 226, 226);
const QColor kAxisColour(60, 60, 60);

QColor EndColour(analysis::SupplyCorner end) {
  return end == analysis::SupplyCorner::kVinMin ? kVinMinColour : kVinMaxColour;
}

QPen LevelPen(const PlotLevel& level) {
  switch (level.kind) {
    case PlotLevelKind::kPeak:
      return QPen(EndColour(level.end.value_or(analysis::SupplyCorner::kVinMin)), 1, Qt::DashLine);
    case PlotLevelKind::kValley:
      return QPen(EndColour(level.end.value_or(analysis::SupplyCorner::kVinMin)), 1, Qt::DotLine);
    case PlotLevelKind::kFluxLimit:
      return QPen(kFluxLimitColour, 1.5, Qt::DashLine);
    case PlotLevelKind::kSaturation:
      return QPen(kSaturationColour, 1.5, Qt::DashDotLine);
  }
  return QPen();
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Words(texts::WindowText key) { return QString::fromUtf8(texts::Text(key)); }

QString TickText(double value, int decimals) { return Text(FigureText(value, decimals)); }

double WidestText(const QFontMetricsF& metrics, const std::vector<double>& ticks, int decimals) {
  double widest = 0;
  for (double tick : ticks) widest = std::max(widest, metrics.horizontalAdvance(TickText(tick, decimals)));
  return widest;
}

// A text turned a quarter to the left, centred on `centre`.
void DrawUpwardText(QPainter& painter, const QPointF& centre, const QString& text) {
  painter.save();
  painter.translate(centre);
  painter.rotate(-90);
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(text);
  painter.drawText(QPointF(-width / 2, metrics.ascent() - metrics.height() / 2), text);
  painter.restore();
}

}  // namespace

CurrentPlot::CurrentPlot(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CurrentPlot::SetData(CurrentPlotData data) {
  data_ = std::move(data);
  update();
}

void CurrentPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter, QRectF(rect()));
}

void CurrentPlot::Render(QPainter& painter, const QRectF& area) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  painter.fillRect(area, Qt::white);
  const QFontMetricsF metrics(painter.font());
  const double line = metrics.height();

  const bool drawable = !data_.series.empty() && data_.timeEndUs > 0 && std::isfinite(data_.timeEndUs) &&
                        data_.currentHighA > data_.currentLowA && std::isfinite(data_.currentHighA - data_.currentLowA);
  if (!drawable) {
    painter.setPen(kAxisColour);
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, Text(data_.emptyText));
    painter.restore();
    return;
  }

  const double low = data_.currentLowA, high = data_.currentHighA;
  const std::vector<double> currentTicks = RoundTicks(low, high, kMaxCurrentTicks);
  const int currentDecimals = TickDecimals(currentTicks);
  const std::optional<double>& k = data_.fluxPerCurrentTPerA;
  std::vector<double> fluxTicks;
  if (k) fluxTicks = RoundTicks(low * *k, high * *k, kMaxCurrentTicks);
  const int fluxDecimals = TickDecimals(fluxTicks);
  const std::vector<double> timeTicks = RoundTicks(0, data_.timeEndUs, kMaxTimeTicks);
  const int timeDecimals = TickDecimals(timeTicks);

  // Margins: the legend above; tick figures and axis titles left, right and below.
  const double left = area.left() + kPaddingPx + line + kPaddingPx + WidestText(metrics, currentTicks, currentDecimals) +
                      kTickLengthPx + 2;
  const double right = area.right() - kPaddingPx -
                       (k ? line + kPaddingPx + WidestText(metrics, fluxTicks, fluxDecimals) + kTickLengthPx + 2 : 0);
  const double top = area.top() + kPaddingPx + line + kPaddingPx;
  const double bottom = area.bottom() - kPaddingPx - line - kPaddingPx - line - kTickLengthPx;
  const QRectF plot(QPointF(left, top), QPointF(right, bottom));
  if (plot.width() < 10 || plot.height() < 10) {
    painter.restore();
    return;
  }
  auto x = [&](double timeUs) { return plot.left() + timeUs / data_.timeEndUs * plot.width(); };
  auto y = [&](double currentA) { return plot.bottom() - (currentA - low) / (high - low) * plot.height(); };

  // Grid, axes and their figures.
  painter.setPen(QPen(kGridColour, 1));
  for (double tick : currentTicks) painter.drawLine(QPointF(plot.left(), y(tick)), QPointF(plot.right(), y(tick)));
  for (double tick : timeTicks) painter.drawLine(QPointF(x(tick), plot.top()), QPointF(x(tick), plot.bottom()));
  painter.setPen(QPen(kAxisColour, 1));
  painter.drawRect(plot);
  for (double tick : currentTicks) {
    const QString text = TickText(tick, currentDecimals);
    painter.drawLine(QPointF(plot.left() - kTickLengthPx, y(tick)), QPointF(plot.left(), y(tick)));
    painter.drawText(QPointF(plot.left() - kTickLengthPx - 2 - metrics.horizontalAdvance(text),
                             y(tick) + metrics.ascent() / 2 - 1),
                     text);
  }
  for (double tick : fluxTicks) {
    const double at = y(tick / *k);
    painter.drawLine(QPointF(plot.right(), at), QPointF(plot.right() + kTickLengthPx, at));
    painter.drawText(QPointF(plot.right() + kTickLengthPx + 2, at + metrics.ascent() / 2 - 1),
                     TickText(tick, fluxDecimals));
  }
  for (double tick : timeTicks) {
    const QString text = TickText(tick, timeDecimals);
    painter.drawLine(QPointF(x(tick), plot.bottom()), QPointF(x(tick), plot.bottom() + kTickLengthPx));
    painter.drawText(QPointF(x(tick) - metrics.horizontalAdvance(text) / 2, plot.bottom() + kTickLengthPx + metrics.ascent()),
                     text);
  }
  const QString timeTitle = Words(texts::WindowText::kTimeAxis);
  painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(timeTitle) / 2,
                           area.bottom() - kPaddingPx - metrics.descent()),
                   timeTitle);
  DrawUpwardText(painter, QPointF(area.left() + kPaddingPx + line / 2, plot.center().y()),
                 Words(texts::WindowText::kCurrentAxis));
  if (k)
    DrawUpwardText(painter, QPointF(area.right() - kPaddingPx - line / 2, plot.center().y()),
                   Words(texts::WindowText::kFluxAxis));

  // Legend above the plot.
  double legendX = plot.left();
  const double legendY = area.top() + kPaddingPx + line / 2;
  for (const PlotSeries& series : data_.series) {
    painter.setPen(QPen(EndColour(series.end), kSeriesWidthPx));
    painter.drawLine(QPointF(legendX, legendY), QPointF(legendX + kLegendSampleWidthPx, legendY));
    painter.setPen(kAxisColour);
    const QString name = Text(series.name);
    painter.drawText(QPointF(legendX + kLegendSampleWidthPx + 4, legendY + metrics.ascent() / 2 - 1), name);
    legendX += kLegendSampleWidthPx + 4 + metrics.horizontalAdvance(name) + 3 * kPaddingPx;
  }

  painter.save();
  painter.setClipRect(plot);
  // Levels, then the waveforms over them.
  std::vector<const PlotLevel*> drawn;
  for (const PlotLevel& level : data_.levels) {
    if (level.offScale) continue;
    painter.setPen(LevelPen(level));
    painter.drawLine(QPointF(plot.left(), y(level.currentA)), QPointF(plot.right(), y(level.currentA)));
    drawn.push_back(&level);
  }
  for (const PlotSeries& series : data_.series) {
    QPolygonF polyline;
    for (const PlotPoint& p : series.points) polyline << QPointF(x(p.timeUs), y(p.currentA));
    painter.setPen(QPen(EndColour(series.end), kSeriesWidthPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(polyline);
  }
  // The levels' figures at the right-hand edge, just above their lines, pushed apart where they would overlap.
  std::vector<double> wanted;
  for (const PlotLevel* level : drawn) wanted.push_back(y(level->currentA) - line - 1);
  const std::vector<double> tops = SpreadLabels(wanted, line, plot.top() + 1, plot.bottom() - line - 1);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const QString label = Text(drawn[i]->label);
    const double width = metrics.horizontalAdvance(label);
    const QRectF box(plot.right() - width - 2 * kPaddingPx, tops[i], width + kPaddingPx, line);
    painter.fillRect(box, QColor(255, 255, 255, 215));
    painter.setPen(LevelPen(*drawn[i]).color());
    painter.drawText(box, Qt::AlignCenter, label);
  }
  // Levels far above the waveforms are named at the top.
  double offScaleY = plot.top() + 2;
  for (const PlotLevel& level : data_.levels) {
    if (!level.offScale) continue;
    painter.setPen(LevelPen(level).color());
    painter.drawText(QPointF(plot.left() + kPaddingPx, offScaleY + metrics.ascent()),
                     QStringLiteral("\u2191 ") + Text(level.label) + Words(texts::WindowText::kAboveScale));
    offScaleY += line;
  }
  painter.restore();
  painter.restore();
}

bool CurrentPlot::SaveAs(const QString& path, QString* reason) const {
  const QRectF area(0, 0, kExportWidth, kExportHeight);
  auto failed = [&](const QString& why) {
    if (reason) *reason = Words(texts::WindowText::kPlotNotSaved).replace(QStringLiteral("{n}"), path).replace(QStringLiteral("{s}"), why);
    return false;
  };
  // The picture is made in memory and goes to the disk as every file the program writes: atomically, never
  // over something that is no regular file or is protected against writing.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kExportWidth, kExportHeight));
    svg.setResolution(kSvgDotsPerInch);
    svg.setViewBox(area);
    svg.setTitle(Words(texts::WindowText::kPlotTitle));
    QPainter painter;
    if (!painter.begin(&svg)) return failed(Words(texts::WindowText::kSvgNotMade));
    Render(painter, area);
    painter.end();
  } else {
    QImage image(kExportWidth, kExportHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      Render(painter, area);
    }
    if (!image.save(&buffer, "PNG")) return failed(Words(texts::WindowText::kPngNotMade));
  }
  buffer.close();
  std::string why;
  if (!DefaultFileStore().WriteFileAtomic(QFile::encodeName(path).toStdString(),
                                          std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                          &why))
    return failed(QString::fromStdString(Cp1251ToUtf8(why)));
  return true;
}

}  // namespace quandel
