#pragma once

#include <QString>
#include <QStringList>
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

  const std::vector<Row>& rows() const { return m_rows; }
  int rowCount() const override { return static_cast<int>(m_rows.size()); }
  int countWithStatus(ImportRowStatus status) const override { return countRowsWithStatus(m_rows, status); }

  ImportFileParse parser() override {
    return [this, parse = m_parse](const PickedImportFile& file) {
      auto result = std::make_shared<ImportParseResult<Row>>(parse(file.text));
      return std::function<bool()>([this, name = file.name, result] { return store(name, std::move(*result)); });
    };
  }
  // An inline fix: the row at the index replaced, then every row re-checked.
  void replaceRow(int index, Row row) {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    std::vector<Row> rows = m_rows;
    rows[static_cast<std::size_t>(index)] = std::move(row);
    m_rows = m_recheck ? m_recheck(std::move(rows)) : std::move(rows);
    changed();
  }
  void startOver() override {
    m_rows.clear();
    m_missingColumns.clear();
    m_fileName.reset();
    changed();
  }

 private:
  bool store(const QString& name, ImportParseResult<Row> result) {
    m_fileName = name;
    m_missingColumns.clear();
    for (const std::string& column : result.missingColumns) m_missingColumns << QString::fromStdString(column);
    m_rows = std::move(result.rows);
    changed();
    return m_rows.empty() && m_missingColumns.isEmpty();
  }

  Parse m_parse;
  Recheck m_recheck;
  std::vector<Row> m_rows;
};

}  // namespace qv::importing
