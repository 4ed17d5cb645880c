#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"

namespace qv::leagues {

// organizations/{orgId}/games/{gameId}: a game between two of the league's
// teams, mirrored by the backend onto both teams' schedules.
struct LeagueGame {
  std::optional<QString> id;
  QString seasonId;
  std::optional<QString> divisionId;
  QString homeTeamId;
  QString awayTeamId;
  QString homeTeamName;
  QString awayTeamName;
  core::DateTime startTime;
  std::optional<QString> location;
  std::optional<int> homeScore;
  std::optional<int> awayScore;
  LeagueGameStatus status = LeagueGameStatus::scheduled;
  std::optional<QString> homeEventId;
  std::optional<QString> awayEventId;
  std::optional<QString> bracketId;
  std::optional<int> bracketRound;
  std::optional<int> bracketSlot;
  std::optional<QString> recordedBy;
  std::optional<core::DateTime> recordedAt;
  QString createdBy;
  core::DateTime createdAt;

  QV_RECORD(LeagueGame, QV_KEY(id), QV_F(seasonId), QV_F(divisionId), QV_F(homeTeamId), QV_F(awayTeamId),
            QV_F(homeTeamName), QV_F(awayTeamName), QV_F(startTime), QV_F(location), QV_F(homeScore), QV_F(awayScore),
            QV_F(status).orDefault(), QV_F(homeEventId), QV_F(awayEventId), QV_F(bracketId), QV_F(bracketRound),
            QV_F(bracketSlot), QV_F(recordedBy), QV_F(recordedAt), QV_F(createdBy), QV_F(createdAt))
};

// Decided: a final score with both scores present. Only decided games show
// a score, and only decided games of the regular season count in the
// standings.
bool isDecided(const LeagueGame& game);
// A game of a playoff bracket (it plays a match of the bracket's drawing):
// it decides who advances, not the standings, and it has no date of its own
// until one is set (it starts at the moment its entrants became known).
bool isPlayoffGame(const LeagueGame& game);

}  // namespace qv::leagues
