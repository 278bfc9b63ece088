// The analysis window's section "Изготовление и калибровка": how the gap is made (a choice), the winding on
// the bobbin, the choke at the controller's current limit (an input, empty: not set) and the calibration
// from a measurement ("Калибровка по измерению": the inductance of N test turns, or a measured AL). Its
// inputs go to the analysis window as options (AnalysisWindow::SetWoundPartOptions); every analysis the
// window shows refills the section's tables from ui/wound_part_rows.h. The inputs are not saved. A measurement
// the core or gap has since left behind (AnalysisWindow::staleCalibration) is greyed and named in the hint.
#pragma once

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace quandel {

class AnalysisWindow;

class WoundPartPage final : public QWidget {
  Q_OBJECT

 public:
  // The page of `window`, which it follows; `parent` holds it (the window's sections).
  WoundPartPage(AnalysisWindow* window, QWidget* parent);

  // The measurement the user gives: none, the inductance of test turns, or AL (the choice list's order).
  enum MeasurementChoice { kNoMeasurement, kMeasuredInductance, kMeasuredAl };

  QComboBox* gapMakingBox() const { return gapMaking_; }
  QDoubleSpinBox* currentLimitBox() const { return currentLimit_; }
  QComboBox* measurementBox() const { return measurement_; }
  QDoubleSpinBox* inductanceBox() const { return inductance_; }
  QSpinBox* testTurnsBox() const { return testTurns_; }
  QDoubleSpinBox* alBox() const { return al_; }
  QTableWidget* gapTable() const { return gapTable_; }
  QTableWidget* windingTable() const { return windingTable_; }
  QTableWidget* currentLimitTable() const { return currentLimitTable_; }
  QTableWidget* calibrationTable() const { return calibrationTable_; }
  QTableWidget* cornerTable() const { return cornerTable_; }
  QDoubleSpinBox* leadLengthBox() const { return leadLength_; }
  QTableWidget* bomTable() const { return bomTable_; }
  QLabel* calibrationHint() const { return hint_; }

 private:
  // `measurementEdited`: the edit was of the measurement (its choice or a value), which enters it anew.
  void OnEdited(bool measurementEdited);
  void Refresh();

  AnalysisWindow* window_;
  QComboBox* gapMaking_ = nullptr;
  QDoubleSpinBox* currentLimit_ = nullptr;
  QComboBox* measurement_ = nullptr;
  QDoubleSpinBox* inductance_ = nullptr;
  QSpinBox* testTurns_ = nullptr;
  QDoubleSpinBox* al_ = nullptr;
  QTableWidget* gapTable_ = nullptr;
  QTableWidget* windingTable_ = nullptr;
  QTableWidget* currentLimitTable_ = nullptr;
  QTableWidget* calibrationTable_ = nullptr;
  QTableWidget* cornerTable_ = nullptr;
  QDoubleSpinBox* leadLength_ = nullptr;
  QTableWidget* bomTable_ = nullptr;
  QLabel* bomRule_ = nullptr;
  QLabel* hint_ = nullptr;
};

// The section's title, and the page added to `window` as a section of its own.
const char* WoundPartSectionTitle();
WoundPartPage* AddWoundPartPage(AnalysisWindow* window);

}  // namespace quandel
