#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/import/models/import_row_status.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::importing {

class ImportStatusIcon;

// The parts of one preview row a flow supplies.
struct ImportRowCells {
  QWidget* primary = nullptr;
  std::vector<QWidget*> others;     // the wide layout's further cells, in column order
  QWidget* trailing = nullptr;      // narrow: at the end of the first line
  std::vector<QWidget*> secondary;  // narrow: the lines under it
};

// One row of the preview: the status icon, the flow's cells, and for a row
// that needs a fix the issue line "Line n: issue". Wide, one table row by
// the column widths; narrow, the first line over the secondary lines, the
// issue and a thin rule. The status and issue change in place.
class ImportRowTile : public QWidget {
 public:
  ImportRowTile(bool wide, const std::vector<std::optional<double>>& widths, ImportRowCells cells,
                QWidget* parent = nullptr);

  void setStatus(ImportRowStatus status, int line, const std::optional<QString>& issue);
  ImportStatusIcon* statusIcon() const { return m_icon; }
  // Hidden unless the row needs a fix.
  core::ui::ThemedText* issueLine() const { return m_issue; }

 private:
  ImportStatusIcon* m_icon;
  core::ui::ThemedText* m_issue;
};

}  // namespace qv::importing
