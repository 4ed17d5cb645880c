/*
 * Builds a new season and moves the running one's upcoming league games onto it. Everything to be
 * moved is read into memory first, as MovedDocument values, and then written through the caller's
 * BatchSeries: season and roster, copies of the games, the team's currentSeasonId, and finally the
 * deletion of the originals. That order matters because the series may reach the database in
 * parts. The caller must commit the series after addTeamSeasonStart returns. Documents that cannot
 * be parsed are passed over and do not stop the start.
 */
#include "backend/teams/team_season_start.h"

#include <exception>
#include <optional>

#include <QHash>
#include <QSet>

#include "backend/core/batch_series.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "features/schedule/models/lineup_paths.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::teams {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::teams::RosterEntry;
using qv::teams::Team;

// A document and the documents under it that move with it.
struct MovedDocument {
  docdb::DocumentSnapshot document;
  // Kept beside the snapshot because an older event may not hold the id itself; the copy is given
  // it when written.
  QString gameId;  // the league game the moved event mirrors
  std::vector<docdb::DocumentSnapshot> below;
};

// The reads and both path prefixes come from here, which is what lets movedPath swap one season's
// prefix for another's.
docdb::CollectionReference eventsOf(docdb::Database& trusted, const QString& teamId, const QString& seasonId) {
  return teamDocument(trusted, teamId)
      .collection(QString::fromLatin1(qv::teams::kSeasonsCollection))
      .doc(seasonId)
      .collection(QString::fromLatin1(qv::schedule::kEventsCollection));
}

