#include "ui/qt/scan_plot.h"

#include <QByteArray>
#include <QPainter>

#include "report/supply_scan_plot.h"

namespace quandel {

namespace {

// On screen the picture is shown half as large again as on paper, where it is read closer.
constexpr double kScreenScale = 1.5;

}  // namespace

ScanPlot::ScanPlot(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ScanPlot::SetSvg(const std::string& svg) {
  renderer_.load(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  update();
}

QSize ScanPlot::sizeHint() const {
  return QSize(static_cast<int>(report::kScanPlotWidthPx * kScreenScale),
               static_cast<int>(report::kScanPlotHeightPx * kScreenScale));
}

QSize ScanPlot::minimumSizeHint() const {
  return QSize(static_cast<int>(report::kScanPlotWidthPx), static_cast<int>(report::kScanPlotHeightPx));
}

void ScanPlot::paintEvent(QPaintEvent*) {
  if (!renderer_.isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSizeF picture(report::kScanPlotWidthPx, report::kScanPlotHeightPx);
  const QSizeF shown = picture.scaled(QSizeF(size()), Qt::KeepAspectRatio);
  renderer_.render(&painter, QRectF(QPointF(0, 0), shown));
}

}  // namespace quandel
