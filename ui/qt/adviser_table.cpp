#include "ui/qt/adviser_table.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include <cmath>
#include <limits>

#include "texts/advise_texts.h"
#include "texts/analysis_texts.h"
#include "texts/window_texts.h"

namespace quandel {

namespace {

constexpr double kUnknownSortsLast = std::numeric_limits<double>::infinity();
// Rejected rows sort after every rank.
constexpr double kRejectedRank = 1e9;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Words(texts::WindowText key) { return QString::fromUtf8(texts::Text(key)); }

QString Shown(double value, int decimals) { return Utf8(advise::ShownNumber(value, decimals)); }
QString Shown(const std::optional<double>& value, int decimals) {
  return Utf8(analysis::FormatDecimal(value, decimals));
}

QVariant Sortable(double value) { return std::isfinite(value) ? value : kUnknownSortsLast; }
QVariant Sortable(const std::optional<double>& value) { return value ? Sortable(*value) : kUnknownSortsLast; }

QString ReasonsOf(const advise::CoreAdvice& advice) {
  QString text;
  for (const advise::Reject& reject : advice.rejects) {
    if (!text.isEmpty()) text += QStringLiteral("; ");
    text += Utf8(texts::RejectText(reject));
  }
  return text;
}

}  // namespace

void AdviserTableModel::SetRanking(const std::vector<advise::AdvisedCore>* cores,
                                   const std::vector<advise::CoreAdvice>* advice, const advise::Ranking& ranking) {
  beginResetModel();
  cores_ = cores;
  advice_ = advice;
  rows_.clear();
  for (const advise::RankedCore& ranked : ranking.ranked) rows_.push_back({ranked.adviceIndex, ranked.rank, ranked.score});
  for (const std::size_t index : ranking.rejected) rows_.push_back({index, 0, 0});
  endResetModel();
}

int AdviserTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AdviserTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kAdviserColumnCount; }

const advise::CoreAdvice* AdviserTableModel::AdviceAt(int row) const {
  if (advice_ == nullptr || row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  return &(*advice_)[rows_[static_cast<std::size_t>(row)].adviceIndex];
}

const advise::AdvisedCore* AdviserTableModel::CoreAt(int row) const {
  const advise::CoreAdvice* advice = AdviceAt(row);
  if (advice == nullptr || cores_ == nullptr || advice->coreIndex >= cores_->size()) return nullptr;
  return &(*cores_)[advice->coreIndex];
}

bool AdviserTableModel::FeasibleAt(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < rows_.size() && rows_[static_cast<std::size_t>(row)].rank > 0;
}

int AdviserTableModel::RowOf(const QString& name, advise::CoreSource source) const {
  for (int row = 0; row < rowCount(); ++row) {
    const advise::AdvisedCore* core = CoreAt(row);
    if (core != nullptr && core->source == source && Utf8(core->name) == name) return row;
  }
  return -1;
}

QVariant AdviserTableModel::Display(const Row& row, int column) const {
  const advise::CoreAdvice& a = (*advice_)[row.adviceIndex];
  const advise::AdvisedCore& core = (*cores_)[a.coreIndex];
  const advise::CoreFigures& f = a.figures;
  const bool figures = a.gap.chosenMicrometres && f.end == CalculationEnd::kCompleted;
  const QString none = QStringLiteral("\u2014");
  switch (column) {
    case kColumnRank: return row.rank > 0 ? QString::number(row.rank) : QString();
    case kColumnCore: return Utf8(core.name);
    case kColumnMaterial: return Utf8(core.material);
    case kColumnSource: return core.source == advise::CoreSource::kCatalogue ? Words(texts::WindowText::kSourceCatalogue) : Words(texts::WindowText::kSourceStandard);
    case kColumnGap: return a.gap.chosenMicrometres ? Utf8(f.gapText) : none;
    case kColumnTurns:
      return figures ? Shown(f.turns, 0) + QStringLiteral(" × ") + Shown(f.strands, 0) : none;
    case kColumnInductance: return figures ? Shown(f.inductanceUH, 3) : none;
    case kColumnFlux: return figures ? Shown(f.peakFluxT, 3) + QStringLiteral(" / ") + Shown(f.fluxLimitT, 3) : none;
    case kColumnFill: return figures ? Shown(f.fill, 3) : none;
    case kColumnCoreLoss: return Shown(f.coreLossW, 3);
    case kColumnCopperLoss: return Shown(f.copperLossW, 3);
    case kColumnTotalLoss: return Shown(f.totalLossW, 3);
    case kColumnRise: return Shown(f.temperatureRiseK, 1);
    case kColumnVolume: return Shown(core.veCm3, 3);
    case kColumnScore: return row.rank > 0 ? Shown(row.score, 3) : QString();
    case kColumnReason: return ReasonsOf(a);
    default: return QVariant();
  }
}

QVariant AdviserTableModel::SortValue(const Row& row, int column) const {
  const advise::CoreAdvice& a = (*advice_)[row.adviceIndex];
  const advise::AdvisedCore& core = (*cores_)[a.coreIndex];
  const advise::CoreFigures& f = a.figures;
  const bool figures = a.gap.chosenMicrometres && f.end == CalculationEnd::kCompleted;
  const double unknown = kUnknownSortsLast;
  switch (column) {
    case kColumnRank: return row.rank > 0 ? static_cast<double>(row.rank) : kRejectedRank + static_cast<double>(row.adviceIndex);
    case kColumnGap: return a.gap.chosenMicrometres ? Sortable(f.gapMm) : unknown;
    case kColumnTurns: return figures ? Sortable(f.turns * 1000 + f.strands) : unknown;
    case kColumnInductance: return figures ? Sortable(f.inductanceUH) : unknown;
    case kColumnFlux: return figures ? Sortable(f.peakFluxT) : unknown;
    case kColumnFill: return figures ? Sortable(f.fill) : unknown;
    case kColumnCoreLoss: return Sortable(f.coreLossW);
    case kColumnCopperLoss: return Sortable(f.copperLossW);
    case kColumnTotalLoss: return Sortable(f.totalLossW);
    case kColumnRise: return Sortable(f.temperatureRiseK);
    case kColumnVolume: return Sortable(core.veCm3);
    case kColumnScore: return row.rank > 0 ? row.score : -1.0;
    default: return Display(row, column);
  }
}

QVariant AdviserTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || advice_ == nullptr || static_cast<std::size_t>(index.row()) >= rows_.size()) return QVariant();
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const advise::CoreAdvice& a = (*advice_)[row.adviceIndex];
  const advise::AdvisedCore& core = (*cores_)[a.coreIndex];
  switch (role) {
    case Qt::DisplayRole: return Display(row, index.column());
    case kSortRole: return SortValue(row, index.column());
    case Qt::TextAlignmentRole:
      if (index.column() == kColumnCore || index.column() == kColumnMaterial || index.column() == kColumnSource ||
          index.column() == kColumnReason)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      if (row.rank == 0) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
      return QVariant();
    case Qt::ToolTipRole: {
      QString tip;
      if (row.rank == 0) tip = Words(texts::WindowText::kRejectedTip) + ReasonsOf(a);
      if (core.source == advise::CoreSource::kStandard) {
        if (!tip.isEmpty()) tip += QStringLiteral("\n");
        tip += Words(texts::WindowText::kStandardCoreTip).replace(QStringLiteral("{n}"), Utf8(core.shapeName));
      }
      if (a.figures.worstPeakFluxT && index.column() == kColumnFlux) {
        if (!tip.isEmpty()) tip += QStringLiteral("\n");
        tip += Words(texts::WindowText::kWorstCornerTip).replace(QStringLiteral("{n}"), Shown(a.figures.worstPeakFluxT, 3));
      }
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default: return QVariant();
  }
}

