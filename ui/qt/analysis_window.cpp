#include "ui/qt/analysis_window.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "analysis/from_design.h"
#include "report/supply_scan_plot.h"
#include "texts/analysis_texts.h"
#include "texts/pattern.h"
#include "texts/window_texts.h"
#include "ui/analysis_view/analysis_rows.h"
#include "ui/analysis_view/analysis_settings.h"
#include "ui/analysis_view/current_plot_data.h"
#include "ui/analysis_view/standard_bobbin.h"
#include "ui/qt/current_plot.h"
#include "ui/qt/figure_table.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/window_fit.h"
#include "ui/qt/scan_plot.h"

namespace quandel {

namespace {

constexpr int kSpacingPx = 6;
constexpr int kOptionDecimals = 1;  // of the temperatures and the tolerance

const QColor kBindingBackground(255, 222, 130);

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Words(texts::WindowText key) { return QString::fromUtf8(texts::Text(key)); }

QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(Text(text));
  item->setTextAlignment(alignment);
  return item;
}

constexpr Qt::Alignment kFigureAlignment = Qt::AlignRight | Qt::AlignVCenter;

void FillFigureTable(QTableWidget* table, const std::vector<FigureRow>& rows) {
  table->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < table->rowCount(); ++i) {
    const FigureRow& row = rows[static_cast<std::size_t>(i)];
    table->setItem(i, 0, Cell(row.quantity));
    table->setItem(i, 1, Cell(row.value, kFigureAlignment));
  }
  FitFigureTable(table);
}

QString VerdictStyle(analysis::VerdictStatus status) {
  const char* colours = "background: #ececec; border: 1px solid #b4b4b4;";
  switch (status) {
    case analysis::VerdictStatus::kPass: colours = "background: #ddf0d5; border: 1px solid #8cbf7a;"; break;
    case analysis::VerdictStatus::kWarning: colours = "background: #fcefc4; border: 1px solid #d8b24a;"; break;
    case analysis::VerdictStatus::kFail: colours = "background: #f6d2cf; border: 1px solid #cc6a60;"; break;
    case analysis::VerdictStatus::kUnknown: break;
  }
  return QStringLiteral("QLabel { %1 padding: 4px; font-weight: bold; }").arg(QString::fromLatin1(colours));
}

}  // namespace

