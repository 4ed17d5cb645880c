#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/views/import_row_delegate.h"

namespace qv::importing {

// The players preview's columns: "", PLAYER, EMAIL, #, STATUS.
std::vector<std::optional<double>> playerColumnWidths();
QStringList playerColumnTitles();

// The players preview's rows: the name and e-mail as editable cells, the
// jersey number and the status label. Every edit hands the row's index and
// a copy of the row with the new text to `replace`.
class PlayerImportDelegate : public ImportRowDelegate {
 public:
  enum Field { name, email };
  using Replace = std::function<void(int index, PlayerImportRow row)>;

  PlayerImportDelegate(bool wide, Replace replace, QObject* parent = nullptr);

  ImportRowLook lookAt(const QModelIndex& index, unsigned latched) const override;
  void edit(const QModelIndex& index, int field, const QString& text) const override;

 private:
  Replace m_replace;
};

}  // namespace qv::importing
