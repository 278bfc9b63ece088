#include "ui/qt/adviser_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "texts/advise_texts.h"
#include "texts/analysis_texts.h"
#include "texts/front_texts.h"
#include "texts/pattern.h"
#include "texts/tables.h"
#include "texts/window_texts.h"
#include "calc/materials.h"
#include "platform/cp1251.h"
#include "shapes/shape_data_files.h"
#include "ui/qt/adviser_table.h"
#include "ui/qt/figure_table.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/qt_prompts.h"
#include "ui/qt/tradeoff_plot.h"
#include "ui/qt/window_fit.h"

namespace quandel {

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Words(texts::WindowText key) { return QString::fromUtf8(texts::Text(key)); }

QString Caption() { return Words(texts::WindowText::kAdviserCaption); }

QDoubleSpinBox* SpinBox(QWidget* parent, double low, double high, double value, int decimals, const QString& suffix) {
  auto* box = NewDecimalBox(parent);
  box->setRange(low, high);
  box->setDecimals(decimals);
  box->setValue(value);
  box->setSuffix(suffix);
  box->setKeyboardTracking(false);  // a value counts once it is entered, not at every key
  return box;
}

// The rejected counted by their first rule, in words.
QString RejectedSummary(const std::vector<advise::CoreAdvice>& advice, const advise::Ranking& ranking) {
  std::map<advise::RejectRule, int> counts;
  for (const std::size_t i : ranking.rejected) ++counts[advice[i].rejects.front().rule];
  QStringList parts;
  for (const auto& [rule, count] : counts)
    parts << QString::fromUtf8(texts::RejectRuleName(rule)) + QStringLiteral(": ") + QString::number(count);
  return parts.isEmpty() ? QString() : QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace

// The standard cores and the library behind them, read once.
struct AdviserWindow::Standard {
  shapes::ShapeLibrary library;
  std::vector<advise::AdvisedCore> cores;
};

// One advising: what it was asked and what it found. The worker writes the results, then hands the job to
// the window's thread; only `cancel` is shared while it runs.
struct AdviserWindow::Job {
  DesignInputs design;
  std::string catalogue;
  std::string shapesFile;
  analysis::AnalysisOptions options;
  std::shared_ptr<const Standard> standard;  // given when already read; else read by the worker
  std::atomic<bool> cancel{false};

  std::string shapesProblem;  // UTF-8; empty when the standard cores are there
  std::vector<advise::AdvisedCore> cores;
  advise::AdviceRun run;
  advise::Ranking ranking;  // with the window's filter and weights
};

AdviserWindow::AdviserWindow(CQuandelDlg& dialog, Controls& controls, QWidget& mainWindow, CoreTakes& takes,
                             std::string shapesFile, Prompts* prompts)
    : QWidget(&mainWindow, Qt::Window),
      dialog_(dialog),
      controls_(controls),
      mainWindow_(mainWindow),
      takes_(takes),
      shapesFile_(std::move(shapesFile)),
      prompts_(prompts) {
  setWindowTitle(Caption());
  setWindowIcon(AppIcon());
  setFont(TextFont());
  if (prompts_ == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(this);
    prompts_ = ownPrompts_.get();
  }

  // Filters and weights.
  auto* filters = new QGridLayout;
  filters->addWidget(new QLabel(Words(texts::WindowText::kFamiliesLabel), this), 0, 0);
  families_ = new QLineEdit(this);
  families_->setPlaceholderText(Words(texts::WindowText::kFamiliesPlaceholder));
  filters->addWidget(families_, 0, 1, 1, 3);
  filters->addWidget(new QLabel(Words(texts::WindowText::kMaterialsLabel), this), 1, 0);
  auto* materialRow = new QHBoxLayout;
  for (const Material material : ListedMaterials()) {
    auto* box = new QCheckBox(Utf8(texts::ShownWindowText(MaterialRow(material).displayName)), this);
    box->setChecked(true);
    materials_.push_back(box);
    materialRow->addWidget(box);
  }
  catalogueOnly_ = new QCheckBox(Words(texts::WindowText::kCatalogueOnly), this);
  materialRow->addSpacing(12);
  materialRow->addWidget(catalogueOnly_);
  materialRow->addStretch();
  filters->addLayout(materialRow, 1, 1, 1, 3);
  filters->addWidget(new QLabel(Words(texts::WindowText::kLossWeight), this), 0, 4);
  lossWeight_ = SpinBox(this, 0, 10, 1, 2, QString());
  filters->addWidget(lossWeight_, 0, 5);
  filters->addWidget(new QLabel(Words(texts::WindowText::kVolumeWeight), this), 1, 4);
  volumeWeight_ = SpinBox(this, 0, 10, 1, 2, QString());
  filters->addWidget(volumeWeight_, 1, 5);
  const analysis::AnalysisOptions defaults;
  filters->addWidget(new QLabel(Words(texts::WindowText::kAmbientLabel), this), 0, 6);
  ambient_ = SpinBox(this, -60, 200, defaults.ambientC, 0, QStringLiteral(" °C"));
  filters->addWidget(ambient_, 0, 7);
  filters->addWidget(new QLabel(Words(texts::WindowText::kRiseLimitLabel), this), 1, 6);
  maxTemperature_ = SpinBox(this, -60, 300, defaults.maxTemperatureC, 0, QStringLiteral(" °C"));
  filters->addWidget(maxTemperature_, 1, 7);
  filters->addWidget(new QLabel(Words(texts::WindowText::kToleranceOption), this), 0, 8);
  tolerance_ = SpinBox(this, 0, 50, defaults.alTolerancePercent, 0, QStringLiteral(" %"));
  tolerance_->setPrefix(QStringLiteral("± "));
  filters->addWidget(tolerance_, 0, 9);
  showRejected_ = new QCheckBox(Words(texts::WindowText::kShowRejected), this);
  filters->addWidget(showRejected_, 1, 8, 1, 2);
  filters->addWidget(new QLabel(Utf8(texts::Text(texts::FrontText::kAdviserObjectiveLabel)), this), 2, 0);
  objective_ = new QComboBox(this);
  for (const advise::Objective objective : advise::kObjectives)
    objective_->addItem(Utf8(texts::ObjectiveName(objective)), static_cast<int>(objective));
  objective_->setCurrentIndex(objective_->findData(static_cast<int>(advise::kDefaultObjective)));
  filters->addWidget(objective_, 2, 1, 1, 3, Qt::AlignLeft);
  filters->setColumnStretch(3, 1);

  model_ = new AdviserTableModel(this);
  proxy_ = new AdviserProxyModel(this);
  proxy_->setSourceModel(model_);
  view_ = new QTableView(this);
  view_->setModel(proxy_);
  view_->setSortingEnabled(true);
  view_->sortByColumn(kColumnRank, Qt::AscendingOrder);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->setWordWrap(false);

  progress_ = new QProgressBar(this);
  progress_->setTextVisible(false);
  progress_->setMaximumHeight(fontMetrics().height());
  status_ = new QLabel(this);
  notes_ = new QLabel(this);
  notes_->setWordWrap(true);
  take_ = new QPushButton(Words(texts::WindowText::kTakeButton), this);
  undo_ = new QPushButton(Utf8(texts::Text(texts::Phrase::kUndoTake)), this);
  undo_->setEnabled(takes_.CanUndo());
  auto* close = new QPushButton(Words(texts::WindowText::kCloseButton), this);

  auto* statusRow = new QHBoxLayout;
  statusRow->addWidget(status_, 1);
  statusRow->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(notes_, 1);
  buttons->addWidget(take_);
  buttons->addWidget(undo_);
  buttons->addWidget(close);
  plot_ = new TradeOffPlot(this);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(view_);
  split->addWidget(plot_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  split->setChildrenCollapsible(false);
  // Scrolled within the screen where the screen is smaller than the filters and the table.
  auto* column = new QVBoxLayout(ScrolledContent(this));
  column->addLayout(filters);
  column->addLayout(statusRow);
  column->addWidget(split, 1);
  column->addLayout(buttons);
  resize(1180, 560);

  connect(families_, &QLineEdit::textEdited, this, [this] { Rerank(); });
  for (QCheckBox* box : materials_) connect(box, &QCheckBox::toggled, this, [this] { Rerank(); });
  connect(catalogueOnly_, &QCheckBox::toggled, this, [this] { Rerank(); });
  connect(showRejected_, &QCheckBox::toggled, this, [this](bool show) { proxy_->SetShowRejected(show); });
  for (QDoubleSpinBox* box : {lossWeight_, volumeWeight_})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { Rerank(); });
  connect(objective_, &QComboBox::currentIndexChanged, this, [this] {
    // The weights make only the score.
    lossWeight_->setEnabled(Objective() == advise::Objective::kScore);
    volumeWeight_->setEnabled(Objective() == advise::Objective::kScore);
    Rerank();
  });
  lossWeight_->setEnabled(advise::kDefaultObjective == advise::Objective::kScore);
  volumeWeight_->setEnabled(advise::kDefaultObjective == advise::Objective::kScore);
  connect(plot_, &TradeOffPlot::rowClicked, this, [this](int row) { SelectModelRow(row); });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    const QModelIndex source = proxy_->mapToSource(current);
    plot_->SetSelectedRow(source.isValid() ? std::optional<int>(source.row()) : std::nullopt);
  });
  for (QDoubleSpinBox* box : {ambient_, maxTemperature_, tolerance_})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
      if (isVisible())
        StartAdvising();
      else
        stale_ = true;
    });
  connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { TakeRow(index.row()); });
  connect(take_, &QPushButton::clicked, this, [this] { TakeSelected(); });
  connect(undo_, &QPushButton::clicked, this, [this] { UndoTake(); });
  takes_.AddChangeListener([window = QPointer<AdviserWindow>(this)] {
    if (window) window->UndoChanged();
  });
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  notes_->setText(Words(texts::WindowText::kAdviserLegend));
  progress_->hide();
}

