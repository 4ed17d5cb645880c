#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "features/import/models/import_row_status.h"
#include "features/import/pipeline/import_row_checks.h"
#include "features/import/pipeline/import_rows.h"
#include "features/import/state/import_file_choice.h"

namespace qv::importing {

// What an import screen asks of its file whatever the flow's rows: the
// file's name, its missing columns, how many rows it has of a status.
// Every change calls onChanged, so the screen redraws.
class ImportFileState {
 public:
  virtual ~ImportFileState() = default;

  const std::optional<QString>& fileName() const { return m_fileName; }
  const QStringList& missingColumns() const { return m_missingColumns; }
  // The file's columns that the flow does not read.
  const QStringList& unknownColumns() const { return m_unknownColumns; }
  virtual int rowCount() const = 0;
  virtual int countWithStatus(ImportRowStatus status) const = 0;
  // The flow's parse of a file, for a worker thread; what it gives back
  // stores the parse on the UI thread while this state lives. A new file
  // replaces all the last one left; the store answers true when it held
  // neither rows nor a missing column (a header alone).
  virtual ImportFileParse parser() = 0;
  virtual void startOver() = 0;

  std::function<void()> onChanged;

 protected:
  void changed() {
    if (onChanged) onChanged();
  }

  std::optional<QString> m_fileName;
  QStringList m_missingColumns;
  QStringList m_unknownColumns;
};

// What the rows went through from one version to the next: one row taken
// out (at `removed`, before the others' indices), then the rows of the
// indices in `changed` replaced.
struct ImportRowsChange {
  std::optional<int> removed;
  std::vector<int> changed;
};

// An import screen's file and rows, for as long as the screen is shown:
// empty at first, then the last chosen file's rows or missing columns. The
// flow's checks run over every row of a new file on the worker, then a fix
// or a removal re-checks and recounts the rows it affects only, and says
// which (changeSince), so that the list updates those rows alone.
template <class Row>
class ImportPipeline : public ImportFileState {
 public:
  using Read = std::function<ImportParseResult<Row>(std::string_view)>;

  ImportPipeline(Read read, MakeImportRowChecks<Row> makeChecks = {})
      : m_read(std::move(read)), m_makeChecks(std::move(makeChecks)) {}

  // A flow whose checks depend on data that changes (the league's teams)
  // hands in new ones; a file chosen after uses them.
  void setChecks(MakeImportRowChecks<Row> makeChecks) { m_makeChecks = std::move(makeChecks); }
  // The rows shown checked again, all of them, with the checks set last
  // (the data they check against changed).
  void recheck() {
    if (m_rows.empty() || !m_makeChecks) return;
    m_checks = m_makeChecks();
    m_checks->checkAll(m_rows);
    m_statuses = statusesOf(m_rows);
    m_counts = countsOf(m_statuses);
    replacedAll();
    changed();
  }

  const std::vector<Row>& rows() const { return m_rows; }
  // Each row's key in the preview's list, its line as text (made on the
  // worker with the rows).
  const std::vector<QString>& keys() const { return m_keys; }
  // The rows for the preview's list to keep, copied on the worker with the
  // parse so that a long file's first showing costs the UI thread no copy;
  // once, then the rows themselves.
  std::vector<Row> rowsForList() {
    if (!m_listCopy) return m_rows;
    std::vector<Row> rows = std::move(*m_listCopy);
    m_listCopy.reset();
    return rows;
  }
  int rowCount() const override { return static_cast<int>(m_rows.size()); }
  int countWithStatus(ImportRowStatus status) const override { return m_counts[std::size_t(status)]; }

  // Counts every change to the rows.
  std::uint64_t version() const { return m_version; }
  // How the rows came from the version to now: nothing when it is now, the
  // fix or removal when one made it, none (take every row) otherwise.
  std::optional<ImportRowsChange> changeSince(std::uint64_t version) const {
    if (version == m_version) return ImportRowsChange{};
    if (version + 1 == m_version && m_lastChange) return m_lastChange;
    return std::nullopt;
  }