AnalysisWindow::AnalysisWindow(std::string workFolder, FileStore& files, QWidget* parent)
    : QWidget(parent, Qt::Window), workFolder_(std::move(workFolder)), files_(files) {
  EnsureQuandelLook();
  setWindowTitle(Words(texts::WindowText::kAnalysisTitle));
  setWindowIcon(AppIcon());
  setFont(LayoutFont());
  options_ = ReadAnalysisSettings(files_, workFolder_);

  // Everything in one scrolled area: on a small screen the window stays within it and the figures can be
  // scrolled to, however tall the sections grow (a calibration's results among them).
  auto* column = new QVBoxLayout(ScrolledContent(this));
  column->setSpacing(kSpacingPx);
  BuildOptions(column);

  verdict_ = new QLabel(this);
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(verdict_);

  // The summary: losses and temperatures at both supply ends; the winding; the saturation check.
  auto* summary = new QHBoxLayout;
  summary->setSpacing(kSpacingPx);
  lossTable_ =
      MakeFigureTable({Words(texts::WindowText::kLossesHeading), QString(), QString(), Words(texts::WindowText::kModelHeading)},
                      this);
  windingTable_ = MakeFigureTable({Words(texts::WindowText::kWindingHeading), QString()}, this);
  saturationTable_ = MakeFigureTable({Words(texts::WindowText::kSaturationHeading), QString()}, this);
  auto* lists = new QVBoxLayout;
  lists->setSpacing(kSpacingPx);
  lists->addWidget(windingTable_);
  lists->addWidget(saturationTable_);
  lists->addStretch(1);
  summary->addWidget(lossTable_, 0, Qt::AlignTop);
  summary->addLayout(lists);
  summary->addStretch(1);
  column->addLayout(summary);

  sections_ = new QTabWidget(this);
  // The plot, and saving it.
  auto* plotPage = new QWidget(sections_);
  auto* plotColumn = new QVBoxLayout(plotPage);
  plot_ = new CurrentPlot(plotPage);
  plotColumn->addWidget(plot_, 1);
  auto* saveRow = new QHBoxLayout;
  auto* save = new QPushButton(Words(texts::WindowText::kSavePlotButton), plotPage);
  connect(save, &QPushButton::clicked, this, [this] { SavePlotAs(); });
  saveRow->addStretch(1);
  saveRow->addWidget(save);
  plotColumn->addLayout(saveRow);
  sections_->addTab(plotPage, Words(texts::WindowText::kPlotTab));
  // The supply range scanned.
  auto* scanPage = new QWidget(sections_);
  auto* scanColumn = new QVBoxLayout(scanPage);
  QStringList scanTitles;
  for (const char* title : ScanColumnTitles()) scanTitles << QString::fromUtf8(title);
  scanTable_ = MakeFigureTable(scanTitles, scanPage);
  scanTable_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  auto* scanRow = new QHBoxLayout;
  scanRow->setSpacing(kSpacingPx);
  scanRow->addWidget(scanTable_, 0, Qt::AlignLeft | Qt::AlignTop);
  scanPlot_ = new ScanPlot(scanPage);
  scanRow->addWidget(scanPlot_, 1, Qt::AlignTop);
  scanColumn->addLayout(scanRow);
  scanSources_ = new QLabel(scanPage);
  scanSources_->setWordWrap(true);
  scanSources_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  scanColumn->addWidget(scanSources_);
  auto* scanLegend = new QLabel(Words(texts::WindowText::kScanLegend), scanPage);
  scanLegend->setWordWrap(true);
  scanColumn->addWidget(scanLegend);
  scanColumn->addStretch(1);
  sections_->addTab(scanPage, Words(texts::WindowText::kScanTab));
  // The worst case.
  auto* worstPage = new QWidget(sections_);
  auto* worstColumn = new QVBoxLayout(worstPage);
  QStringList titles;
  for (const char* title : WorstCaseColumnTitles()) titles << QString::fromUtf8(title);
  worstCaseTable_ = MakeFigureTable(titles, worstPage);
  worstCaseTable_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  worstColumn->addWidget(worstCaseTable_, 0, Qt::AlignLeft);
  binding_ = new QLabel(worstPage);
  binding_->setWordWrap(true);
  worstColumn->addWidget(binding_);
  hotCorner_ = new QLabel(worstPage);
  worstColumn->addWidget(hotCorner_);
  auto* legend = new QLabel(
      QString::fromStdString(texts::Fill(texts::Text(texts::WindowText::kWorstLegend), {}, {{'n', BindingCornerWord()}})),
      worstPage);
  legend->setWordWrap(true);
  worstColumn->addWidget(legend);
  worstColumn->addStretch(1);
  sections_->addTab(worstPage, Words(texts::WindowText::kWorstTab));
  // The assumptions behind the figures.
  notes_ = new QLabel(sections_);
  notes_->setWordWrap(true);
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notes_->setMargin(kSpacingPx);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sections_->addTab(notes_, Words(texts::WindowText::kNotesTab));
  column->addWidget(sections_, 1);

  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->hide();
  column->addWidget(status_);

  ShowOptions();
  Analyse();
}

void AnalysisWindow::BuildOptions(QBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(kSpacingPx);
  auto addLabelled = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field);
    row->addSpacing(3 * kSpacingPx);
  };
  const QString degrees = QStringLiteral(" \u00B0C");
  ambient_ = MakeNumberBox(kLowestSettingTemperatureC, kHighestSettingTemperatureC, kOptionDecimals, QString(),
                           degrees, this);
  tolerance_ = MakeNumberBox(0, kHighestAlTolerancePercent, kOptionDecimals, QStringLiteral("\u00B1 "),
                             QStringLiteral(" %"), this);
  wireGrade_ = new QComboBox(this);
  wireGrade_->addItems({QStringLiteral("1"), QStringLiteral("2")});
  maxTemperature_ = MakeNumberBox(kLowestSettingTemperatureC, kHighestSettingTemperatureC, kOptionDecimals,
                                  QString(), degrees, this);
  addLabelled(Words(texts::WindowText::kAmbientOption), ambient_);
  addLabelled(Words(texts::WindowText::kToleranceOption), tolerance_);
  addLabelled(Words(texts::WindowText::kWireGradeOption), wireGrade_);
  addLabelled(Words(texts::WindowText::kMaxTemperatureOption), maxTemperature_);
  row->addStretch(1);
  column->addLayout(row);

  for (QDoubleSpinBox* box : {ambient_, tolerance_, maxTemperature_})
    connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { OnOptionEdited(); });
  connect(wireGrade_, qOverload<int>(&QComboBox::activated), this, [this] { OnOptionEdited(); });
}

