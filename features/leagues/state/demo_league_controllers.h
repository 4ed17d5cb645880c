#pragma once

#include <QString>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "platform/state/container.h"
#include "platform/state/notifier.h"

// Starting and leaving the throw-away demo league.
namespace qv::leagues {

// Starts a demo league through createDemoLeague, then waits as founding a
// league does (waitForLeagueMembership) before storing its id; none at first.
class CreateDemoLeagueController : public accounts::ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  // `sport` is the sport's stored name.
  platform::async::Task<> create(QString sport);
};

// Ends a demo league through exitDemoLeague; true once an exit succeeded.
// One for the whole app: every "Exit demo" shows the same leaving.
class ExitDemoLeagueController : public accounts::ResultController<bool> {
 public:
  platform::state::AsyncValue<bool> build() override { return platform::state::AsyncValue<bool>::data(false); }
  platform::async::Task<> exit(QString orgId);
};

extern const platform::state::NotifierProvider<CreateDemoLeagueController> createDemoLeagueProvider;
// True while an exit runs or once one succeeded: the demo's league and teams
// then go away on purpose, and "Exit demo" itself takes the user on.
bool isExitingDemo(platform::state::Container& container);
extern const platform::state::NotifierProvider<ExitDemoLeagueController> exitDemoLeagueProvider;

}  // namespace qv::leagues