AdviserWindow::~AdviserWindow() {
  if (running_) running_->cancel = true;  // older ones are cancelled already
  for (auto& [generation, worker] : workers_) worker.join();
}

void AdviserWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_ || !AdvisedDesignIsCurrent()) StartAdvising();
}

void AdviserWindow::OnDesignCalculated() {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  if (!AdvisedDesignIsCurrent()) StartAdvising();
}

bool AdviserWindow::AdvisedDesignIsCurrent() const {
  // The job in progress, else the one shown.
  const Job* job = running_ ? running_.get() : shown_.get();
  if (job == nullptr) return false;
  const CQuandelDlg& dialog = dialog_;
  const analysis::AnalysisOptions options = Options();
  return advise::SameAdviceFor(job->design, dialog.lastInputs()) && job->catalogue == dialog.m_strBaseCores &&
         job->options.ambientC == options.ambientC && job->options.maxTemperatureC == options.maxTemperatureC &&
         job->options.alTolerancePercent == options.alTolerancePercent;
}

analysis::AnalysisOptions AdviserWindow::Options() const {
  analysis::AnalysisOptions options;
  options.ambientC = ambient_->value();
  options.maxTemperatureC = maxTemperature_->value();
  options.alTolerancePercent = tolerance_->value();
  return options;
}

