#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/ui/display/availability.h"
#include "features/schedule/models/team_event.h"
#include "platform/state/providers.h"

namespace qv::schedule {

// One event with how a member stands for it (noReply without an answer).
struct EventAvailability {
  TeamEvent event;
  core::ui::Availability availability = core::ui::Availability::noReply;

  bool operator==(const EventAvailability&) const = default;
};

// A member's season: the recent past events (newest first, at most 6), every
// upcoming one (oldest first), and how many of the team's polls they made.
struct PlayerSeasonStats {
  std::vector<EventAvailability> past;
  std::vector<EventAvailability> upcoming;
  int pollsCreated = 0;

  bool operator==(const PlayerSeasonStats&) const = default;
};

// The past entries answered going.
int saidInCount(const PlayerSeasonStats& stats);
// The past entries answered at all.
int answeredCount(const PlayerSeasonStats& stats);
// Answered over past, in whole percent (halves away from zero); none
// without past events.
std::optional<int> replyRatePercent(const PlayerSeasonStats& stats);

platform::async::Task<PlayerSeasonStats> playerSeasonStatsOf(platform::state::Ref& ref, QString teamId, QString uid);

// (team id, member uid): the member's answers read once per event, one
// after another; one failed read fails the whole.
extern const platform::state::FutureProvider<PlayerSeasonStats>::Family<QString, QString> playerSeasonStatsProvider;

}  // namespace qv::schedule