// The league game a team event mirrors, when it is one still to be played:
// the game it names, or for an entry written before entries named their
// game, the one whose record names the entry.
std::optional<QString> upcomingLeagueGame(const docdb::DocumentSnapshot& snapshot, core::DateTime now,
                                          const QHash<QString, QString>& gamesByEntry) {
  // An event that does not parse counts as no league game, so it stays in the old season and the
  // others still move.
  try {
    const auto event = core::fromData<qv::schedule::TeamEvent>(snapshot.data(), snapshot.id());
    // A game starting exactly at `now` is still upcoming: with now at 18:00, one at 18:00 moves
    // and one at 17:59 stays.
    if (event.startTime < now) return std::nullopt;
    if (event.leagueGameId) return event.leagueGameId;
    // Reached only when the event names no game. An event found in neither place, such as one the
    // team made itself, is not moved.
    return gamesByEntry.contains(snapshot.id()) ? std::optional(gamesByEntry.value(snapshot.id())) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The games of the team's league by the id of the team's entry for each.
async::Task<QHash<QString, QString>> leagueGamesByEntry(docdb::Database& trusted, qv::teams::Team team) {
  QHash<QString, QString> byEntry;
  const QString teamId = team.id.value_or(QString());
  // The organization id becomes a document id in a path, where a slash would change which document
  // is addressed. With no usable id the index stays empty, and only events that name their own
  // game can move.
  if (!team.orgId || team.orgId->isEmpty() || team.orgId->contains(u'/')) co_return byEntry;
  const docdb::CollectionReference games =
      trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
          .doc(*team.orgId)
          .collection(QString::fromLatin1(qv::leagues::kGamesCollection));
  const docdb::QuerySnapshot read = co_await games.get();
  for (const docdb::DocumentSnapshot& snapshot : read.docs()) {
    try {
      const auto game = core::fromData<qv::leagues::LeagueGame>(snapshot.data(), snapshot.id());
      // The team id is compared on each side so that the opponent's event id is not taken for this
      // team's. If game g1 has t1 at home with homeEventId e5, the index for t1 gets e5 -> g1.
      if (game.homeTeamId == teamId && game.homeEventId) byEntry.insert(*game.homeEventId, snapshot.id());
      if (game.awayTeamId == teamId && game.awayEventId) byEntry.insert(*game.awayEventId, snapshot.id());
    } catch (const std::exception&) {
      // A game that does not read names no entry.
    }
  }
  co_return byEntry;
}

// The running season's league games still to be played, with their
// answers and lineup, each naming its game.
async::Task<std::vector<MovedDocument>> upcomingLeagueGames(docdb::Database& trusted, qv::teams::Team team,
                                                            QString seasonId, core::DateTime now) {
  std::vector<MovedDocument> games;
  // Built once before the loop, so the league's games are read a single time however many events
  // the season has.
  async::Task<QHash<QString, QString>> indexing = leagueGamesByEntry(trusted, team);
  const QHash<QString, QString> gamesByEntry = co_await indexing;
  const docdb::CollectionReference events = eventsOf(trusted, team.id.value_or(QString()), seasonId);
  const docdb::QuerySnapshot read = co_await events.get();
  for (const docdb::DocumentSnapshot& event : read.docs()) {
    const std::optional<QString> gameId = upcomingLeagueGame(event, now, gamesByEntry);
    if (!gameId) continue;
    MovedDocument moved{.document = event, .gameId = *gameId, .below = {}};
    // Answers and lineups are documents of their own beneath the event, so they have to be read
    // here to be copied and later deleted along with it.
    for (const char* collection : {qv::schedule::kRsvpsCollection, qv::schedule::kLineupsCollection}) {
      const docdb::CollectionReference under = events.doc(event.id()).collection(QString::fromLatin1(collection));
      const docdb::QuerySnapshot below = co_await under.get();
      for (const docdb::DocumentSnapshot& document : below.docs()) moved.below.push_back(document);
    }
    games.push_back(std::move(moved));
  }
  co_return games;
}

// A path under the old season's events, taken under the new season's.
QString movedPath(const QString& path, const QString& fromPrefix, const QString& toPrefix) {
  // The path must begin with fromPrefix, which is not checked here. With prefixes ending in
  // "s1/events" and "s2/events", a path ending in "s1/events/e5" keeps "/e5" and becomes
  // "s2/events/e5"; deeper paths keep their whole tail.
  return toPrefix + path.mid(fromPrefix.size());
}

}  // namespace

async::Task<std::vector<RosterEntry>> carriedRosterEntries(docdb::Database& trusted, QString teamId, QString seasonId) {
  const docdb::CollectionReference roster = teamDocument(trusted, teamId)
                                                .collection(QString::fromLatin1(qv::teams::kSeasonsCollection))
                                                .doc(seasonId)
                                                .collection(QString::fromLatin1(qv::teams::kRosterEntriesCollection));
  const docdb::QuerySnapshot read = co_await roster.get();
  std::vector<RosterEntry> entries;
  QSet<QString> listed;
  for (const docdb::DocumentSnapshot& snapshot : read.docs()) {
    try {
      RosterEntry entry = core::fromData<RosterEntry>(snapshot.data());
      // An entry whose uid differs from its document id is ignored and not marked as listed, so a
      // member with that id can still get a fresh entry below. The same holds for an entry that
      // does not parse.
      if (entry.uid != snapshot.id()) continue;
      // Marked before the active check on purpose of the second pass: a member whose entry is
      // inactive counts as listed, and so is not brought back with a new entry.
      listed.insert(entry.uid);
      if (entry.active) entries.push_back(std::move(entry));
    } catch (const std::exception&) {
      // An entry that does not read is left behind with its season.
    }
  }
  const docdb::CollectionReference members = membersCollection(trusted, teamId);
  const docdb::QuerySnapshot team = co_await members.get();
  for (const docdb::DocumentSnapshot& snapshot : team.docs()) {
    if (listed.contains(snapshot.id())) continue;
    try {
      // Only uid and display name come from the member record; the entry's other fields keep their
      // defaults. A record that does not parse, or whose uid is not its document id, adds nothing.
      const auto member = core::fromData<qv::teams::TeamMember>(snapshot.data());
      if (member.uid == snapshot.id())
        entries.push_back(RosterEntry{.uid = member.uid, .displayName = member.displayName});
    } catch (const std::exception&) {
    }
  }
  co_return entries;
}

async::Task<QString> addTeamSeasonStart(docdb::Database& trusted, BatchSeries& writes, Team team, QString name,
                                        std::vector<RosterEntry> carried, core::DateTime now) {
  const QString teamId = team.id.value_or(QString());
  const docdb::DocumentReference teamRef = teamDocument(trusted, teamId);
  // The new document's id is needed before anything is written, since the roster and game paths
  // are built from it.
  const docdb::DocumentReference season = teamRef.collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc();
  std::vector<MovedDocument> games;
  const std::optional<QString> previous = runningSeasonId(team);
  if (previous) {
    // Read before the first write, so the copies and the later deletions work from the same list
    // of games.
    async::Task<std::vector<MovedDocument>> finding = upcomingLeagueGames(trusted, team, *previous, now);
    games = co_await finding;
  }

  // Room is asked for ahead of the writes it counts: one for the season plus one per entry, so
  // three carried players make 4. The count must match the writes that follow.
  co_await writes.makeRoom(1 + carried.size());
  writes.batch().set(season, core::toData(qv::teams::Season{.name = name, .createdAt = now}));
  for (const RosterEntry& entry : carried) {
    writes.batch().set(rosterEntryDocument(trusted, teamId, season.id(), entry.uid), core::toData(entry));
  }
  // Empty when no season was running, but then there are no games either and the prefix is not
  // used.
  const QString fromPrefix = previous ? eventsOf(trusted, teamId, *previous).path() : QString();
  const QString toPrefix = eventsOf(trusted, teamId, season.id()).path();
  for (const MovedDocument& game : games) {
    co_await writes.makeRoom(1 + game.below.size());
    docdb::Map event = game.document.data();
    // Changes a copy of the event's data. An event that already names its game keeps the same
    // value, and an older one gains it, so the next season start no longer needs the league's
    // index for it.
    event.insert_or_assign(QStringLiteral("leagueGameId"), docdb::Value(game.gameId));
    writes.batch().set(trusted.doc(movedPath(game.document.reference().path(), fromPrefix, toPrefix)), event);
    for (const docdb::DocumentSnapshot& document : game.below) {
      writes.batch().set(trusted.doc(movedPath(document.reference().path(), fromPrefix, toPrefix)), document.data());
    }
  }
  co_await writes.makeRoom(1);
  // Placed between copies and deletions: until this write lands the team's running season still
  // has its original games, and once it lands the new season already has the copies. Deleting
  // earlier could leave the running season without them.
  writes.batch().update(teamRef, {{QStringLiteral("currentSeasonId"), season.id()}});
  for (const MovedDocument& game : games) {
    // Counts the event and what lies beneath it, as for the copies: four answers and one lineup
    // make 6 deletions.
    co_await writes.makeRoom(1 + game.below.size());
    for (const docdb::DocumentSnapshot& document : game.below) writes.batch().deleteDocument(document.reference());
    writes.batch().deleteDocument(game.document.reference());
  }
  co_return season.id();
}

}  // namespace qv::backend::teams
