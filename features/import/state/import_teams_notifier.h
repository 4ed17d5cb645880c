#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/import/models/team_import_row.h"
#include "features/import/state/import_submitted.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::importing {

// The league teams import's submission: no result before one succeeds,
// then the teams created, the captain invites created and the rows the
// server skipped. It asks for no signed-in user: the server decides.
class ImportTeamsNotifier
    : public platform::state::Notifier<platform::state::AsyncValue<std::optional<ImportSubmitted>>> {
 public:
  platform::state::AsyncValue<std::optional<ImportSubmitted>> build() override;
  // Sends the rows that create a team; any failure becomes the error state.
  platform::async::Task<> importTeams(QString orgId, std::vector<TeamImportRow> rows);
};

extern const platform::state::NotifierProvider<ImportTeamsNotifier> importTeamsProvider;

}  // namespace qv::importing
