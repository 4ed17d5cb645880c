/*
 * Runs a submission of players and publishes its course as state: loading first, then either the
 * counts from the reply or the exception. The outcome is gathered in locals inside the try and
 * published after it, so one place picks between error and data.
 */
#include "features/import/state/import_players_notifier.h"

#include "features/import/state/import_repository_providers.h"

namespace qv::importing {

using platform::state::AsyncValue;

AsyncValue<std::optional<ImportSubmitted>> ImportPlayersNotifier::build() {
  return AsyncValue<std::optional<ImportSubmitted>>::data(std::nullopt);
}

platform::async::Task<> ImportPlayersNotifier::importPlayers(std::vector<PlayerImportRow> rows, QString teamId) {
  // Held in the coroutine's frame up to its end, so it still covers the setState calls after the
  // await.
  const auto keep = keepSelf();
  setState(AsyncValue<std::optional<ImportSubmitted>>::loading());
  std::exception_ptr failure;
  ImportSubmitted submitted;
  try {
    const ImportFunctionsRepository repository = ref().read(importFunctionsRepositoryProvider);
    platform::async::Task<ImportPlayersResult> calling = repository.importTeamPlayers(std::move(rows), teamId);
    const ImportPlayersResult result = co_await calling;
    submitted = {.count = result.invitedCount, .skipped = result.skippedCount};
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    setState(AsyncValue<std::optional<ImportSubmitted>>::error(failure));
  } else {
    setState(AsyncValue<std::optional<ImportSubmitted>>::data(submitted));
  }
}

const platform::state::NotifierProvider<ImportPlayersNotifier> importPlayersProvider("importPlayersProvider");

}  // namespace qv::importing
