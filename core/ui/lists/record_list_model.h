#pragma once

#include <concepts>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "core/ui/lists/pav_list_model.h"

namespace qv::core::ui {

// A list of a feature's records as rows: the key names a record across
// updates (its id), the row says what the standard delegate paints.
//
//   auto* members = new RecordListModel<TeamMember>(
//       [](const TeamMember& m) { return m.uid; },
//       [](const TeamMember& m) { return ListRow{.title = m.displayName}; });
//   members->setRecords(value);  // again on each new value
//
// Records that compare equal are not signalled as changed.
template <class Record>
class RecordListModel : public PavListModel {
 public:
  using KeyOf = std::function<QString(const Record&)>;
  using RowOf = std::function<ListRow(const Record&)>;

  RecordListModel(KeyOf keyOf, RowOf rowOf, QObject* parent = nullptr)
      : PavListModel(parent), m_keyOf(std::move(keyOf)), m_rowOf(std::move(rowOf)) {}

  void setRecords(std::vector<Record> records) {
    std::vector<QString> keys;
    keys.reserve(records.size());
    for (const Record& record : records) keys.push_back(m_keyOf(record));
    setRecords(std::move(records), std::move(keys));
  }
  // With the records' keys made already (one a record, as keyOf makes
  // them): a long list's keys may be made off the UI thread.
  void setRecords(std::vector<Record> records, std::vector<QString> keys) {
    m_incoming = &records;
    applyKeys(std::move(keys));
    m_incoming = nullptr;
  }
  // One record replaced, its key kept: signalled when it differs.
  void setRecord(int row, Record record) {
    Record& shown = m_records[size_t(row)];
    if constexpr (std::equality_comparable<Record>) {
      if (shown == record) return;
    }
    shown = std::move(record);
    emit dataChanged(index(row), index(row));
  }
  // The record of the row taken out.
  void removeRecord(int row) { removeRowAt(row); }
  const std::vector<Record>& records() const { return m_records; }
  const Record& record(int row) const { return m_records[size_t(row)]; }
  ListRow listRow(int row) const override { return m_rowOf(record(row)); }

 protected:
  void eraseRecords(int row, int count) override {
    m_records.erase(m_records.begin() + row, m_records.begin() + row + count);
  }
  void insertRecords(int row, int incoming, int count) override {
    const auto from = m_incoming->begin() + incoming;
    m_records.insert(m_records.begin() + row, std::make_move_iterator(from), std::make_move_iterator(from + count));
  }
  void permuteRecords(const std::vector<int>& oldRows) override {
    std::vector<Record> records;
    records.reserve(m_records.size());
    for (int old : oldRows) records.push_back(std::move(m_records[size_t(old)]));
    m_records = std::move(records);
  }
  bool replaceRecord(int row, int incoming) override {
    Record& shown = m_records[size_t(row)];
    Record& next = (*m_incoming)[size_t(incoming)];
    if constexpr (std::equality_comparable<Record>) {
      if (shown == next) return false;
    }
    shown = std::move(next);
    return true;
  }
  void takeAllRecords() override { m_records = std::move(*m_incoming); }

 private:
  KeyOf m_keyOf;
  RowOf m_rowOf;
  std::vector<Record> m_records;
  std::vector<Record>* m_incoming = nullptr;
};

// The record behind a row of a RecordListModel<Record>, for a feature's own delegate.
template <class Record>
const Record& recordAt(const QModelIndex& index) {
  return static_cast<const RecordListModel<Record>*>(index.model())->record(index.row());
}

}  // namespace qv::core::ui
