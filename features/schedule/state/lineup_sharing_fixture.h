#pragma once

// The team chat's side of sharing a lineup, as the tests see it: every
// posted message kept with its team.

#include <utility>
#include <vector>

#include "features/schedule/state/lineup_sharing.h"

namespace qv::schedule::testing {

class RecordingLineupSharing final : public LineupSharing {
 public:
  platform::async::Task<> postToTeamChat(QString teamId, LineupMessage message) override {
    posted.emplace_back(teamId, message);
    co_return;
  }
  std::vector<std::pair<QString, LineupMessage>> posted;
};

}  // namespace qv::schedule::testing
