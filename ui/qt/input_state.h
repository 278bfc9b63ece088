// What the window shows about its inputs besides their texts:
//  - every result text can be selected with the mouse (and copied from its context menu or Ctrl+C);
//  - the results are drawn greyed while they do not belong to the inputs shown, that is from an input's
//    change after the last completed calculation until the next one (ui/dialog/shown_design.h);
//  - a number box whose whole text does not read as a number gets a red frame and a tooltip saying
//    what the calculation makes of it (ui/dialog/input_check.h). Only enabled boxes are marked.
// Nothing here changes a text, a field or a notification of the dialog logic.
#pragma once

#include <QObject>
#include <QString>

#include <map>

#include "calc/design_results.h"
#include "ui/dialog/shown_design.h"

class QWidget;

namespace quandel {

class QtControls;
class CQuandelDlg;

class InputStateView final : public QObject {
 public:
  // Watches the controls of `controls` (built already) and the calculations of `dialog`.
  InputStateView(QtControls& controls, CQuandelDlg& dialog);

  // Reads every input again and updates the marks. Runs after each action of the user (once the
  // dialog logic has handled it) and after each calculation.
  void Refresh();

  bool resultsStale() const { return stale_; }
  // The tooltip of a marked number box, empty when it is not marked.
  QString problemOf(int id) const;
  // The red frame drawn over box `id`, nullptr when there is none (it is hidden while not marked).
  QWidget* frameOf(int id) const;

 private:
  void SetStale(bool stale);
  void MarkField(int id, const QString& problem);

  QtControls& controls_;
  StaleResults results_;
  bool calculated_ = false;  // a calculation ended since the last refresh
  CalculationEnd lastEnd_ = CalculationEnd::kCompleted;
  bool stale_ = false;
  std::map<int, QString> problems_;
  std::map<int, QWidget*> frames_;
};

}  // namespace quandel
