#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "features/accounts/state/result_controller.h"
#include "platform/state/notifier.h"

// The league schedule's actions, each a callable of the league.
namespace qv::leagues {

// Schedules a game; the state holds the new game's id, none at first. A
// response without a text id fails the action.
class CreateLeagueGameController : public accounts::ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  // The location trimmed; none (and no key sent) when blank.
  platform::async::Task<> createGame(QString orgId, QString seasonId, QString homeTeamId, QString awayTeamId,
                                     core::DateTime start, QString location);
};

class DeleteLeagueGameController : public platform::state::ActionController {
 public:
  platform::async::Task<bool> deleteGame(QString gameId, QString orgId);
};

// True once a result was recorded.
class RecordGameResultController : public accounts::ResultController<bool> {
 public:
  platform::state::AsyncValue<bool> build() override { return platform::state::AsyncValue<bool>::data(false); }
  platform::async::Task<> recordResult(QString orgId, QString gameId, int homeScore, int awayScore);
};

extern const platform::state::NotifierProvider<CreateLeagueGameController> createLeagueGameProvider;
extern const platform::state::NotifierProvider<DeleteLeagueGameController> deleteLeagueGameProvider;
extern const platform::state::NotifierProvider<RecordGameResultController> recordGameResultProvider;

}  // namespace qv::leagues
