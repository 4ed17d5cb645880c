#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/models/team_import_row.h"
#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::importing {

struct ImportPlayersResult {
  int invitedCount = 0;
  int skippedCount = 0;
  bool operator==(const ImportPlayersResult&) const = default;
};

// The player map sent for a ready row: the trimmed name, the trimmed and
// lower-cased e-mail, the jersey number and the trimmed position when there
// are any (absent keys, never null).
QVariantMap playerImportPayload(const PlayerImportRow& row);

// What importOrgTeams reports: teams created, captain invites created and
// rows the server skipped.
struct ImportTeamsResult {
  int created = 0;
  int invited = 0;
  int skipped = 0;
  bool operator==(const ImportTeamsResult&) const = default;
};

// The team map sent for a row that creates a team: the trimmed name, the
// trimmed and lower-cased captain e-mail, the trimmed captain name and
// division when not blank (absent keys, never null). A row created anyway
// is sent like a ready one.
QVariantMap teamImportPayload(const TeamImportRow& row);

// The import callables.
class ImportFunctionsRepository {
 public:
  explicit ImportFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // Sends the ready rows, in row order, to importTeamPlayers. An answer
  // without a number under either count fails with core::TypeError.
  platform::async::Task<ImportPlayersResult> importTeamPlayers(std::vector<PlayerImportRow> rows, QString teamId) const;
  // Sends the rows that create a team, in row order, to importOrgTeams. An
  // answer without a number under any of its three counts fails with
  // core::TypeError.
  platform::async::Task<ImportTeamsResult> importOrgTeams(QString orgId, std::vector<TeamImportRow> rows) const;

  bool operator==(const ImportFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::importing