  // The rows are parsed, checked and counted on the worker, so that the
  // screen knows the counts (and so the submission's limit) before it
  // builds a preview.
  ImportFileParse parser() override {
    return [this, read = m_read, makeChecks = m_makeChecks](const PickedImportFile& file) {
      auto result = std::make_shared<Parsed>(Parsed{read(file.text), {}, {}, {}, {}, {}});
      if (makeChecks) {
        result->checks = makeChecks();
        result->checks->checkAll(result->parse.rows);
      }
      result->statuses = statusesOf(result->parse.rows);
      result->counts = countsOf(result->statuses);
      result->keys.reserve(result->parse.rows.size());
      for (const Row& row : result->parse.rows) result->keys.push_back(QString::number(row.line));
      result->listCopy = result->parse.rows;
      return std::function<bool()>([this, name = file.name, result] { return store(name, std::move(*result)); });
    };
  }
  // An inline fix: the row at the index replaced, then it and the rows it
  // affects re-checked.
  void replaceRow(int index, Row row) {
    if (index < 0 || index >= rowCount()) return;
    const Row before = std::exchange(m_rows[std::size_t(index)], std::move(row));
    fixed({}, m_checks ? m_checks->checkFix(m_rows, index, before) : std::vector<int>{index});
  }
  // A row taken out of the preview (a repeat the user deletes), then the
  // rows its going affects re-checked.
  void removeRow(int index) {
    if (index < 0 || index >= rowCount()) return;
    const Row removed = std::move(m_rows[std::size_t(index)]);
    m_rows.erase(m_rows.begin() + index);
    m_keys.erase(m_keys.begin() + index);
    --m_counts[std::size_t(m_statuses[std::size_t(index)])];
    m_statuses.erase(m_statuses.begin() + index);
    fixed(index, m_checks ? m_checks->checkRemoval(m_rows, removed) : std::vector<int>{});
  }
  void startOver() override {
    m_rows.clear();
    m_keys.clear();
    m_statuses.clear();
    m_counts = {};
    m_checks.reset();
    m_missingColumns.clear();
    m_unknownColumns.clear();
    m_fileName.reset();
    replacedAll();
    changed();
  }

 private:
  using Counts = std::array<int, 4>;
  struct Parsed {
    ImportParseResult<Row> parse;
    std::unique_ptr<ImportRowChecks<Row>> checks;
    std::vector<ImportRowStatus> statuses;
    Counts counts;
    std::vector<QString> keys;
    std::vector<Row> listCopy;
  };

  static std::vector<ImportRowStatus> statusesOf(const std::vector<Row>& rows) {
    std::vector<ImportRowStatus> statuses;
    statuses.reserve(rows.size());
    for (const Row& row : rows) statuses.push_back(row.status());
    return statuses;
  }
  static Counts countsOf(const std::vector<ImportRowStatus>& statuses) {
    Counts counts{};
    for (const ImportRowStatus status : statuses) ++counts[std::size_t(status)];
    return counts;
  }
  // The rows of the indices were re-checked: their statuses recounted.
  void fixed(std::optional<int> removed, std::vector<int> changedRows) {
    for (const int index : changedRows) {
      ImportRowStatus& status = m_statuses[std::size_t(index)];
      --m_counts[std::size_t(status)];
      status = m_rows[std::size_t(index)].status();
      ++m_counts[std::size_t(status)];
    }
    m_listCopy.reset();
    ++m_version;
    m_lastChange = ImportRowsChange{removed, std::move(changedRows)};
    changed();
  }
  void replacedAll() {
    m_listCopy.reset();
    ++m_version;
    m_lastChange.reset();
  }
  bool store(const QString& name, Parsed parsed) {
    m_fileName = name;
    m_missingColumns.clear();
    for (const std::string& column : parsed.parse.missingColumns) m_missingColumns << QString::fromStdString(column);
    m_unknownColumns.clear();
    for (const std::string& column : parsed.parse.unknownColumns) m_unknownColumns << QString::fromStdString(column);
    m_rows = std::move(parsed.parse.rows);
    m_checks = std::move(parsed.checks);
    m_statuses = std::move(parsed.statuses);
    m_counts = parsed.counts;
    m_keys = std::move(parsed.keys);
    replacedAll();
    m_listCopy = std::move(parsed.listCopy);
    changed();
    return m_rows.empty() && m_missingColumns.isEmpty();
  }

  Read m_read;
  MakeImportRowChecks<Row> m_makeChecks;
  std::unique_ptr<ImportRowChecks<Row>> m_checks;
  std::vector<Row> m_rows;
  std::vector<QString> m_keys;
  std::vector<ImportRowStatus> m_statuses;
  std::optional<std::vector<Row>> m_listCopy;
  Counts m_counts{};
  std::uint64_t m_version = 1;
  std::optional<ImportRowsChange> m_lastChange;
};

}  // namespace qv::importing
