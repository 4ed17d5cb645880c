#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/import/models/game_import_row.h"
#include "features/import/state/import_submitted.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::importing {

// The games import's submission: no count before one succeeds, then the
// number of games added.
class ImportGamesNotifier
    : public platform::state::Notifier<platform::state::AsyncValue<std::optional<ImportSubmitted>>> {
 public:
  platform::state::AsyncValue<std::optional<ImportSubmitted>> build() override;
  // Writes the ready rows as games of the season, created by the signed-in
  // user at one moment; nothing at all without a signed-in user.
  platform::async::Task<> importGames(std::vector<GameImportRow> rows, QString seasonId, QString teamId);
};

extern const platform::state::NotifierProvider<ImportGamesNotifier> importGamesProvider;

// What the screen shows for a failed submission: the fixed sentence, or,
// when some batches were written before it failed, how many games are there.
QString importGamesFailureText(const platform::state::AsyncError& error);

}  // namespace qv::importing
