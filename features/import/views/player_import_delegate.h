#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/views/import_row_delegate.h"

namespace qv::importing {

// The players preview's columns: "", PLAYER, EMAIL, #, POSITION, STATUS.
std::vector<std::optional<double>> playerColumnWidths();
QStringList playerColumnTitles();

// The players preview's rows: the name and e-mail as editable cells, the
// jersey number (editable while it does not read), the position and the
// status label; a row that repeats an earlier e-mail offers its removal.
// Every edit hands the row's index and a copy of the row with the new text
// to `replace`; a removal hands the index to `remove`.
class PlayerImportDelegate : public ImportRowDelegate {
 public:
  enum Field { name, email, jersey };
  using Replace = std::function<void(int index, PlayerImportRow row)>;
  using Remove = std::function<void(int index)>;

  PlayerImportDelegate(bool wide, Replace replace, Remove remove = {}, QObject* parent = nullptr);

  ImportRowLook lookAt(const QModelIndex& index, unsigned latched) const override;
  void edit(const QModelIndex& index, int field, const QString& text) const override;
  void choose(const QModelIndex& index, int option) const override;

 private:
  Replace m_replace;
  Remove m_remove;
};

}  // namespace qv::importing