// The widgets from the options, without the notices a user's change would send.
void AnalysisWindow::ShowOptions() {
  const QSignalBlocker blockAmbient(ambient_), blockTolerance(tolerance_), blockMaximum(maxTemperature_);
  ambient_->setValue(options_.ambientC);
  tolerance_->setValue(options_.alTolerancePercent);
  wireGrade_->setCurrentIndex(options_.wireGrade == 2 ? 1 : 0);
  maxTemperature_->setValue(options_.maxTemperatureC);
}

void AnalysisWindow::OnOptionEdited() {
  // Only what the user changed goes to the file: another window's change of another setting stays.
  const analysis::AnalysisOptions shown = options_;
  options_.ambientC = ambient_->value();
  options_.alTolerancePercent = tolerance_->value();
  options_.wireGrade = wireGrade_->currentIndex() == 1 ? 2 : 1;
  options_.maxTemperatureC = maxTemperature_->value();
  const analysis::AnalysisOptions now = options_;
  SaveOptions([shown, now](analysis::AnalysisOptions& kept) {
    if (now.ambientC != shown.ambientC) kept.ambientC = now.ambientC;
    if (now.alTolerancePercent != shown.alTolerancePercent) kept.alTolerancePercent = now.alTolerancePercent;
    if (now.wireGrade != shown.wireGrade) kept.wireGrade = now.wireGrade;
    if (now.maxTemperatureC != shown.maxTemperatureC) kept.maxTemperatureC = now.maxTemperatureC;
  });
  Analyse();
}

void AnalysisWindow::SaveOptions(const std::function<void(analysis::AnalysisOptions&)>& edit) {
  std::string reason;
  if (ChangeAnalysisSettings(files_, workFolder_, edit, &reason)) {
    status_->hide();
  } else {
    status_->setText(Words(texts::WindowText::kSettingsNotSaved)
                         .replace(QStringLiteral("{n}"), QString::fromLocal8Bit(AnalysisSettingsPath(workFolder_).c_str()))
                         .replace(QStringLiteral("{s}"), FromCp1251(reason)));
    status_->show();
  }
}

void AnalysisWindow::Follow(const DesignInputs& inputs, const CalculationOutcome& outcome, const std::string& coreName) {
  input_ = analysis::AnalysisInputFromDesign(inputs, outcome);
  ApplyStandardBobbin(coreName, input_);
  followed_ = SampleOf(inputs, coreName);
  if (measuredOn_ && !SameSample(*measuredOn_, followed_)) {
    // Measured on another core or gap: it no longer speaks for this one.
    staleCalibration_ = measuredOn_;
    measuredOn_.reset();
    options_.measuredAlNH.reset();
    options_.measuredInductanceUH.reset();
    options_.measuredTurns.reset();
  }
  Analyse();
}

void AnalysisWindow::SetWoundPartOptions(const analysis::AnalysisOptions& options, bool measurementEntered) {
  // How the gap is made, the current limit and the lead length are kept in the settings file (the measurement is not: it
  // belongs to one wound sample).
  const bool makingChanged = options_.gapMaking != options.gapMaking;
  const bool limitChanged = options_.currentLimitA != options.currentLimitA;
  const bool leadChanged = options_.leadLengthMm != options.leadLengthMm;
  options_.gapMaking = options.gapMaking;
  options_.currentLimitA = options.currentLimitA;
  options_.leadLengthMm = options.leadLengthMm;
  if (measurementEntered) {
    options_.measuredAlNH = options.measuredAlNH;
    options_.measuredInductanceUH = options.measuredInductanceUH;
    options_.measuredTurns = options.measuredTurns;
    const bool measured = options.measuredAlNH || options.measuredInductanceUH || options.measuredTurns;
    measuredOn_.reset();
    if (measured) measuredOn_ = followed_;
    staleCalibration_.reset();
  }
  if (makingChanged || limitChanged || leadChanged) {
    SaveOptions([options, makingChanged, limitChanged, leadChanged](analysis::AnalysisOptions& kept) {
      if (makingChanged) kept.gapMaking = options.gapMaking;
      if (limitChanged) kept.currentLimitA = options.currentLimitA;
      if (leadChanged) kept.leadLengthMm = options.leadLengthMm;
    });
  }
  Analyse();
}

void AnalysisWindow::Analyse() {
  result_ = analysis::Analyze(input_, options_);
  ShowResult();
}

