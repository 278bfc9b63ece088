#include "ui/qt/figure_table.h"

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

namespace quandel {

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
  auto* box = new QDoubleSpinBox(parent);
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
