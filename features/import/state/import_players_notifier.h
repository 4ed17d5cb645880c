#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/state/import_submitted.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::importing {

// The players import's submission: no count before one succeeds, then the
// number of invitations created and of players the server skipped.
class ImportPlayersNotifier
    : public platform::state::Notifier<platform::state::AsyncValue<std::optional<ImportSubmitted>>> {
 public:
  platform::state::AsyncValue<std::optional<ImportSubmitted>> build() override;
  // Sends the ready rows; any failure becomes the error state.
  platform::async::Task<> importPlayers(std::vector<PlayerImportRow> rows, QString teamId);
};

extern const platform::state::NotifierProvider<ImportPlayersNotifier> importPlayersProvider;

// What the screen shows for any failure of the submission.
inline constexpr const char* kImportPlayersFailedText = "Couldn't import those players. Try again.";

}  // namespace qv::importing
