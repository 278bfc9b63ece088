#include "ui/analysis_view/analysis_settings.h"
#include "ui/qt/wound_part_page.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "texts/card_texts.h"
#include "texts/winding_card.h"
#include "texts/window_texts.h"
#include "ui/qt/analysis_window.h"
#include "ui/qt/figure_table.h"
#include "ui/analysis_view/wound_part_rows.h"

namespace quandel {

namespace {

constexpr int kSpacingPx = 6;
// The inputs' ranges: a current limit up to 100 kA (kHighestSettingCurrentLimitA), inductances up to 1 H,
// AL up to 1 mH per turn squared.
constexpr double kHighestInductanceUH = 1e6;
constexpr double kHighestAlNH = 1e6;
constexpr int kHighestTestTurns = 100000;
// What the boxes start with: 10 test turns, and the inductance they would have with the calculation's AL.
constexpr int kDefaultTestTurns = 10;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Words(texts::WindowText key) { return QString::fromUtf8(texts::Text(key)); }

void FillRows(QTableWidget* table, const std::vector<WoundPartRow>& rows) {
  table->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < table->rowCount(); ++i) {
    const WoundPartRow& row = rows[static_cast<std::size_t>(i)];
    auto* quantity = new QTableWidgetItem(Text(row.quantity));
    auto* value = new QTableWidgetItem(Text(row.value));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row.flagged) {
      value->setBackground(kFlaggedBackground);
      value->setForeground(kFlaggedText);
    }
    table->setItem(i, 0, quantity);
    table->setItem(i, 1, value);
  }
  FitFigureTable(table);
}

QGroupBox* Group(const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* column = new QVBoxLayout(group);
  column->setSpacing(kSpacingPx);
  return group;
}

}  // namespace