void AnalysisWindow::ShowResult() {
  const analysis::AnalysisResult& r = result_;
  verdict_->setText(Text(texts::VerdictText(r.verdict)));
  verdict_->setStyleSheet(VerdictStyle(r.verdict.status));

  const std::array<std::string, 2> ends = SupplyColumnTitles(r);
  lossTable_->setHorizontalHeaderLabels(
      {Words(texts::WindowText::kLossesHeading), Text(ends[0]), Text(ends[1]), Words(texts::WindowText::kModelHeading)});
  const std::vector<LossRow> losses = LossRows(r);
  lossTable_->setRowCount(static_cast<int>(losses.size()));
  for (int i = 0; i < lossTable_->rowCount(); ++i) {
    const LossRow& row = losses[static_cast<std::size_t>(i)];
    lossTable_->setItem(i, 0, Cell(row.quantity));
    lossTable_->setItem(i, 1, Cell(row.atEnds[0], kFigureAlignment));
    lossTable_->setItem(i, 2, Cell(row.atEnds[1], kFigureAlignment));
    lossTable_->setItem(i, 3, Cell(row.model));
  }
  FitFigureTable(lossTable_);
  FillFigureTable(windingTable_, WindingRows(input_, r));
  FillFigureTable(saturationTable_, SaturationRows(input_, r));

  const std::vector<WorstCaseRow> worst = WorstCaseRows(r);
  worstCaseTable_->setRowCount(static_cast<int>(worst.size()));
  for (int i = 0; i < worstCaseTable_->rowCount(); ++i) {
    const WorstCaseRow& row = worst[static_cast<std::size_t>(i)];
    for (std::size_t c = 0; c < kWorstCaseColumnCount; ++c) {
      const bool words = c == kColumnInductanceCorner || c == kColumnMode || c == kColumnMark;
      QTableWidgetItem* item = Cell(row.texts[c], words ? Qt::AlignLeft | Qt::AlignVCenter : kFigureAlignment);
      if (row.binding) item->setBackground(kBindingBackground);
      const bool over = (c == kColumnFluxToLimit && row.overFluxLimit) ||
                        (c == kColumnFluxToSaturation && row.overSaturation) ||
                        (c == kColumnPeakFlux && (row.overFluxLimit || row.overSaturation));
      if (over) {
        item->setBackground(kFlaggedBackground);
        item->setForeground(kFlaggedText);
      }
      if (c == kColumnMark && row.binding) {
        QFont bold = worstCaseTable_->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      worstCaseTable_->setItem(i, static_cast<int>(c), item);
    }
  }
  FitFigureTable(worstCaseTable_);
  const std::vector<ScanRow> scan = ScanRows(r);
  scanTable_->setRowCount(static_cast<int>(scan.size()));
  for (int i = 0; i < scanTable_->rowCount(); ++i) {
    const ScanRow& row = scan[static_cast<std::size_t>(i)];
    for (std::size_t c = 0; c < kScanColumnCount; ++c) {
      const bool words = c == kScanMode || c == kScanLossModel;
      QTableWidgetItem* item = Cell(row.texts[c], words ? Qt::AlignLeft | Qt::AlignVCenter : kFigureAlignment);
      if (row.hottest) item->setBackground(kBindingBackground);
      if (row.supplyEnd) {
        QFont italic = scanTable_->font();
        italic.setItalic(true);
        item->setFont(italic);
      }
      scanTable_->setItem(i, static_cast<int>(c), item);
    }
  }
  FitFigureTable(scanTable_);
  scanPlot_->SetSvg(report::SupplyScanPlotSvg(r.supplyScan));
  scanSources_->setText(Text(texts::ScanSourcesText(r.supplyScan, r.saturation, input_.aeMm2)));
  binding_->setText(Text(BindingCornerText(r)));
  hotCorner_->setText(Text(HotCornerText(r)));

  QString notes;
  for (const analysis::Note& note : r.notes)
    notes += QStringLiteral("\u2022 ") + Text(texts::NoteText(note)) + QLatin1Char('\n');
  notes_->setText(notes.trimmed());

  plot_->SetData(CurrentPlotDataOf(r));
  emit analysed();
}

void AnalysisWindow::SavePlotAs() {
  const QString png = Words(texts::WindowText::kPngFilter);
  const QString svg = Words(texts::WindowText::kSvgFilter);
  QString chosen = png;
  const QString proposed = QString::fromLocal8Bit(JoinPath(workFolder_, texts::Text(texts::WindowText::kPlotFileName)).c_str());
  QString path = QFileDialog::getSaveFileName(this, Words(texts::WindowText::kSavePlotTitle), proposed,
                                              png + QStringLiteral(";;") + svg, &chosen);
  if (path.isEmpty()) return;
  if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
      !path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
    path += chosen == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  QString reason;
  if (!plot_->SaveAs(path, &reason)) QMessageBox::warning(this, Words(texts::WindowText::kWarningCaption), reason);
}

}  // namespace quandel
