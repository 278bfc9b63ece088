// The main dialog's logic: the design sheet together with every handler of the window. It never touches
// a widget: controls are reached through `Controls`, questions through `Prompts`, files through
// `FileStore`. The Qt window and the command-line front end both drive this same class.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/design_sheet.h"
#include "platform/controls.h"
#include "platform/file_store.h"
#include "platform/prompts.h"

namespace quandel {

struct DesignRecord;
struct DesignTail;
struct CatalogueChange;

inline constexpr char kCatalogueFileName[] = "BaseCores.txt";
inline constexpr char kSettingsFileName[] = "Quandel.ini";

// How the last "Сохранить", "Загрузить", "Добавить в базу" or "Удалить из базы" ended.
enum class FileActionEnd {
  kDone,     // the file was written or taken over, the catalogue changed
  kNothing,  // cancelled, or nothing to do (a missing input, no core selected, nothing to remove)
  kFailed,   // a file could not be read or written, or was refused; see lastFileProblem()
};

class CQuandelDlg : public DesignSheet {
 public:
  // `workFolder` is the working folder captured at start-up: the catalogue and the settings file are
  // always read from and written to it, wherever a file dialog has been since.
  CQuandelDlg(Controls& controls, Prompts& prompts, FileStore& files, std::string workFolder);

  // Data exchange: true copies the controls into the fields, false the fields into the controls.
  bool UpdateData(bool saveAndValidate = true);

  // Opening the window: every step in order. `InitControls` is only the first part (data exchange,
  // material list, tooltips), for a sheet that reads no file.
  void OnInitDialog();
  void InitControls();

  // Command handlers.
  void OnCalculate();
  void OnExit();
  void OnSaveCalculation();
  void OnLoadCalculation();
  // "Загрузить" from step 3 on, with `path` instead of the open dialog's choice (the recent files of the
  // window's "Файл" menu).
  void LoadCalculationFile(const std::string& path);
  void OnAddCore();
  void OnDeleteCore();
  void OnAbout();

  // Notification handlers.
  void OnAddByDimensions();
  void OnAddByData();
  void OnShapeChanged();
  void OnSwitchModelUsat();
  void OnSwitchModelRds();
  void OnEditchangeCoreList();
  void OnSelchangeCoreList();
  void OnSelchangeMaterial();

  // Operations shared by the handlers.
  void LoadCoreBase();
  void FillCoreList();
  void SelectLastCore();
  void EnableDimensionFields();
  void DisableDimensionFields();
  void DisableDataFields();
  // Reads the seven dimensions, checks those the shape needs and computes Ae, An, le and Ve into the
  // working numbers. false when a needed dimension is empty.
  bool ComputeCoreGeometry();
  // The name offered by the save dialog: a file name (never a path), at most 253 bytes.
  std::string ProposedFileName() const;

  // How the last calculation ended, and its results as numbers.
  CalculationEnd lastCalculationEnd() const { return lastEnd_; }
  const DesignResults& lastResults() const { return lastOutcome_.results; }
  const CalculationOutcome& lastOutcome() const { return lastOutcome_; }
  const DesignInputs& lastInputs() const { return lastInputs_; }
  // Called after every press of "Рассчитать!" (and every calculation a handler runs), once the window
  // shows the outcome.
  void SetCalculationListener(std::function<void(const CalculationOutcome&)> listener) {
    calculated_ = std::move(listener);
  }
  // Further listeners, called after the one above in the order they were added (the windows that follow
  // the design, such as the core adviser, and the main window's own marks of stale results).
  void AddCalculationListener(std::function<void(const CalculationOutcome&)> listener) {
    moreListeners_.push_back(std::move(listener));
  }
  // How the last file action ended, and why it failed (cp1251, "" when it did not).
  FileActionEnd lastFileActionEnd() const { return lastFileEnd_; }
  const std::string& lastFileProblem() const { return lastFileProblem_; }
  // The file the last successful "Сохранить" wrote or "Загрузить" read ("" before any).
  const std::string& lastFilePath() const { return lastFilePath_; }
  // Messages the calculations have shown since the dialog was made.
  int calculationMessages() const { return calculationMessages_; }
  // Calculations run since the dialog was made (a run stopped by an error counts).
  int calculationCount() const { return calculationCount_; }
  // While held, the handlers' own calculations do not run: a sequence of handler steps that ends in a
  // calculation of its own (taking a core from the adviser, undoing that) shows no in-between result
  // and raises no message of one. Nothing else of the handlers changes.
  void HoldCalculations(bool held) { calculationsHeld_ = held; }
  bool calculationsHeld() const { return calculationsHeld_; }
  const std::string& workFolder() const { return workFolder_; }
  std::string CataloguePath() const;
  std::string SettingsPath() const;

  // Settings file: read at opening (all or nothing), written at closing.
  void ReadSettings();
  bool WriteSettings();

  DesignRecord MakeRecord() const;
  void ApplyRecord(const DesignRecord& record);

 private:
  void ApplySwitchModelEnableRule();
  void EmptyCoreFields();
  void ShowWarning(const std::string& text);
  // The selected list item becomes the core: its data, its material (the one given, else the one its
  // name holds), then the calculation.
  void ApplyCoreSelection(const std::string* material);
  // Refills the list and selects again the item the user had selected, if a core of that name is still
  // listed; m_strCoreName follows the kept selection.
  void RefillKeepingSelection();
  // After a load whose file carries the design's own core data: the core again with the saved material,
  // or, when the catalogue lacks it, the add-by-data mode filled with the saved data.
  void RestoreCore(const DesignTail& tail);
  // Shows why a catalogue change was not made; `added` tells an addition from a removal.
  void ReportCatalogueFailure(const CatalogueChange& change, bool added);
  void EndFileAction(FileActionEnd end, std::string problem = std::string());

  Controls& controls_;
  Prompts& prompts_;
  FileStore& files_;
  std::string workFolder_;
  CalculationEnd lastEnd_ = CalculationEnd::kCompleted;
  CalculationOutcome lastOutcome_;
  DesignInputs lastInputs_;
  std::string tipText_;
  std::function<void(const CalculationOutcome&)> calculated_;
  std::vector<std::function<void(const CalculationOutcome&)>> moreListeners_;
  FileActionEnd lastFileEnd_ = FileActionEnd::kNothing;
  std::string lastFilePath_;
  std::string lastFileProblem_;
  int calculationMessages_ = 0;
  int calculationCount_ = 0;
  bool calculationsHeld_ = false;
};

}  // namespace quandel
