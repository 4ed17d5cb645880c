#include "features/import/state/import_players_notifier.h"

#include "features/import/state/import_repository_providers.h"

namespace qv::importing {

using platform::state::AsyncValue;

AsyncValue<std::optional<int>> ImportPlayersNotifier::build() {
  return AsyncValue<std::optional<int>>::data(std::nullopt);
}

platform::async::Task<> ImportPlayersNotifier::importPlayers(std::vector<PlayerImportRow> rows, QString teamId) {
  const auto keep = keepSelf();
  setState(AsyncValue<std::optional<int>>::loading());
  std::exception_ptr failure;
  std::optional<int> invited;
  try {
    const ImportFunctionsRepository repository = ref().read(importFunctionsRepositoryProvider);
    platform::async::Task<ImportPlayersResult> calling = repository.importTeamPlayers(std::move(rows), teamId);
    const ImportPlayersResult result = co_await calling;
    invited = result.invitedCount;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    setState(AsyncValue<std::optional<int>>::error(failure));
  } else {
    setState(AsyncValue<std::optional<int>>::data(invited));
  }
}

const platform::state::NotifierProvider<ImportPlayersNotifier> importPlayersProvider("importPlayersProvider");

}  // namespace qv::importing
