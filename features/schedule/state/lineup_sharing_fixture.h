#pragma once

// The team chat's side of sharing a lineup, as the tests see it: every
// posted message kept with its team, after `wait` on `clock` when one is set.

#include <chrono>
#include <utility>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/task.h"

#include "features/schedule/state/lineup_sharing.h"

namespace qv::schedule::testing {

class RecordingLineupSharing final : public LineupSharing {
 public:
  platform::async::Task<> postToTeamChat(QString teamId, LineupMessage message) override {
    if (clock) {
      platform::async::Task<> waiting = platform::async::delay(wait, *clock);
      co_await std::move(waiting);
    }
    posted.emplace_back(teamId, message);
  }
  std::vector<std::pair<QString, LineupMessage>> posted;
  platform::async::Clock* clock = nullptr;
  std::chrono::milliseconds wait{0};
};

}  // namespace qv::schedule::testing
