#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <vector>

#include "core/ui/lists/list_row.h"

namespace qv::core::ui {

// A list model whose rows carry unique key strings. New contents are
// compared with the shown ones by key and signalled as the removals,
// insertions, moves and changes between them, so a view keeps its scroll
// position, selection and current row across updates. RecordListModel
// holds the records; this base does the comparing once for every type.
class PavListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { KeyRole = Qt::UserRole + 1 };

  explicit PavListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const QString& keyAt(int row) const { return m_keys[size_t(row)]; }
  // The row holding the key, or -1.
  int rowOfKey(const QString& key) const;
  virtual ListRow listRow(int row) const = 0;

  // Updates more scattered than this many runs of rows reset the model.
  static constexpr int kMaxRuns = 64;

 protected:
  // Brings the rows to the keys of the incoming records, signalling each
  // step while the hooks below keep the records in step. Duplicate keys, or
  // too scattered a change, reset the model instead.
  void applyKeys(std::vector<QString> next);
  // The row taken out, signalled, with no compare of the rest.
  void removeRowAt(int row);

  // incoming: the index of a record in the contents being applied.
  virtual void eraseRecords(int row, int count) = 0;
  virtual void insertRecords(int row, int incoming, int count) = 0;
  // The record now at each row is the one that was at oldRows[row].
  virtual void permuteRecords(const std::vector<int>& oldRows) = 0;
  // Takes the incoming record for the row; true when it differs.
  virtual bool replaceRecord(int row, int incoming) = 0;
  virtual void takeAllRecords() = 0;

 private:
  void reset(std::vector<QString> next);
  void remove(const QHash<QString, int>& next);
  // The incoming index of each row once the survivors are in their new order.
  std::vector<int> reorder(const QHash<QString, int>& next);
  void change(const std::vector<int>& incoming);
  void insert(const std::vector<QString>& next);
  const QHash<QString, int>& rowsByKey() const;

  std::vector<QString> m_keys;
  // Rebuilt on the first look-up after a change, not once per step.
  mutable QHash<QString, int> m_rows;
  mutable bool m_rowsStale = false;
};

}  // namespace qv::core::ui
