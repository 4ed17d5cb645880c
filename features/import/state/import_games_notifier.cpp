/*
 * Submits parsed game rows as schedule events and keeps the submission's progress as async state.
 * A run passes from the signed-in check to loading, then to conversion of the ready rows and one
 * awaited repository write, and ends as a count or an error. The failure text is worked out
 * separately, from the exception that the error state carries.
 */
#include "features/import/state/import_games_notifier.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/import/state/import_repository_providers.h"

namespace qv::importing {

using platform::state::AsyncValue;

namespace {

// The cast to whole microseconds drops any finer part of the clock's time.
core::DateTime nowOn(const platform::async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

}  // namespace

AsyncValue<std::optional<ImportSubmitted>> ImportGamesNotifier::build() {
  return AsyncValue<std::optional<ImportSubmitted>>::data(std::nullopt);
}

platform::async::Task<> ImportGamesNotifier::importGames(std::vector<GameImportRow> rows, QString seasonId,
                                                         QString teamId) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Returns before the loading state is set, so an earlier result stays as it was.
  if (!uid) co_return;
  const auto keep = keepSelf();
  setState(AsyncValue<std::optional<ImportSubmitted>>::loading());
  std::exception_ptr failure;
  int added = 0;
  try {
    const core::DateTime now = nowOn(*ref().read(accounts::clockProvider));
    std::vector<schedule::TeamEvent> events;
    for (const GameImportRow& row : rows) {
      if (row.status() == ImportRowStatus::ready) events.push_back(gameRowToEvent(row, now, *uid));
    }
    // Counted before the events are moved into the repository call, after which the vector's size
    // can't be relied on.
    added = static_cast<int>(events.size());
    const ImportedGamesRepository repository = ref().read(importedGamesRepositoryProvider);
    platform::async::Task<> writing = repository.addImportedGames(teamId, seasonId, std::move(events));
    co_await writing;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    setState(AsyncValue<std::optional<ImportSubmitted>>::error(failure));
  } else {
    setState(AsyncValue<std::optional<ImportSubmitted>>::data(ImportSubmitted{.count = added}));
  }
}

QString importGamesFailureText(const platform::state::AsyncError& error) {
  try {
    // Rethrowing is how the stored exception's type is recovered; whatever is not a
    // PartialGamesImportError falls through to the general sentence below.
    std::rethrow_exception(error.exception);
  } catch (const PartialGamesImportError& partial) {
    return QStringLiteral("Only %1 of %2 games were added. Check the schedule before you try again.")
        .arg(partial.added())
        .arg(partial.total());
  } catch (...) {
  }
  return QStringLiteral("Couldn't add those games. Try again.");
}

const platform::state::NotifierProvider<ImportGamesNotifier> importGamesProvider("importGamesProvider");

}  // namespace qv::importing
