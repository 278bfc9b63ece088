// The adviser window's trade-off plot, drawn with QPainter: the total loss of every ranked (passing) core
// against its effective volume Ve, both on log scales (the cores span three decades of Ve), the Pareto
// front (advise/pareto.h) marked and joined, the adviser's first choice ringed and the row selected in the
// table outlined. A click on a point chooses that core's row.
#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace quandel {

class TradeOffPlot final : public QWidget {
  Q_OBJECT

 public:
  struct Point {
    double veCm3 = 0;
    double totalLossW = 0;
    bool onFront = false;
    bool chosen = false;  // the ranking's first
    int row = -1;         // the table model's row
    QString name;
  };

  explicit TradeOffPlot(QWidget* parent = nullptr);

  // The points; those without a positive, finite Ve and loss are left out (a log scale has no place for them).
  void SetPoints(std::vector<Point> points);
  const std::vector<Point>& points() const { return points_; }
  // Where the point of a model row is drawn; none when the row has no point.
  std::optional<QPointF> PositionOf(int row) const;
  // The model row selected in the table (outlined), or none.
  void SetSelectedRow(std::optional<int> row);

  QSize sizeHint() const override { return QSize(760, 220); }
  QSize minimumSizeHint() const override { return QSize(320, 140); }

 signals:
  // A point was clicked: the model row of its core.
  void rowClicked(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Frame;
  Frame FrameOf() const;

  std::vector<Point> points_;
  std::optional<int> selectedRow_;
};

}  // namespace quandel