advise::Objective AdviserWindow::Objective() const {
  const int value = objective_->currentData().toInt();
  for (const advise::Objective objective : advise::kObjectives)
    if (static_cast<int>(objective) == value) return objective;
  return advise::kDefaultObjective;
}

const advise::Ranking* AdviserWindow::ranking() const { return shown_ ? &shown_->ranking : nullptr; }

advise::CoreFilter AdviserWindow::Filter() const {
  advise::CoreFilter filter;
  filter.families = advise::SplitList(families_->text().toStdString());
  bool all = true;
  for (QCheckBox* box : materials_) all = all && box->isChecked();
  if (!all) {
    for (size_t position = 0; position < materials_.size(); ++position)
      if (materials_[position]->isChecked())
        filter.materials.push_back(MaterialRow(MaterialAtListPosition(static_cast<int>(position))).token);
    if (filter.materials.empty()) filter.materials.push_back("-");  // none chosen: nothing passes
  }
  filter.catalogueOnly = catalogueOnly_->isChecked();
  return filter;
}

void AdviserWindow::StartAdvising() {
  stale_ = false;
  // An older advising is cancelled; it stops after the core it is on, and is joined when it has ended.
  if (running_) running_->cancel = true;

  auto job = std::make_shared<Job>();
  const CQuandelDlg& dialog = dialog_;
  job->design = dialog.lastInputs();
  job->catalogue = dialog.m_strBaseCores;
  job->shapesFile = shapesFile_;
  job->options = Options();
  job->standard = standard_;
  running_ = job;
  advising_ = true;
  const std::uint64_t generation = ++generation_;
  progress_->setRange(0, 0);
  progress_->show();
  status_->setText(Words(texts::WindowText::kAdvising));

  workers_[generation] = std::thread([this, job, generation] {
    if (!job->standard) {
      const std::optional<std::string> file = shapes::LocateShapesFile(job->shapesFile, shapes::ProgramFolder());
      std::string error;
      std::optional<shapes::LoadedShapes> loaded;
      if (file) loaded = shapes::LoadShapes(*file, error);
      if (loaded) {
        auto standard = std::make_shared<Standard>();
        standard->library = std::move(loaded->library);
        standard->cores = advise::StandardCores(standard->library);
        job->standard = std::move(standard);
      } else {
        job->shapesProblem = file ? error : texts::Fill(texts::Text(texts::WindowText::kNoShapeData), {}, {{'n', shapes::kShapesFileName}});
      }
    }
    job->cores =
        advise::CatalogueCores(job->catalogue, job->standard ? &job->standard->library : nullptr, &job->cancel);
    if (job->cancel) {
      job->run.cancelled = true;
      QMetaObject::invokeMethod(this, [this, generation, job] { OnFinished(generation, job); }, Qt::QueuedConnection);
      return;
    }
    if (job->standard) job->cores.insert(job->cores.end(), job->standard->cores.begin(), job->standard->cores.end());
    advise::RunControl control;
    control.cancel = &job->cancel;
    int lastPercent = -1;
    control.progress = [&](std::size_t done, std::size_t total) {
      const int percent = total > 0 ? static_cast<int>(100 * done / total) : 100;
      if (percent == lastPercent) return;
      lastPercent = percent;
      // The window outlives this thread (it joins it), and a queued call to it dies with it.
      QMetaObject::invokeMethod(
          this, [this, generation, done, total] { OnProgress(generation, static_cast<int>(done), static_cast<int>(total)); },
          Qt::QueuedConnection);
    };
    job->run = advise::AdviseCores(job->design, job->cores, job->options, control);
    QMetaObject::invokeMethod(this, [this, generation, job] { OnFinished(generation, job); }, Qt::QueuedConnection);
  });
}

