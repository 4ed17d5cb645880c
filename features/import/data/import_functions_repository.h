#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "features/import/models/player_import_row.h"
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

// The import callables.
class ImportFunctionsRepository {
 public:
  explicit ImportFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // Sends the ready rows, in row order, to importTeamPlayers. An answer
  // without a number under either count fails with core::TypeError.
  platform::async::Task<ImportPlayersResult> importTeamPlayers(std::vector<PlayerImportRow> rows, QString teamId) const;

  bool operator==(const ImportFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::importing
