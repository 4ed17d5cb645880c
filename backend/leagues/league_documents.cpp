/*
 * Builds the document paths shared by the league callables and holds the reads and checks they
 * have in common. The plain readers drop or blank out data that does not read, while the two
 * require functions throw a refusal through failLeague. The path helpers do not touch the
 * database, so a reference says nothing about whether its document exists.
 */
#include "backend/leagues/league_documents.h"

#include <chrono>
#include <exception>
#include <optional>

#include "backend/leagues/league_errors.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "features/teams/models/team_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace async = platform::async;
namespace docdb = platform::docdb;

docdb::DocumentReference leagueRef(docdb::Database& trusted, const QString& orgId) {
  return trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection)).doc(orgId);
}

docdb::CollectionReference leagueGames(docdb::Database& trusted, const QString& orgId) {
  return leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kGamesCollection));
}

docdb::DocumentReference teamRef(docdb::Database& trusted, const QString& teamId) {
  return trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection)).doc(teamId);
}

// Keeps the order of the query. A damaged game is skipped, so the result can be shorter than the
// snapshot.
std::vector<qv::leagues::LeagueGame> readableGames(const docdb::QuerySnapshot& snapshot) {
  std::vector<qv::leagues::LeagueGame> games;
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
    try {
      games.push_back(core::fromData<qv::leagues::LeagueGame>(doc.data(), doc.id()));
    } catch (const std::exception&) {
    }
  }
  return games;
}

// The type is checked before the conversion, and a name of spaces alone counts as none, so a
// caller can fall back on something else.
std::optional<QString> displayNameIn(const docdb::DocumentSnapshot& user) {
  if (!user.exists()) return std::nullopt;
  const docdb::Map data = user.data();
  const auto name = data.find(QStringLiteral("displayName"));
  if (name == data.end() || name->second.type() != docdb::ValueType::String) return std::nullopt;
  const QString text = name->second.toString().trimmed();
  return text.isEmpty() ? std::nullopt : std::optional(text);
}

// Stored times count microseconds; anything finer on the clock is cut off.
core::DateTime nowOf(const async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

// Seasons are stored beneath their league, so finding the document under this league's path is the
// whole proof that it belongs there; its content is not read.
async::Task<> requireLeagueSeason(docdb::Database& trusted, QString orgId, QString seasonId) {
  const docdb::DocumentReference season =
      leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kOrgSeasonsCollection)).doc(seasonId);
  const docdb::DocumentSnapshot snapshot = co_await season.get();
  if (!snapshot.exists())
    failLeague(QStringLiteral("failed-precondition"), QStringLiteral("That season isn't this league's."));
}

// Takes its texts by value, since they are used again after the read has suspended. `leagueTeams`
// is the teamIds list of the league as the caller read it.
async::Task<qv::teams::Team> requireLeagueTeam(docdb::Database& trusted, QString orgId, QStringList leagueTeams,
                                               QString teamId) {
  const docdb::DocumentReference reference = teamRef(trusted, teamId);
  const docdb::DocumentSnapshot snapshot = co_await reference.get();
  std::optional<qv::teams::Team> team;
  if (snapshot.exists()) {
    try {
      team = qv::teams::teamFromData(snapshot.data(), snapshot.id());
    } catch (const std::exception&) {
      team.reset();
    }
  }
  // Both sides must agree on the link. A team that names the league but is not listed by it is
  // refused, as is a listed team that names another league. Missing and unreadable teams get the
  // same message.
  if (!team || team->orgId != orgId || !leagueTeams.contains(teamId))
    failLeague(QStringLiteral("failed-precondition"), QStringLiteral("That team isn't in this league."));
  co_return *team;
}

}  // namespace qv::backend::leagues
