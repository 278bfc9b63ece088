// "Анализ" → "Подбор сердечника...": the core adviser's window. It ranks every core of the catalogue and
// every standard core for the main window's design (advise/ranking.h), shows the ranking in a sortable
// table with its filters, objective and weights, plots total loss against Ve of the passing cores with
// their Pareto front (tradeoff_plot.h), and takes a core into the main window (ui/advise/adviser_take.h).
//
// Advising runs on a thread of its own (and a helper: both processor cores), so typing in the main window
// never waits for it; a newer design cancels the ranking of an older one (its catalogue reading and its
// ranking stop within a few milliseconds) and never waits for it to end. Filters, the objective and the
// weights only rank again what was advised, at once.
#pragma once

#include <QWidget>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "advise/ranking.h"
#include "ui/advise/adviser_take.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quandel {

class AdviserProxyModel;
class AdviserTableModel;
class CQuandelDlg;
class QtPrompts;
class TradeOffPlot;

class AdviserWindow final : public QWidget {
  Q_OBJECT

 public:
  // Advises for the main dialog `dialog` over `controls` and takes cores into it; `mainWindow` (the window
  // showing that dialog) is the parent. `shapesFile`: the standard shape data; empty: beside the program
  // or installed. `prompts` (not owned): the questions and notes of taking a core; null: message boxes
  // over this window.
  // `takes` (not owned): the one step of undo of the takes, shared with the main window's menu.
  AdviserWindow(CQuandelDlg& dialog, Controls& controls, QWidget& mainWindow, CoreTakes& takes,
                std::string shapesFile = std::string(), Prompts* prompts = nullptr);
  ~AdviserWindow() override;

  // The main window calculated: a newer design is advised (at once when shown, else when next shown).
  void OnDesignCalculated();
  // Takes the core of a row of the table (as sorted and filtered) into the main window.
  TakeOutcome TakeRow(int row);
  // "Отменить выбор сердечника": the main window's core, gap and material before the last take.
  void UndoTake();
  // The step of undo came or went: the button follows.
  void UndoChanged();
  QPushButton* undoButton() const { return undo_; }

  bool IsAdvising() const { return advising_; }
  QTableView* view() const { return view_; }
  AdviserProxyModel* proxy() const { return proxy_; }
  AdviserTableModel* model() const { return model_; }
  QComboBox* objectiveBox() const { return objective_; }
  TradeOffPlot* plot() const { return plot_; }
  // The ranking shown (empty before the first).
  const advise::Ranking* ranking() const;

 signals:
  // A ranking is on the table.
  void rankingShown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Standard;
  struct Job;

  void StartAdvising();
  void OnProgress(std::uint64_t generation, int done, int total);
  void OnFinished(std::uint64_t generation, std::shared_ptr<Job> job);
  void Rerank();
  void TakeSelected();
  void ShowPlot();
  void SelectModelRow(int row);
  advise::Objective Objective() const;
  advise::CoreFilter Filter() const;
  analysis::AnalysisOptions Options() const;
  bool AdvisedDesignIsCurrent() const;

  CQuandelDlg& dialog_;
  Controls& controls_;
  QWidget& mainWindow_;
  CoreTakes& takes_;
  std::string shapesFile_;
  std::unique_ptr<QtPrompts> ownPrompts_;
  Prompts* prompts_ = nullptr;

  QLineEdit* families_ = nullptr;
  QComboBox* objective_ = nullptr;
  TradeOffPlot* plot_ = nullptr;
  std::vector<QCheckBox*> materials_;
  QCheckBox* catalogueOnly_ = nullptr;
  QCheckBox* showRejected_ = nullptr;
  QDoubleSpinBox* lossWeight_ = nullptr;
  QDoubleSpinBox* volumeWeight_ = nullptr;
  QDoubleSpinBox* ambient_ = nullptr;
  QDoubleSpinBox* maxTemperature_ = nullptr;
  QDoubleSpinBox* tolerance_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* notes_ = nullptr;
  QTableView* view_ = nullptr;
  QPushButton* take_ = nullptr;
  QPushButton* undo_ = nullptr;
  AdviserTableModel* model_ = nullptr;
  AdviserProxyModel* proxy_ = nullptr;

  // What was advised last, and for which design.
  std::shared_ptr<Job> shown_;
  std::shared_ptr<const Standard> standard_;  // the standard cores, loaded once
  bool stale_ = true;
  bool firstRanking_ = true;

  // The advising in progress, and the workers still running: a newer design cancels the older advising and
  // starts at once, without waiting for it; each worker is joined when its last message arrives.
  std::uint64_t generation_ = 0;
  std::shared_ptr<Job> running_;
  std::map<std::uint64_t, std::thread> workers_;  // by generation
  bool advising_ = false;
};

}  // namespace quandel
