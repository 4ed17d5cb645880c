#pragma once

#include <QString>
#include <optional>

#include "features/accounts/data/user_repository.h"
#include "platform/async/task.h"
#include "platform/state/ref.h"

namespace qv::core {
class AppLogger;
}

namespace qv::leagues {

// What the wait reads from the container, read before the flow's first
// await (the container may be gone when it resumes).
struct LeagueWaitServices {
  std::optional<QString> uid;
  std::optional<accounts::UserRepository> users;
  platform::async::Clock* clock = nullptr;
  core::AppLogger* logger = nullptr;
};

LeagueWaitServices leagueWaitServices(platform::state::Ref& ref);

// Completes once the signed-in user's document lists `orgId` in orgIds, or
// after kLeagueMembershipWaitMs on the app's clock, or at once when nobody
// is signed in. It never fails: the league exists either way, so a failing
// user-document stream is logged and ends the wait like the time-out.
platform::async::Task<> waitForLeagueMembership(LeagueWaitServices services, QString orgId);

inline constexpr int kLeagueMembershipWaitMs = 5000;

}  // namespace qv::leagues
