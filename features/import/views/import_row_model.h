#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/ui/lists/record_list_model.h"
#include "features/import/state/import_pipeline.h"

namespace qv::importing {

// The preview's rows of a flow, one a line (keyed by it), following the
// screen's pipeline: after a fix or a removal only the rows it changed are
// replaced and signalled, so that a keystroke's cost does not grow with the
// file; a new file or a re-check of every row takes them all.
template <class Row>
class ImportRowModel : public core::ui::RecordListModel<Row> {
 public:
  using RowOf = typename core::ui::RecordListModel<Row>::RowOf;

  explicit ImportRowModel(RowOf rowOf)
      : core::ui::RecordListModel<Row>([](const Row& row) { return QString::number(row.line); }, std::move(rowOf)) {}

  void follow(ImportPipeline<Row>& pipeline) {
    const std::optional<ImportRowsChange> change = m_version ? pipeline.changeSince(*m_version) : std::nullopt;
    if (change) {
      if (change->removed) this->removeRecord(*change->removed);
      for (const int row : change->changed) this->setRecord(row, pipeline.rows()[std::size_t(row)]);
    } else {
      this->setRecords(pipeline.rowsForList(), pipeline.keys());
    }
    m_version = pipeline.version();
  }

 private:
  // The pipeline's version the rows show, none before the first.
  std::optional<std::uint64_t> m_version;
};

}  // namespace qv::importing
