#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/time/date_time.h"
#include "features/leagues/models/league_game.h"
#include "features/teams/models/team.h"
#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
class DocumentSnapshot;
class QuerySnapshot;
}  // namespace qv::platform::docdb

// Where the league callables read and write, and the reads they share.
namespace qv::backend::leagues {

platform::docdb::DocumentReference leagueRef(platform::docdb::Database& trusted, const QString& orgId);
platform::docdb::CollectionReference leagueGames(platform::docdb::Database& trusted, const QString& orgId);
platform::docdb::DocumentReference teamRef(platform::docdb::Database& trusted, const QString& teamId);
core::DateTime nowOf(const platform::async::Clock& clock);
// The trimmed displayName of a user document; none when it is missing,
// blank or not a text.
std::optional<QString> displayNameIn(const platform::docdb::DocumentSnapshot& user);

// The games of a query that read as games; a damaged one is left out.
std::vector<qv::leagues::LeagueGame> readableGames(const platform::docdb::QuerySnapshot& snapshot);

// Refused with "failed-precondition" unless the season is the league's.
platform::async::Task<> requireLeagueSeason(platform::docdb::Database& trusted, QString orgId, QString seasonId);
// One of the league's teams: its id in the league's teamIds and its orgId
// the league; refused with "failed-precondition" otherwise.
platform::async::Task<qv::teams::Team> requireLeagueTeam(platform::docdb::Database& trusted, QString orgId,
                                                         QStringList leagueTeams, QString teamId);

}  // namespace qv::backend::leagues
