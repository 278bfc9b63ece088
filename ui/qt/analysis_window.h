// The analysis window: a window of its own beside the main one that follows every calculation. It shows
// the losses and temperatures at both supply ends (each temperature with the thermal model's name), the
// winding, the saturation margin and a one-line verdict; in sections below, the current and flux plot, the
// supply range point by point with a plot of its ripple and peak flux, the
// worst-case matrix with its binding corner and the assumptions behind the figures. Its own inputs
// (ambient, AL tolerance, wire grade, maximum temperature) live in "QuandelAnalysis.ini" in the work folder;
// changing one saves them and analyses the last calculation again.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "calc/design_results.h"
#include "platform/file_store.h"
#include "ui/analysis_view/calibration_sample.h"

class QBoxLayout;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace quandel {

class CurrentPlot;
class ScanPlot;

class AnalysisWindow final : public QWidget {
  Q_OBJECT

 public:
  // The settings are read from `workFolder` through `files` (not owned) now, and written there on change.
  AnalysisWindow(std::string workFolder, FileStore& files, QWidget* parent = nullptr);

  // Analyses this calculation (a stopped run leaves its unknown figures empty) and shows it. A core named
  // `coreName` (code page 1251) that is a standard shape brings its standard bobbin
  // (ui/analysis_view/standard_bobbin.h).
  void Follow(const DesignInputs& inputs, const CalculationOutcome& outcome, const std::string& coreName = "");

  // Takes the choices of the section "Изготовление и калибровка" from `options` (how the gap is made, the
  // current limit, a measurement; the window's own boxes keep theirs) and analyses again. They are not saved.
  // With `measurementEntered`, the measurement of `options` (or none) is taken and belongs to the sample
  // followed now (ui/analysis_view/calibration_sample.h); without, the window keeps the measurement it has.
  void SetWoundPartOptions(const analysis::AnalysisOptions& options, bool measurementEntered = true);
  // The sample of a measurement that the core or gap followed since has made stale (it feeds no figure);
  // nothing while the measurement is current or there is none.
  const std::optional<CalibrationSample>& staleCalibration() const { return staleCalibration_; }

  const analysis::AnalysisOptions& options() const { return options_; }
  const analysis::AnalysisInput& input() const { return input_; }
  const analysis::AnalysisResult& result() const { return result_; }

  // Asks for a file name and saves the plot there as PNG or SVG.
  void SavePlotAs();

  // The sections below the summary; a further section is one more tab.
  QTabWidget* sections() const { return sections_; }
  QDoubleSpinBox* ambientBox() const { return ambient_; }
  QDoubleSpinBox* toleranceBox() const { return tolerance_; }
  QComboBox* wireGradeBox() const { return wireGrade_; }
  QDoubleSpinBox* maxTemperatureBox() const { return maxTemperature_; }
  QLabel* verdictLabel() const { return verdict_; }
  QTableWidget* lossTable() const { return lossTable_; }
  QTableWidget* windingTable() const { return windingTable_; }
  QTableWidget* saturationTable() const { return saturationTable_; }
  QTableWidget* worstCaseTable() const { return worstCaseTable_; }
  QTableWidget* scanTable() const { return scanTable_; }
  ScanPlot* scanPlot() const { return scanPlot_; }
  // Under the scan's table: the flux's area and the core loss's model (texts::ScanSourcesText).
  QLabel* scanSourcesLabel() const { return scanSources_; }
  QLabel* bindingLabel() const { return binding_; }
  QLabel* hotCornerLabel() const { return hotCorner_; }
  QLabel* notesLabel() const { return notes_; }
  QLabel* statusLabel() const { return status_; }
  CurrentPlot* plot() const { return plot_; }

 signals:
  // Every analysis, once the window shows it.
  void analysed();

 private:
  void BuildOptions(QBoxLayout* column);
  void ShowOptions();
  void OnOptionEdited();
  // Changes in the settings file what `edit` sets, and says so when that failed.
  void SaveOptions(const std::function<void(analysis::AnalysisOptions&)>& edit);
  void Analyse();
  void ShowResult();

  std::string workFolder_;
  FileStore& files_;
  analysis::AnalysisOptions options_;
  analysis::AnalysisInput input_;
  analysis::AnalysisResult result_;
  CalibrationSample followed_;                        // the core and gap of the calculation followed
  std::optional<CalibrationSample> measuredOn_;       // the sample of the measurement given, if any
  std::optional<CalibrationSample> staleCalibration_;

  QDoubleSpinBox* ambient_ = nullptr;
  QDoubleSpinBox* tolerance_ = nullptr;
  QComboBox* wireGrade_ = nullptr;
  QDoubleSpinBox* maxTemperature_ = nullptr;
  QLabel* verdict_ = nullptr;
  QTableWidget* lossTable_ = nullptr;
  QTableWidget* windingTable_ = nullptr;
  QTableWidget* saturationTable_ = nullptr;
  QTabWidget* sections_ = nullptr;
  CurrentPlot* plot_ = nullptr;
  QTableWidget* worstCaseTable_ = nullptr;
  QTableWidget* scanTable_ = nullptr;
  ScanPlot* scanPlot_ = nullptr;
  QLabel* scanSources_ = nullptr;
  QLabel* binding_ = nullptr;
  QLabel* hotCorner_ = nullptr;
  QLabel* notes_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace quandel