void AdviserWindow::OnProgress(std::uint64_t generation, int done, int total) {
  if (generation != generation_) return;
  progress_->setRange(0, total);
  progress_->setValue(done);
}

void AdviserWindow::OnFinished(std::uint64_t generation, std::shared_ptr<Job> job) {
  // Posting this was the worker's last act: it has ended or is about to.
  const auto worker = workers_.find(generation);
  if (worker != workers_.end()) {
    worker->second.join();
    workers_.erase(worker);
  }
  if (generation != generation_ || job->run.cancelled) return;
  running_.reset();
  advising_ = false;
  if (job->standard) standard_ = job->standard;
  shown_ = std::move(job);
  progress_->hide();
  Rerank();
  if (isVisible() && !AdvisedDesignIsCurrent()) StartAdvising();  // the design moved on meanwhile
}

void AdviserWindow::Rerank() {
  if (!shown_) return;
  Job& job = *shown_;
  job.ranking = advise::RankAdvice(job.cores, job.run.advice, Filter(), {lossWeight_->value(), volumeWeight_->value()},
                                   Objective());
  model_->SetRanking(&job.cores, &job.run.advice, job.ranking);
  ShowPlot();
  if (firstRanking_ && !job.ranking.ranked.empty()) {
    // Columns as wide as their texts, and the window wide enough to show them all (within the screen).
    view_->resizeColumnsToContents();
    firstRanking_ = false;
    int width = 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kColumnReason; ++column) width += view_->columnWidth(column);
    width += view_->fontMetrics().horizontalAdvance(Words(texts::WindowText::kRejectColumn)) + 24;
    // The table sits in the splitter above the plot; the margins are those of the scrolled content around it.
    QWidget* content = view_->parentWidget();
    while (content != nullptr && content->layout() == nullptr) content = content->parentWidget();
    const QMargins margins = content != nullptr ? content->layout()->contentsMargins() : QMargins();
    width += margins.left() + margins.right() + view_->verticalScrollBar()->sizeHint().width();
    if (width > this->width()) resize(width, height());
    FitIntoScreen(this);
  }
  std::size_t withMargin = 0;
  for (const advise::RankedCore& ranked : job.ranking.ranked) withMargin += ranked.withMargin ? 1 : 0;
  std::string objective = texts::ObjectiveName(job.ranking.objective);
  if (job.ranking.objective == advise::Objective::kScore)
    objective += texts::Fill(texts::Text(texts::FrontText::kAdviserWeights), {lossWeight_->value(), volumeWeight_->value()});
  QString status = Utf8(texts::Fill(texts::Text(texts::FrontText::kAdviserStatus),
                                    {static_cast<double>(job.ranking.ranked.size()), static_cast<double>(withMargin),
                                     static_cast<double>(job.ranking.rejected.size())},
                                    {{'s', RejectedSummary(job.run.advice, job.ranking).toStdString()}, {'n', objective}}));
  if (!job.shapesProblem.empty())
    status += Words(texts::WindowText::kCatalogueOnlyStatus).replace(QStringLiteral("{n}"), Utf8(job.shapesProblem));
  if (dialog_.lastCalculationEnd() == CalculationEnd::kVoltageError)
    status += Words(texts::WindowText::kMainStopped);
  status_->setText(status);
  emit rankingShown();
}

