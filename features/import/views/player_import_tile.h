#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/views/import_row_tile.h"

namespace qv::core::ui {
class PreviewCell;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::importing {

class ImportStatusLabel;

// The players preview's columns: "", PLAYER, EMAIL, #, STATUS.
std::vector<std::optional<double>> playerColumnWidths();
QStringList playerColumnTitles();

// One player row: the name and e-mail as editable cells (fields once they
// have been flagged), the jersey number and the status label. Every edit
// hands a copy of the row with the new text to `replace`.
class PlayerImportTile : public ImportRowTile {
 public:
  PlayerImportTile(bool wide, PlayerImportRow row, std::function<void(PlayerImportRow)> replace,
                   QWidget* parent = nullptr);

  // The row after a fix anywhere in the file (duplicates move).
  void setRow(PlayerImportRow row);

  core::ui::PreviewCell* nameCell() const { return m_name; }
  core::ui::PreviewCell* emailCell() const { return m_email; }

 private:
  struct Parts;
  PlayerImportTile(bool wide, PlayerImportRow row, std::function<void(PlayerImportRow)> replace, Parts parts,
                   QWidget* parent);
  void edited(bool email, const QString& text);

  PlayerImportRow m_row;
  std::function<void(PlayerImportRow)> m_replace;
  core::ui::PreviewCell* m_name;
  core::ui::PreviewCell* m_email;
  core::ui::ThemedText* m_jersey;
  ImportStatusLabel* m_label;
};

}  // namespace qv::importing
