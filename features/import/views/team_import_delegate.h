#pragma once

#include <functional>

#include "features/import/models/team_import_row.h"
#include "features/import/views/import_row_delegate.h"

namespace qv::importing {

// The league teams preview's columns: "", TEAM NAME, CAPTAIN EMAIL, DIVISION, STATUS.
std::vector<std::optional<double>> teamColumnWidths();
QStringList teamColumnTitles();

// The conflict panel's text for a row whose name the league already has.
QString teamConflictText(const TeamImportRow& row);

// The league teams preview's rows: the team name and captain e-mail as
// editable cells, the division and the status label, and under a row whose
// name the league has the choice to skip it or create it anyway. Every edit
// and choice hands the row's index and a copy of the row to `replace`.
class TeamImportDelegate : public ImportRowDelegate {
 public:
  enum Field { teamName, captainEmail };
  enum Option { skip, createAnyway };
  using Replace = std::function<void(int index, TeamImportRow row)>;

  TeamImportDelegate(bool wide, Replace replace, QObject* parent = nullptr);

  ImportRowLook lookAt(const QModelIndex& index, unsigned latched) const override;
  void edit(const QModelIndex& index, int field, const QString& text) const override;
  void choose(const QModelIndex& index, int option) const override;

 private:
  Replace m_replace;
};

}  // namespace qv::importing
