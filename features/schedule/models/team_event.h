#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/schedule/models/event_enums.h"

namespace qv::schedule {

// teams/{teamId}/seasons/{seasonId}/events/{eventId}; the id is the document
// id and is never stored. For a game the title is the opponent. Written with
// every other key, absent ones as null; keys it does not know (an import's
// batch marks) are ignored when reading. `leagueGameId` names the league
// game a game mirrors, and once the league records its result `teamScore`
// and `opponentScore` hold it as this team sees it; only the server writes
// the three.
struct TeamEvent {
  std::optional<QString> id;
  EventType type = EventType::practice;
  QString title;
  core::DateTime startTime;
  std::optional<core::DateTime> endTime;
  std::optional<QString> location;
  std::optional<QString> notes;
  std::optional<HomeAway> homeAway;
  std::optional<JerseyShade> jersey;
  QString createdBy;
  core::DateTime createdAt;
  std::optional<QString> leagueGameId;
  std::optional<int> teamScore;
  std::optional<int> opponentScore;

  QV_RECORD(TeamEvent, QV_KEY(id), QV_F(type), QV_F(title), QV_F(startTime), QV_F(endTime), QV_F(location), QV_F(notes),
            QV_F(homeAway), QV_F(jersey), QV_F(createdBy), QV_F(createdAt), QV_F(leagueGameId), QV_F(teamScore),
            QV_F(opponentScore))
};

// The kind of event in capitals, with its side and jersey when set:
// "GAME · AWAY · DARK JERSEYS", "PRACTICE".
QString eventTagLine(const TeamEvent& event);

}  // namespace qv::schedule
