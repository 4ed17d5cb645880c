/*
 * Keeps a flat list of keyed rows and turns a new list of keys into the smaller changes that lead
 * to it, so that views can keep their selection and scroll position. applyKeys removes rows,
 * reorders the survivors, reports changed records and inserts new rows, in that order, because
 * each step counts on the one before. Where too many separate runs would change, it resets the
 * model instead. Every change to m_keys comes with a matching call for the records and marks the
 * lookup from key to row as stale.
 */
#include "core/ui/lists/pav_list_model.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace qv::core::ui {

namespace {

// Runs of consecutive keys absent from the other side: rows to remove, then
// rows to insert.
int runsMissingFrom(const std::vector<QString>& keys, const auto& other) {
  // Counts stretches, not keys: of a, b, c, d, e with b, c and e missing, there are two runs.
  int runs = 0;
  bool inRun = false;
  for (const QString& key : keys) {
    const bool missing = !other.contains(key);
    if (missing && !inRun) ++runs;
    inRun = missing;
  }
  return runs;
}

}  // namespace

PavListModel::PavListModel(QObject* parent) : QAbstractListModel(parent) {}

// A valid parent is itself a row, and rows have no children.
int PavListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_keys.size()); }

QVariant PavListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  switch (role) {
    case KeyRole: return keyAt(index.row());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return listRow(index.row()).title;
    case Qt::AccessibleDescriptionRole: return listRow(index.row()).subtitle;
    default: return {};
  }
}

Qt::ItemFlags PavListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

int PavListModel::rowOfKey(const QString& key) const { return rowsByKey().value(key, -1); }

const QHash<QString, int>& PavListModel::rowsByKey() const {
  // The table is built at the first lookup after a change, so several changes in a row cost one
  // rebuild. Code that alters m_keys must set the flag.
  if (m_rowsStale) {
    m_rows.clear();
    m_rows.reserve(qsizetype(m_keys.size()));
    for (size_t row = 0; row < m_keys.size(); ++row) m_rows.insert(m_keys[row], int(row));
    m_rowsStale = false;
  }
  return m_rows;
}

void PavListModel::applyKeys(std::vector<QString> next) {
  // The same keys may still come with other records, so every row is compared with the incoming
  // row of its own number.
  if (next == m_keys) {
    std::vector<int> incoming(next.size());
    std::iota(incoming.begin(), incoming.end(), 0);
    return change(incoming);
  }
  // Nothing to keep from or to: no table of keys to build.
  if (m_keys.empty() || next.empty()) return reset(std::move(next));
  QHash<QString, int> nextRows;
  nextRows.reserve(qsizetype(next.size()));
  for (size_t i = 0; i < next.size(); ++i) {
    // A key given twice has no single row to be matched with, so the incoming list replaces the
    // old one whole.
    if (nextRows.contains(next[i])) return reset(std::move(next));
    nextRows.insert(next[i], int(i));
  }
  // Each run would be a signal of its own for the views to handle; past the limit one reset takes
  // their place.
  if (runsMissingFrom(m_keys, nextRows) + runsMissingFrom(next, rowsByKey()) > kMaxRuns) {
    return reset(std::move(next));
  }
  remove(nextRows);
  change(reorder(nextRows));
  insert(next);
}

void PavListModel::removeRowAt(int row) {
  // Keys and records both change between the begin and end calls, so a view that reads on the end
  // signal finds them in step.
  beginRemoveRows({}, row, row);
  m_keys.erase(m_keys.begin() + row);
  m_rowsStale = true;
  eraseRecords(row, 1);
  endRemoveRows();
}

void PavListModel::reset(std::vector<QString> next) {
  beginResetModel();
  m_keys = std::move(next);
  m_rowsStale = true;
  takeAllRecords();
  endResetModel();
}

// Back to front, so the rows of runs still to come keep their numbers.
void PavListModel::remove(const QHash<QString, int>& next) {
  // From a, b, c, d, e with only a and d staying, e goes first as row 4, then b and c together as
  // rows 1 to 2.
  for (int last = int(m_keys.size()) - 1; last >= 0; --last) {
    if (next.contains(m_keys[size_t(last)])) continue;
    int first = last;
    while (first > 0 && !next.contains(m_keys[size_t(first - 1)])) --first;
    beginRemoveRows({}, first, last);
    m_keys.erase(m_keys.begin() + first, m_keys.begin() + last + 1);
    m_rowsStale = true;
    eraseRecords(first, last - first + 1);
    endRemoveRows();
    last = first;
  }
}

