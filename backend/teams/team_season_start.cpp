#include "backend/teams/team_season_start.h"

#include <exception>
#include <optional>

#include <QSet>

#include "backend/core/batch_series.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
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
  std::vector<docdb::DocumentSnapshot> below;
};

docdb::CollectionReference eventsOf(docdb::Database& trusted, const QString& teamId, const QString& seasonId) {
  return teamDocument(trusted, teamId)
      .collection(QString::fromLatin1(qv::teams::kSeasonsCollection))
      .doc(seasonId)
      .collection(QString::fromLatin1(qv::schedule::kEventsCollection));
}

bool isUpcomingLeagueGame(const docdb::DocumentSnapshot& snapshot, core::DateTime now) {
  try {
    const auto event = core::fromData<qv::schedule::TeamEvent>(snapshot.data(), snapshot.id());
    return event.leagueGameId && event.startTime >= now;
  } catch (const std::exception&) {
    return false;
  }
}

// The running season's league games still to be played, with their
// answers and lineup.
async::Task<std::vector<MovedDocument>> upcomingLeagueGames(docdb::Database& trusted, QString teamId, QString seasonId,
                                                            core::DateTime now) {
  std::vector<MovedDocument> games;
  const docdb::CollectionReference events = eventsOf(trusted, teamId, seasonId);
  const docdb::QuerySnapshot read = co_await events.get();
  for (const docdb::DocumentSnapshot& event : read.docs()) {
    if (!isUpcomingLeagueGame(event, now)) continue;
    MovedDocument moved{.document = event, .below = {}};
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
      if (entry.uid != snapshot.id()) continue;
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
  const docdb::DocumentReference season = teamRef.collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc();
  std::vector<MovedDocument> games;
  const std::optional<QString> previous = runningSeasonId(team);
  if (previous) {
    async::Task<std::vector<MovedDocument>> finding = upcomingLeagueGames(trusted, teamId, *previous, now);
    games = co_await finding;
  }

  co_await writes.makeRoom(1 + carried.size());
  writes.batch().set(season, core::toData(qv::teams::Season{.name = name, .createdAt = now}));
  for (const RosterEntry& entry : carried) {
    writes.batch().set(rosterEntryDocument(trusted, teamId, season.id(), entry.uid), core::toData(entry));
  }
  const QString fromPrefix = previous ? eventsOf(trusted, teamId, *previous).path() : QString();
  const QString toPrefix = eventsOf(trusted, teamId, season.id()).path();
  for (const MovedDocument& game : games) {
    co_await writes.makeRoom(1 + game.below.size());
    writes.batch().set(trusted.doc(movedPath(game.document.reference().path(), fromPrefix, toPrefix)),
                       game.document.data());
    for (const docdb::DocumentSnapshot& document : game.below) {
      writes.batch().set(trusted.doc(movedPath(document.reference().path(), fromPrefix, toPrefix)), document.data());
    }
  }
  co_await writes.makeRoom(1);
  writes.batch().update(teamRef, {{QStringLiteral("currentSeasonId"), season.id()}});
  for (const MovedDocument& game : games) {
    co_await writes.makeRoom(1 + game.below.size());
    for (const docdb::DocumentSnapshot& document : game.below) writes.batch().deleteDocument(document.reference());
    writes.batch().deleteDocument(game.document.reference());
  }
  co_return season.id();
}

}  // namespace qv::backend::teams
