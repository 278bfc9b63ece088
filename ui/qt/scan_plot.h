// The analysis window's plot of the supply range scanned: the report's own picture (report/supply_scan_plot.h,
// ripple and peak flux against Vin) rendered by QSvgRenderer, scaled to the widget with its proportions kept.
#pragma once

#include <QSize>
#include <QSvgRenderer>
#include <QWidget>

#include <string>

namespace quandel {

class ScanPlot final : public QWidget {
 public:
  explicit ScanPlot(QWidget* parent = nullptr);

  // Shows `svg` (one SVG element, UTF-8); an empty or unreadable one leaves the widget blank.
  void SetSvg(const std::string& svg);
  bool hasPicture() const { return renderer_.isValid(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
};

}  // namespace quandel