// Returns, for each row in its new order, the row its key has in the incoming list, which change
// needs to find the record. It relies on remove having run: a key absent from next would read as
// 0.
std::vector<int> PavListModel::reorder(const QHash<QString, int>& next) {
  std::vector<int> incoming(m_keys.size());
  for (size_t row = 0; row < m_keys.size(); ++row) incoming[row] = next.value(m_keys[row]);
  if (std::is_sorted(incoming.begin(), incoming.end())) return incoming;

  std::vector<int> oldRows(m_keys.size());
  std::iota(oldRows.begin(), oldRows.end(), 0);
  // oldRows[new row] is the old row. For a, b, c to become c, a, b, incoming is 1, 2, 0, oldRows
  // becomes 2, 0, 1 and its inverse newRowOfOld 1, 2, 0.
  std::sort(oldRows.begin(), oldRows.end(), [&](int a, int b) { return incoming[size_t(a)] < incoming[size_t(b)]; });
  emit layoutAboutToBeChanged();
  std::vector<QString> keys(m_keys.size());
  std::vector<int> newRowOfOld(m_keys.size());
  for (size_t row = 0; row < oldRows.size(); ++row) {
    keys[row] = std::move(m_keys[size_t(oldRows[row])]);
    newRowOfOld[size_t(oldRows[row])] = int(row);
  }
  m_keys = std::move(keys);
  m_rowsStale = true;
  permuteRecords(oldRows);
  // Asked for only after layoutAboutToBeChanged, as views may create persistent indexes in answer
  // to it. Without the remapping, selections would stay on row numbers instead of following their
  // rows.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& index : from) to.append(this->index(newRowOfOld[size_t(index.row())]));
  changePersistentIndexList(from, to);
  emit layoutChanged();
  // The rows now stand in incoming order, so the sorted numbers are those of the new rows.
  std::sort(incoming.begin(), incoming.end());
  return incoming;
}

void PavListModel::change(const std::vector<int>& incoming) {
  std::vector<std::pair<int, int>> runs;
  for (size_t row = 0; row < incoming.size(); ++row) {
    // A record reported as unchanged sends no signal. Changed rows 2, 3 and 7 make the runs 2 to 3
    // and 7 to 7.
    if (!replaceRecord(int(row), incoming[row])) continue;
    if (!runs.empty() && runs.back().second == int(row) - 1) {
      runs.back().second = int(row);
    } else {
      runs.emplace_back(int(row), int(row));
    }
  }
  if (runs.empty()) return;
  if (int(runs.size()) > kMaxRuns) {
    // With too many runs, one signal spans from the first changed row to the last, unchanged rows
    // between them included.
    emit dataChanged(index(runs.front().first), index(runs.back().second));
    return;
  }
  for (const auto& [first, last] : runs) emit dataChanged(index(first), index(last));
}

// The survivors are in order now, so each run of keys new to the list goes
// in at the position it has in the incoming list.
void PavListModel::insert(const std::vector<QString>& next) {
  for (size_t i = 0; i < next.size();) {
    if (i < m_keys.size() && m_keys[i] == next[i]) {
      ++i;
      continue;
    }
    // With a, d in the list and a, b, c, d incoming, the run starts at 1 and stops at 3, where d
    // matches, so b and c go in as rows 1 to 2. Past the list's last key, all that remains is one
    // run.
    size_t end = i + 1;
    while (end < next.size() && (i >= m_keys.size() || m_keys[i] != next[end])) ++end;
    beginInsertRows({}, int(i), int(end) - 1);
    m_keys.insert(m_keys.begin() + qsizetype(i), next.begin() + qsizetype(i), next.begin() + qsizetype(end));
    m_rowsStale = true;
    insertRecords(int(i), int(i), int(end - i));
    endInsertRows();
    i = end;
  }
}

}  // namespace qv::core::ui
