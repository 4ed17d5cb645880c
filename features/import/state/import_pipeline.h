#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "features/import/models/import_row_status.h"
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

// An import screen's file and rows, for as long as the screen is shown:
// empty at first, then the last chosen file's rows or missing columns.
template <class Row>
class ImportPipeline : public ImportFileState {
 public:
  using Parse = std::function<ImportParseResult<Row>(std::string_view)>;
  using Recheck = std::function<std::vector<Row>(std::vector<Row>)>;

  ImportPipeline(Parse parse, Recheck recheck = {}) : m_parse(std::move(parse)), m_recheck(std::move(recheck)) {}

  // A flow whose parse depends on data that changes (the league's teams)
  // hands in new functions; a file chosen or a row fixed after uses them.
  void setChecks(Parse parse, Recheck recheck) {
    m_parse = std::move(parse);
    m_recheck = std::move(recheck);
  }
  // The rows shown checked again with the functions set last (the data
  // they check against changed).
  void recheck() {
    if (m_rows.empty() || !m_recheck) return;
    setRows(m_recheck(m_rows));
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

  // The rows are parsed and counted on the worker, so that the screen knows
  // the counts (and so the submission's limit) before it builds a preview.
  ImportFileParse parser() override {
    return [this, parse = m_parse](const PickedImportFile& file) {
      auto result = std::make_shared<Parsed>(Parsed{parse(file.text), {}, {}, {}});
      result->counts = countsOf(result->parse.rows);
      result->keys.reserve(result->parse.rows.size());
      for (const Row& row : result->parse.rows) result->keys.push_back(QString::number(row.line));
      result->listCopy = result->parse.rows;
      return std::function<bool()>([this, name = file.name, result] { return store(name, std::move(*result)); });
    };
  }
  // An inline fix: the row at the index replaced, then every row re-checked.
  void replaceRow(int index, Row row) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    std::vector<Row> rows = m_rows;
    rows[static_cast<std::size_t>(index)] = std::move(row);
    setRows(m_recheck ? m_recheck(std::move(rows)) : std::move(rows));
    changed();
  }
  // A row taken out of the preview (a repeat the user deletes), then every
  // row re-checked.
  void removeRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    std::vector<Row> rows = m_rows;
    rows.erase(rows.begin() + index);
    m_keys.erase(m_keys.begin() + index);
    setRows(m_recheck ? m_recheck(std::move(rows)) : std::move(rows));
    changed();
  }
  void startOver() override {
    setRows({});
    m_keys.clear();
    m_missingColumns.clear();
    m_unknownColumns.clear();
    m_fileName.reset();
    changed();
  }

 private:
  using Counts = std::array<int, 4>;
  struct Parsed {
    ImportParseResult<Row> parse;
    Counts counts;
    std::vector<QString> keys;
    std::vector<Row> listCopy;
  };

  static Counts countsOf(const std::vector<Row>& rows) {
    Counts counts{};
    for (const Row& row : rows) ++counts[std::size_t(row.status())];
    return counts;
  }
  void setRows(std::vector<Row> rows) {
    m_listCopy.reset();
    m_rows = std::move(rows);
    m_counts = countsOf(m_rows);
  }
  bool store(const QString& name, Parsed parsed) {
    m_fileName = name;
    m_missingColumns.clear();
    for (const std::string& column : parsed.parse.missingColumns) m_missingColumns << QString::fromStdString(column);
    m_unknownColumns.clear();
    for (const std::string& column : parsed.parse.unknownColumns) m_unknownColumns << QString::fromStdString(column);
    m_rows = std::move(parsed.parse.rows);
    m_counts = parsed.counts;
    m_keys = std::move(parsed.keys);
    m_listCopy = std::move(parsed.listCopy);
    changed();
    return m_rows.empty() && m_missingColumns.isEmpty();
  }

  Parse m_parse;
  Recheck m_recheck;
  std::vector<Row> m_rows;
  std::vector<QString> m_keys;
  std::optional<std::vector<Row>> m_listCopy;
  Counts m_counts{};
};

}  // namespace qv::importing
