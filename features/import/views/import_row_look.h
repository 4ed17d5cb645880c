#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/ui/fields/keyboard_type.h"
#include "features/import/models/import_row_status.h"

namespace qv::importing {

// One cell of a preview row, as its flow describes it.
struct ImportCellLook {
  enum class Kind { text, editable, status };
  Kind kind = Kind::text;
  QString text;  // editable: the row's value; else what shows
  int maxLines = 1;
  bool small = false;  // the small muted style
  // Editable cells only.
  int field = -1;        // the flow's field, 0 to 31
  bool flagged = false;  // its value causes the row's issue
  QString hint;          // the field's text while empty ("add a name")
  QString placeholder;   // shown for a blank value ("-")
  core::ui::PavKeyboardType keyboardType = core::ui::PavKeyboardType::text;
  ImportRowStatus status = ImportRowStatus::ready;  // status cells only

  // What the cell shows while it is not a field.
  QString shownText() const { return kind == Kind::editable && text.trimmed().isEmpty() ? placeholder : text; }
};

ImportCellLook importTextCell(QString text, int maxLines = 1, bool small = false);
ImportCellLook importStatusCell(ImportRowStatus status);
struct ImportEditableCell {
  int field = -1;
  QString value;
  bool flagged = false;
  QString hint;
  QString placeholder;
  core::ui::PavKeyboardType keyboardType = core::ui::PavKeyboardType::text;
};
// At most two lines while it shows as text.
ImportCellLook importEditableCell(ImportEditableCell cell);

// A choice a row offers under its cells (a league team's name taken: skip
// or create anyway): a text over one pill per option, one of them chosen.
struct ImportChoiceLook {
  QString text;
  QStringList options;
  int chosen = 0;
};

// A preview row as its flow describes it: the status, the issue line, the
// cells of the layout it is painted in, and a choice under them.
struct ImportRowLook {
  ImportRowStatus status = ImportRowStatus::ready;
  std::optional<QString> issueLine;  // "Line 4: missing - add a name"
  ImportCellLook primary;
  std::vector<ImportCellLook> others;      // wide: the further cells in column order
  std::optional<ImportCellLook> trailing;  // narrow: at the end of the first line
  std::vector<ImportCellLook> secondary;   // narrow: the lines under it
  std::optional<ImportChoiceLook> choice;  // last, in either layout
};

// "Line n: issue" for a row that needs a fix and has an issue; else none.
std::optional<QString> importIssueLine(ImportRowStatus status, int line, const std::optional<QString>& issue);

}  // namespace qv::importing
