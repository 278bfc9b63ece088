// The analysis window's plot, drawn with QPainter: the inductor current over two periods at both supply
// ends, the flux density on the right-hand axis, and the levels (peak, valley, current at the flux limit and
// at Bsat of the hot corner) as horizontal lines with their figures. The same drawing goes to the screen,
// to a PNG and to an SVG file.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/analysis_view/current_plot_data.h"

class QPainter;
class QRectF;

namespace quandel {

class CurrentPlot final : public QWidget {
  Q_OBJECT

 public:
  // The size of a saved picture, in pixels (PNG) or user units (SVG).
  static constexpr int kExportWidth = 1000;
  static constexpr int kExportHeight = 560;

  explicit CurrentPlot(QWidget* parent = nullptr);

  void SetData(CurrentPlotData data);
  const CurrentPlotData& data() const { return data_; }

  // Draws the whole plot into `area`.
  void Render(QPainter& painter, const QRectF& area) const;
  // Saves the plot: SVG when the name ends in ".svg" (any case), PNG otherwise. false, with a reason for
  // the user, when the file could not be written.
  bool SaveAs(const QString& path, QString* reason) const;

  QSize sizeHint() const override { return QSize(760, 360); }
  QSize minimumSizeHint() const override { return QSize(480, 260); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CurrentPlotData data_;
};

}  // namespace quandel