QVariant AdviserTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case kColumnRank: return Words(texts::WindowText::kHeadNumber);
    case kColumnCore: return Words(texts::WindowText::kHeadCore);
    case kColumnMaterial: return Words(texts::WindowText::kHeadMaterial);
    case kColumnSource: return Words(texts::WindowText::kHeadSource);
    case kColumnGap: return Words(texts::WindowText::kHeadGap);
    case kColumnTurns: return Words(texts::WindowText::kHeadTurns);
    case kColumnInductance: return Words(texts::WindowText::kHeadInductance);
    case kColumnFlux: return Words(texts::WindowText::kHeadFlux);
    case kColumnFill: return Words(texts::WindowText::kHeadFill);
    case kColumnCoreLoss: return Words(texts::WindowText::kHeadCoreLoss);
    case kColumnCopperLoss: return Words(texts::WindowText::kHeadCopperLoss);
    case kColumnTotalLoss: return Words(texts::WindowText::kHeadTotalLoss);
    case kColumnRise:
      return Words(texts::WindowText::kHeadRise).replace(QStringLiteral("{n}"), QString::fromUtf8(analysis::kThermalModelName));
    case kColumnVolume: return Words(texts::WindowText::kHeadVolume);
    case kColumnScore: return Words(texts::WindowText::kHeadScore);
    case kColumnReason: return Words(texts::WindowText::kRejectColumn);
    default: return QVariant();
  }
}

AdviserProxyModel::AdviserProxyModel(QObject* parent) : QSortFilterProxyModel(parent) { setSortRole(kSortRole); }

void AdviserProxyModel::SetShowRejected(bool show) {
  if (show == showRejected_) return;
  showRejected_ = show;
  invalidateFilter();
}

bool AdviserProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (showRejected_) return true;
  const auto* model = qobject_cast<const AdviserTableModel*>(sourceModel());
  return model == nullptr || model->FeasibleAt(sourceRow);
}

}  // namespace quandel
