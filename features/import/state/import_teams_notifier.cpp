/*
 * Submits a league's team rows and turns the reply into state, from loading to data or error. The
 * state starts as data holding nothing, which keeps "nothing submitted yet" apart from a finished
 * import that created 0 teams.
 */
#include "features/import/state/import_teams_notifier.h"

#include "features/import/data/import_functions_repository.h"
#include "features/import/state/import_repository_providers.h"

namespace qv::importing {

using platform::state::AsyncValue;

AsyncValue<std::optional<ImportSubmitted>> ImportTeamsNotifier::build() {
  return AsyncValue<std::optional<ImportSubmitted>>::data(std::nullopt);
}

platform::async::Task<> ImportTeamsNotifier::importTeams(QString orgId, std::vector<TeamImportRow> rows) {
  const auto keep = keepSelf();
  setState(AsyncValue<std::optional<ImportSubmitted>>::loading());
  std::exception_ptr failure;
  ImportSubmitted submitted;
  try {
    // The provider is read inside the try, so a failure to get the repository ends in the error
    // state just like a failed call.
    const ImportFunctionsRepository repository = ref().read(importFunctionsRepositoryProvider);
    platform::async::Task<ImportTeamsResult> calling = repository.importOrgTeams(orgId, std::move(rows));
    const ImportTeamsResult result = co_await calling;
    submitted = {.count = result.created, .skipped = result.skipped, .invited = result.invited};
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    setState(AsyncValue<std::optional<ImportSubmitted>>::error(failure));
  } else {
    setState(AsyncValue<std::optional<ImportSubmitted>>::data(submitted));
  }
}

const platform::state::NotifierProvider<ImportTeamsNotifier> importTeamsProvider("importTeamsProvider");

}  // namespace qv::importing
