#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "features/import/models/game_import_row.h"
#include "features/import/views/import_row_delegate.h"

namespace qv::importing {

// The games preview's columns: "", OPPONENT, DATE, TIME, LOCATION, SIDE, JERSEY.
std::vector<std::optional<double>> gameColumnWidths();
QStringList gameColumnTitles();

// The games preview's rows: opponent, date, time, side and jersey as
// editable cells, each flagged when it does not read (a blank time too);
// the location as text.
class GameImportDelegate : public ImportRowDelegate {
 public:
  enum Field { opponent, date, homeAway, jersey, time };
  using Replace = std::function<void(int index, GameImportRow row)>;

  GameImportDelegate(bool wide, Replace replace, QObject* parent = nullptr);

  ImportRowLook lookAt(const QModelIndex& index, unsigned latched) const override;
  void edit(const QModelIndex& index, int field, const QString& text) const override;

 private:
  Replace m_replace;
};

}  // namespace qv::importing