WoundPartPage::WoundPartPage(AnalysisWindow* window, QWidget* parent) : QWidget(parent), window_(window) {
  auto* column = new QVBoxLayout(this);
  column->setSpacing(kSpacingPx);
  auto* top = new QHBoxLayout;
  top->setSpacing(kSpacingPx);

  // How the gap is made.
  QGroupBox* gap = Group(Words(texts::WindowText::kGapGroup), this);
  gapMaking_ = new QComboBox(gap);
  for (const char* name : GapMakingNames()) gapMaking_->addItem(QString::fromUtf8(name));
  gap->layout()->addWidget(gapMaking_);
  gapTable_ = MakeFigureTable({Words(texts::WindowText::kGapColumn), QString()}, gap);
  gap->layout()->addWidget(gapTable_);
  static_cast<QVBoxLayout*>(gap->layout())->addStretch(1);
  top->addWidget(gap);

  // The controller's current limit.
  QGroupBox* limit = Group(Words(texts::WindowText::kLimitGroup), this);
  auto* limitRow = new QHBoxLayout;
  auto* limitLabel = new QLabel(Words(texts::WindowText::kLimitLabel), limit);
  currentLimit_ = MakeNumberBox(0, kHighestSettingCurrentLimitA, 2, QString(), Words(texts::WindowText::kAmpereSuffix), limit);
  currentLimit_->setSpecialValueText(Words(texts::WindowText::kNotSet));  // 0: not set
  limitLabel->setBuddy(currentLimit_);
  limitRow->addWidget(limitLabel);
  limitRow->addWidget(currentLimit_);
  limitRow->addStretch(1);
  static_cast<QVBoxLayout*>(limit->layout())->addLayout(limitRow);
  currentLimitTable_ = MakeFigureTable({Words(texts::WindowText::kSaturationAtLimit), QString()}, limit);
  limit->layout()->addWidget(currentLimitTable_);
  auto* limitNote = new QLabel(Words(texts::WindowText::kLimitNote),
                               limit);
  limitNote->setWordWrap(true);
  limit->layout()->addWidget(limitNote);
  static_cast<QVBoxLayout*>(limit->layout())->addStretch(1);
  top->addWidget(limit);

  // The winding on the bobbin.
  QGroupBox* winding = Group(Words(texts::WindowText::kWindingGroup), this);
  auto* leadRow = new QHBoxLayout;
  auto* leadLabel = new QLabel(QString::fromUtf8(texts::Text(texts::CardText::kLeadLengthField)), winding);
  leadLength_ = MakeNumberBox(0, analysis::kHighestLeadLengthMm, 0, QString(), Words(texts::WindowText::kMillimetreSuffix), winding);
  leadLabel->setBuddy(leadLength_);
  leadRow->addWidget(leadLabel);
  leadRow->addWidget(leadLength_);
  leadRow->addStretch(1);
  static_cast<QVBoxLayout*>(winding->layout())->addLayout(leadRow);
  windingTable_ = MakeFigureTable({Words(texts::WindowText::kWindingColumn), QString()}, winding);
  winding->layout()->addWidget(windingTable_);
  static_cast<QVBoxLayout*>(winding->layout())->addStretch(1);
  top->addWidget(winding);
  top->addStretch(1);
  column->addLayout(top);

  // The bill of materials, and the rule its insulation between layers follows.
  QGroupBox* bom = Group(QString::fromUtf8(texts::Text(texts::CardText::kBillOfMaterials)), this);
  bomTable_ = MakeFigureTable({QString::fromUtf8(texts::Text(texts::CardText::kBillOfMaterials)), QString()}, bom);
  bom->layout()->addWidget(bomTable_);
  bomRule_ = new QLabel(bom);
  bomRule_->setWordWrap(true);
  bom->layout()->addWidget(bomRule_);
  column->addWidget(bom);

  // The calibration from a measurement.
  QGroupBox* calibration = Group(Words(texts::WindowText::kCalibrationGroup), this);
  auto* inputs = new QHBoxLayout;
  inputs->setSpacing(kSpacingPx);
  measurement_ = new QComboBox(calibration);
  measurement_->addItems({Words(texts::WindowText::kNoMeasurementItem), Words(texts::WindowText::kTestWindingItem),
                          Words(texts::WindowText::kMeasuredAlItem)});
  inductance_ = MakeNumberBox(0.001, kHighestInductanceUH, 3, QString(), Words(texts::WindowText::kMicrohenrySuffix), calibration);
  testTurns_ = new QSpinBox(calibration);
  testTurns_->setRange(1, kHighestTestTurns);
  testTurns_->setSuffix(Words(texts::WindowText::kTurnsSuffix));
  testTurns_->setKeyboardTracking(false);
  al_ = MakeNumberBox(0.1, kHighestAlNH, 1, QString(), Words(texts::WindowText::kNanohenrySuffix), calibration);
  auto addLabelled = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, calibration);
    label->setBuddy(field);
    inputs->addWidget(label);
    inputs->addWidget(field);
    inputs->addSpacing(2 * kSpacingPx);
  };
  addLabelled(Words(texts::WindowText::kMeasurementLabel), measurement_);
  addLabelled(QStringLiteral("L:"), inductance_);
  addLabelled(Words(texts::WindowText::kTurnsLabelLower), testTurns_);
  addLabelled(QStringLiteral("AL:"), al_);
  inputs->addStretch(1);
  static_cast<QVBoxLayout*>(calibration->layout())->addLayout(inputs);
  auto* results = new QHBoxLayout;
  results->setSpacing(kSpacingPx);
  calibrationTable_ = MakeFigureTable({Words(texts::WindowText::kByMeasurementColumn), QString()}, calibration);
  QStringList cornerTitles;
  for (const char* title : CalibrationCornerTitles()) cornerTitles << QString::fromUtf8(title);
  cornerTable_ = MakeFigureTable(cornerTitles, calibration);
  results->addWidget(calibrationTable_, 0, Qt::AlignTop);
  results->addWidget(cornerTable_, 0, Qt::AlignTop);
  results->addStretch(1);
  static_cast<QVBoxLayout*>(calibration->layout())->addLayout(results);
  hint_ = new QLabel(QString::fromUtf8(NoMeasurementText()), calibration);
  hint_->setWordWrap(true);
  calibration->layout()->addWidget(hint_);
  column->addWidget(calibration);
  column->addStretch(1);

  // The boxes start with the calculation's AL on 10 test turns, which changes nothing until chosen.
  const analysis::AnalysisOptions& options = window_->options();
  {
    const QSignalBlocker blockLimit(currentLimit_), blockInductance(inductance_), blockTurns(testTurns_), blockAl(al_);
    gapMaking_->setCurrentIndex(static_cast<int>(options.gapMaking));
    currentLimit_->setValue(options.currentLimitA.value_or(0));
    leadLength_->setValue(options.leadLengthMm);
    testTurns_->setValue(kDefaultTestTurns);
    const double al = window_->input().alNH > 0 ? window_->input().alNH : 100.0;
    al_->setValue(al);
    inductance_->setValue(al * kDefaultTestTurns * kDefaultTestTurns / 1000);
  }

  connect(gapMaking_, qOverload<int>(&QComboBox::activated), this, [this] { OnEdited(false); });
  connect(currentLimit_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { OnEdited(false); });
  connect(leadLength_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { OnEdited(false); });
  connect(measurement_, qOverload<int>(&QComboBox::activated), this, [this] { OnEdited(true); });
  for (QDoubleSpinBox* box : {inductance_, al_})
    connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { OnEdited(true); });
  connect(testTurns_, qOverload<int>(&QSpinBox::valueChanged), this, [this] { OnEdited(true); });
  connect(window_, &AnalysisWindow::analysed, this, [this] { Refresh(); });
  Refresh();
}

