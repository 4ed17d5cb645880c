#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "features/import/models/game_import_row.h"
#include "features/import/views/import_row_tile.h"

namespace qv::core::ui {
class PreviewCell;
}

namespace qv::importing {

// The games preview's columns: "", OPPONENT, DATE, TIME, LOCATION, SIDE, JERSEY.
std::vector<std::optional<double>> gameColumnWidths();
QStringList gameColumnTitles();

// One game row: opponent, date, side and jersey as editable cells; the
// time ("noon" when blank) and location as text. A time that does not
// read flags the date, since the time cannot be edited here.
class GameImportTile : public ImportRowTile {
 public:
  GameImportTile(bool wide, GameImportRow row, std::function<void(GameImportRow)> replace, QWidget* parent = nullptr);

  void setRow(GameImportRow row);
  core::ui::PreviewCell* opponentCell() const { return m_opponent; }
  core::ui::PreviewCell* dateCell() const { return m_date; }

 private:
  enum class Field { opponent, date, homeAway, jersey };
  struct Parts;
  GameImportTile(bool wide, GameImportRow row, std::function<void(GameImportRow)> replace, Parts parts,
                 QWidget* parent);
  void edited(Field field, const QString& text);

  GameImportRow m_row;
  std::function<void(GameImportRow)> m_replace;
  core::ui::PreviewCell* m_opponent;
  core::ui::PreviewCell* m_date;
  core::ui::PreviewCell* m_side;
  core::ui::PreviewCell* m_jersey;
};

}  // namespace qv::importing
