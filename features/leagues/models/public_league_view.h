#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/leagues/models/standings.h"

// The public read-only copy of a league that getPublicOrgView answers, as
// the public page reads it: only the keys below, each falling back when it
// is missing or of another type.
namespace qv::leagues {

struct PublicLeagueGame {
  std::optional<core::DateTime> startTime;
  std::optional<QString> homeTeamName;
  std::optional<QString> awayTeamName;
  std::optional<QString> location;
  std::optional<int> homeScore;
  std::optional<int> awayScore;

  bool hasResult() const { return homeScore && awayScore; }
  bool operator==(const PublicLeagueGame&) const = default;
};

struct PublicLeagueView {
  QString name = QStringLiteral("League");
  QString colorHex = QStringLiteral("#1F5FA8");
  std::optional<QString> logoUrl;
  std::vector<PublicLeagueGame> games;

  bool operator==(const PublicLeagueView&) const = default;
};

// org {name, colorHex, logoUrl} and games [{startTime (milliseconds since
// the epoch), homeTeamName, awayTeamName, location, homeScore, awayScore}];
// a game that is not a map is left out.
PublicLeagueView readPublicLeagueView(const QVariantMap& response);
// "FINAL · 3–1" when both scores are there, else empty.
QString publicResultLine(const PublicLeagueGame& game);
// Teams told apart by name: a game with both names and both scores counts
// a win, loss or tie; only teams with a counted game, by points (2 a win, 1
// a tie) then by name ignoring case.
Standings computePublicStandings(const std::vector<PublicLeagueGame>& games);

}  // namespace qv::leagues
