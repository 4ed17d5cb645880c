#pragma once

#include <QString>
#include <optional>

#include "features/accounts/data/user_repository.h"
#include "platform/async/task.h"
#include "platform/state/container.h"
#include "platform/state/ref.h"

namespace qv::core {
class AppLogger;
}

namespace qv::teams {

// What the wait below reads from the container, read before a flow's first
// await (the container may be gone when it resumes).
struct TeamWaitServices {
  std::optional<QString> uid;
  std::optional<accounts::UserRepository> users;
  platform::async::Clock* clock = nullptr;
  core::AppLogger* logger = nullptr;
};
TeamWaitServices teamWaitServices(platform::state::Ref& ref);
TeamWaitServices teamWaitServices(platform::state::Container& container);

// Completes once the signed-in user's document lists `teamId` in teamIds, or
// after 5 seconds on the app's clock, or at once when nobody is signed in.
// The router admits a user only into the teams of that list, so the flows
// that add one (creating, joining) wait for it before they move on. The wait
// never fails: the team exists either way, so a failing user-document stream
// is logged as a warning and ends the wait like the time-out (a retry would
// otherwise create or join a second time).
platform::async::Task<> waitForTeamInUserDoc(TeamWaitServices services, QString teamId);

inline constexpr int kTeamInUserDocWaitMs = 5000;

}  // namespace qv::teams