void AdviserWindow::ShowPlot() {
  std::vector<TradeOffPlot::Point> points;
  if (shown_) {
    const Job& job = *shown_;
    // The model lists the ranked cores first, in their order: ranked[k] is model row k.
    for (std::size_t k = 0; k < job.ranking.ranked.size(); ++k) {
      const advise::RankedCore& ranked = job.ranking.ranked[k];
      const advise::CoreAdvice& a = job.run.advice[ranked.adviceIndex];
      const advise::AdvisedCore& core = job.cores[a.coreIndex];
      points.push_back({core.veCm3, a.figures.totalLossW.value_or(NAN), ranked.onFront, ranked.rank == 1,
                        static_cast<int>(k), Utf8(core.name)});
    }
  }
  plot_->SetPoints(std::move(points));
  plot_->SetSelectedRow(std::nullopt);
}

void AdviserWindow::SelectModelRow(int row) {
  const QModelIndex shown = proxy_->mapFromSource(model_->index(row, 0));
  if (!shown.isValid()) return;
  view_->selectRow(shown.row());
  view_->scrollTo(shown);
}

void AdviserWindow::TakeSelected() {
  const QModelIndexList rows = view_->selectionModel() ? view_->selectionModel()->selectedRows() : QModelIndexList();
  if (rows.isEmpty()) {
    prompts_->ShowMessage(Cp1251(texts::Text(texts::WindowText::kChooseCore)),
                          Cp1251(texts::Text(texts::WindowText::kAdviserCaption)), MessageButtons::Ok);
    return;
  }
  TakeRow(rows.front().row());
}

TakeOutcome AdviserWindow::TakeRow(int row) {
  const QModelIndex source = proxy_->mapToSource(proxy_->index(row, 0));
  const advise::AdvisedCore* core = model_->CoreAt(source.row());
  const advise::CoreAdvice* advice = model_->AdviceAt(source.row());
  if (core == nullptr || advice == nullptr) return TakeOutcome::kNotFound;
  if (!advice->gap.chosenMicrometres) {
    prompts_->ShowMessage(Cp1251(texts::Fill(texts::Text(texts::WindowText::kNoGapToTake), {}, {{'n', core->name}})),
                          Cp1251(texts::Text(texts::WindowText::kAdviserCaption)), MessageButtons::Ok);
    return TakeOutcome::kNotFound;
  }
  // Copies: taking recalculates, and a new ranking may replace the table meanwhile.
  const advise::AdvisedCore taken = *core;
  const std::string gapText = Cp1251(advice->figures.gapText);
  const TakeOutcome outcome = takes_.Take(*prompts_, taken, gapText);
  const std::string text = TakeOutcomeText(outcome, taken);
  // How a core was taken is no warning: it stands in the status line; why one was not is a message.
  if (outcome == TakeOutcome::kTakenByData)
    status_->setText(Utf8(text));
  else if (!text.empty())
    prompts_->ShowMessage(Cp1251(text), Cp1251(texts::Text(texts::WindowText::kAdviserCaption)), MessageButtons::Ok);
  if (outcome == TakeOutcome::kTaken || outcome == TakeOutcome::kTakenByData) mainWindow_.activateWindow();
  return outcome;
}

void AdviserWindow::UndoChanged() { undo_->setEnabled(takes_.CanUndo()); }

void AdviserWindow::UndoTake() {
  if (!takes_.CanUndo()) return;
  const std::string text = UndoOutcomeText(takes_.Undo());
  if (!text.empty()) prompts_->ShowMessage(Cp1251(text), Cp1251(texts::Text(texts::WindowText::kAdviserCaption)), MessageButtons::Ok);
}

}  // namespace quandel
