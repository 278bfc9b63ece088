#include "ui/qt/figure_table.h"

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

namespace quandel {

namespace {

// A QDoubleSpinBox that reads a decimal comma and a decimal point alike, whatever its locale: "33,5" is
// 33.5, never 335 (the C locale would take the comma for a group separator) nor refused.
class DecimalBox final : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;

  QValidator::State validate(QString& text, int& pos) const override {
    QString own = WithOwnPoint(text);
    const QValidator::State state = QDoubleSpinBox::validate(own, pos);
    if (state != QValidator::Invalid) text = own;
    return state;
  }
  double valueFromText(const QString& text) const override { return QDoubleSpinBox::valueFromText(WithOwnPoint(text)); }

 private:
  // The text with either separator between the prefix and the suffix written as the box's locale writes it.
  QString WithOwnPoint(const QString& text) const {
    const QString point = locale().decimalPoint();
    if (point.size() != 1) return text;
    const QString front = prefix(), back = suffix();
    const qsizetype from = text.startsWith(front) ? front.size() : 0;
    const qsizetype to = text.endsWith(back) && text.size() - back.size() >= from ? text.size() - back.size()
                                                                                 : text.size();
    QString own = text;
    for (qsizetype i = from; i < to; ++i)
      if (own[i] == QLatin1Char(',') || own[i] == QLatin1Char('.')) own[i] = point[0];
    return own;
  }
};

}  // namespace

QDoubleSpinBox* NewDecimalBox(QWidget* parent) { return new DecimalBox(parent); }

QTableWidget* MakeFigureTable(const QStringList& titles, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(titles.size()), parent);
  table->setHorizontalHeaderLabels(titles);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  table->setWordWrap(false);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return table;
}

void FitFigureTable(QTableWidget* table) {
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  table->updateGeometry();
}

QDoubleSpinBox* MakeNumberBox(double lowest, double highest, int decimals, const QString& prefix,
                              const QString& suffix, QWidget* parent) {
  auto* box = NewDecimalBox(parent);
  box->setLocale(QLocale::c());
  box->setDecimals(decimals);
  box->setRange(lowest, highest);
  box->setPrefix(prefix);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);  // a value counts once it is complete (Enter, focus out or a step)
  box->setAccelerated(true);
  return box;
}

}  // namespace quandel
