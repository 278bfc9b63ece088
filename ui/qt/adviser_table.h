// The adviser window's table: one row per core of a ranking, feasible cores by rank and then the rejected
// ones (greyed, with their reasons); a proxy sorts by the numbers behind the texts and hides the rejected
// cores unless asked.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstddef>
#include <vector>

#include "advise/ranking.h"

namespace quandel {

enum AdviserColumn {
  kColumnRank,
  kColumnCore,
  kColumnMaterial,
  kColumnSource,
  kColumnGap,
  kColumnTurns,
  kColumnInductance,
  kColumnFlux,
  kColumnFill,
  kColumnCoreLoss,
  kColumnCopperLoss,
  kColumnTotalLoss,
  kColumnRise,
  kColumnVolume,
  kColumnScore,
  kColumnReason,
  kAdviserColumnCount
};

// The role that gives a cell's number (or text) for sorting.
inline constexpr int kSortRole = Qt::UserRole;

class AdviserTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The rows of `ranking` over `advice` and `cores` (which must outlive the next SetRanking).
  void SetRanking(const std::vector<advise::AdvisedCore>* cores, const std::vector<advise::CoreAdvice>* advice,
                  const advise::Ranking& ranking);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The advice behind a row, or nullptr.
  const advise::CoreAdvice* AdviceAt(int row) const;
  const advise::AdvisedCore* CoreAt(int row) const;
  bool FeasibleAt(int row) const;
  // The row of the core named `name` from `source`, -1 for none.
  int RowOf(const QString& name, advise::CoreSource source) const;

 private:
  struct Row {
    std::size_t adviceIndex = 0;
    int rank = 0;  // 0: rejected
    double score = 0;
  };
  QVariant Display(const Row& row, int column) const;
  QVariant SortValue(const Row& row, int column) const;

  const std::vector<advise::AdvisedCore>* cores_ = nullptr;
  const std::vector<advise::CoreAdvice>* advice_ = nullptr;
  std::vector<Row> rows_;
};

class AdviserProxyModel final : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit AdviserProxyModel(QObject* parent = nullptr);
  void SetShowRejected(bool show);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool showRejected_ = false;
};

}  // namespace quandel
