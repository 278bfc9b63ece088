// The pieces the analysis window and its sections share: a table that only shows figures, the colours of a
// flagged figure, and a number box that counts a value once it is complete.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QDoubleSpinBox;
class QTableWidget;
class QWidget;

namespace quandel {

// A figure over its limit: red on pink.
inline const QColor kFlaggedBackground(247, 190, 185);
inline const QColor kFlaggedText(160, 20, 10);

// A table that only shows: no editing, no selection, no scroll bars; as large as its contents.
QTableWidget* MakeFigureTable(const QStringList& titles, QWidget* parent);
// Columns and rows to their contents, and the layout told of the new size.
void FitFigureTable(QTableWidget* table);

// A QDoubleSpinBox that reads a decimal comma and a decimal point alike, in its locale whatever it is.
QDoubleSpinBox* NewDecimalBox(QWidget* parent);

// A number box (NewDecimalBox) in the C locale (a decimal point whatever the desktop's language) that takes a typed value
// on Enter, on leaving it or on a step, not at every key.
QDoubleSpinBox* MakeNumberBox(double lowest, double highest, int decimals, const QString& prefix,
                              const QString& suffix, QWidget* parent);

}  // namespace quandel