void WoundPartPage::OnEdited(bool measurementEdited) {
  analysis::AnalysisOptions options = window_->options();
  options.gapMaking = static_cast<analysis::GapMaking>(gapMaking_->currentIndex() < 0 ? 0 : gapMaking_->currentIndex());
  options.currentLimitA.reset();
  if (currentLimit_->value() > 0) options.currentLimitA = currentLimit_->value();
  options.leadLengthMm = leadLength_->value();
  options.measuredAlNH.reset();
  options.measuredInductanceUH.reset();
  options.measuredTurns.reset();
  switch (measurement_->currentIndex()) {
    case kMeasuredInductance:
      options.measuredInductanceUH = inductance_->value();
      options.measuredTurns = testTurns_->value();
      break;
    case kMeasuredAl:
      options.measuredAlNH = al_->value();
      break;
    default:
      break;
  }
  window_->SetWoundPartOptions(options, measurementEdited);  // analyses again: Refresh follows
}

void WoundPartPage::Refresh() {
  const analysis::AnalysisResult& r = window_->result();
  FillRows(gapTable_, GapMakingRows(r));
  FillRows(windingTable_, WindingBuildRows(r));
  FillRows(currentLimitTable_, CurrentLimitRows(r));
  FillRows(bomTable_, BillOfMaterialsRows(r));
  bomRule_->setText(QString::fromStdString(texts::InsulationRuleText(r)));
  FillRows(calibrationTable_, CalibrationRows(r));
  const auto corners = CalibrationCornerRows(r);
  cornerTable_->setRowCount(static_cast<int>(corners.size()));
  for (int i = 0; i < cornerTable_->rowCount(); ++i)
    for (std::size_t c = 0; c < kCalibrationCornerColumnCount; ++c) {
      auto* item = new QTableWidgetItem(Text(corners[static_cast<std::size_t>(i)][c]));
      if (c != kCornerColumnName) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cornerTable_->setItem(i, static_cast<int>(c), item);
    }
  cornerTable_->resizeColumnsToContents();
  cornerTable_->resizeRowsToContents();
  cornerTable_->updateGeometry();
  const int choice = measurement_->currentIndex();
  inductance_->setEnabled(choice == kMeasuredInductance);
  testTurns_->setEnabled(choice == kMeasuredInductance);
  al_->setEnabled(choice == kMeasuredAl);
  const bool calibrated = r.calibration.has_value();
  calibrationTable_->setVisible(calibrated);
  cornerTable_->setVisible(calibrated && !corners.empty());
  // A measurement of another sample: its boxes greyed, and what it was taken on in the hint.
  const std::optional<CalibrationSample>& stale = window_->staleCalibration();
  const QString grey = stale ? QStringLiteral("color: gray;") : QString();
  for (QWidget* box : std::initializer_list<QWidget*>{measurement_, inductance_, testTurns_, al_})
    box->setStyleSheet(grey);
  hint_->setText(stale ? Text(StaleCalibrationText(*stale)) : QString::fromUtf8(NoMeasurementText()));
  hint_->setVisible(!calibrated);
}

WoundPartPage* AddWoundPartPage(AnalysisWindow* window) {
  auto* page = new WoundPartPage(window, window->sections());
  window->sections()->addTab(page, QString::fromUtf8(WoundPartSectionTitle()));
  return page;
}

const char* WoundPartSectionTitle() { return texts::Text(texts::WindowText::kWoundPartTab); }

}  // namespace quandel
