/*
 * Takes a stored demo league apart in two stages, guarded by a read that ends the work when the
 * league is missing, unreadable or not a demo. The first stage goes through one BatchSeries: it
 * takes the league and its demo teams off user documents, unlinks other teams that name the
 * league, and deletes the invite code entries. The second stage starts after that series has
 * committed and recursively deletes the demo teams, then the league. The league goes last because
 * it is what a repeated call reads to find its work.
 */
#include "backend/leagues/demo_league_removal.h"

#include <QSet>
#include <exception>
#include <optional>
#include <vector>

#include "backend/core/batch_series.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_documents.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::Organization;

// Missing, unreadable and non-demo leagues all come back as none, so the caller has a single test
// to make before it deletes anything.
async::Task<std::optional<Organization>> storedDemo(docdb::Database& trusted, QString orgId) {
  const docdb::DocumentReference reference = leagueRef(trusted, orgId);
  const docdb::DocumentSnapshot snapshot = co_await reference.get();
  if (!snapshot.exists()) co_return std::nullopt;
  try {
    Organization league = core::fromData<Organization>(snapshot.data(), snapshot.id());
    co_return league.demo ? std::optional(std::move(league)) : std::nullopt;
  } catch (const std::exception&) {
    co_return std::nullopt;  // a league that does not read is no demo we made
  }
}

// Finds the users whose array `field` holds `id` and takes just that value out, leaving their
// other ids alone. The writes are added to the caller's series, and the caller commits them.
async::Task<> dropFromUsers(docdb::Database& trusted, BatchSeries& writes, QString field, QString id) {
  const docdb::Query query = trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection))
                                 .where(field, docdb::FilterOp::ArrayContains, id);
  const docdb::QuerySnapshot users = co_await query.get();
  const docdb::Value removal = docdb::FieldValue::arrayRemove({id});
  for (const docdb::DocumentSnapshot& user : users.docs()) {
    // Room is made before the write is added, and batch() is asked for afresh afterwards instead
    // of being held across the wait.
    async::Task<> room = writes.makeRoom(1);
    co_await room;
    writes.batch().update(user.reference(), {{field, removal}});
  }
}

// The teams naming the league, and those it lists that still exist.
async::Task<std::vector<qv::teams::Team>> teamsOf(docdb::Database& trusted, Organization league) {
  const QString orgId = *league.id;
  const docdb::Query query = trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection))
                                 .where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  const docdb::QuerySnapshot naming = co_await query.get();
  std::vector<qv::teams::Team> teams;
  // A team that both names the league and is listed by it would otherwise be returned twice and
  // handled twice.
  QSet<QString> seen;
  const auto keep = [&](const docdb::DocumentSnapshot& doc) {
    if (!doc.exists() || seen.contains(doc.id())) return;
    // Marked before the parse, so a team that does not read is not fetched again through the
    // league's list.
    seen.insert(doc.id());
    try {
      teams.push_back(qv::teams::teamFromData(doc.data(), doc.id()));
    } catch (const std::exception&) {
    }
  };
  for (const docdb::DocumentSnapshot& doc : naming.docs()) keep(doc);
  for (const QString& teamId : league.teamIds) {
    // A listed id is stored data: an empty one names no document and one with a slash would name a
    // different path. Ids already seen need no second read.
    if (teamId.isEmpty() || teamId.contains(u'/') || seen.contains(teamId)) continue;
    const docdb::DocumentReference reference = teamRef(trusted, teamId);
    const docdb::DocumentSnapshot doc = co_await reference.get();
    keep(doc);
  }
  co_return teams;
}

}  // namespace

async::Task<> removeDemoLeague(docdb::Database& trusted, QString orgId) {
  async::Task<std::optional<Organization>> reading = storedDemo(trusted, orgId);
  const std::optional<Organization> league = co_await reading;
  if (!league) co_return;
  async::Task<std::vector<qv::teams::Team>> listing = teamsOf(trusted, *league);
  // The list is complete before any write, since the writes below clear the orgId that teamsOf
  // searches by.
  const std::vector<qv::teams::Team> teams = co_await listing;

  // The references first: should a delete fail, nobody is left pointing at
  // a half-removed league, and the next sweep finishes it.
  BatchSeries writes(trusted);
  async::Task<> dropping = dropFromUsers(trusted, writes, QStringLiteral("orgIds"), orgId);
  co_await dropping;
  // Held back until the commit below, so no team is deleted while the users' references to it are
  // still being dropped.
  std::vector<docdb::DocumentReference> demoTeams;
  for (const qv::teams::Team& team : teams) {
    const docdb::DocumentReference reference = teamRef(trusted, *team.id);
    // A real team linked into the demo only leaves it.
    if (!team.demo || team.orgId != orgId) {
      // A team that is listed by this league but names another one, or none, is left as it is,
      // even if it is a demo.
      if (team.orgId == orgId) {
        async::Task<> room = writes.makeRoom(1);
        co_await room;
        writes.batch().update(reference, {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
      }
      continue;
    }
    demoTeams.push_back(reference);
    async::Task<> droppingTeam = dropFromUsers(trusted, writes, QStringLiteral("teamIds"), *team.id);
    co_await droppingTeam;
  }
  const docdb::Query codes = trusted.collection(QString::fromLatin1(kOrgInviteCodesCollection))
                                 .where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  const docdb::QuerySnapshot indexed = co_await codes.get();
  for (const docdb::DocumentSnapshot& entry : indexed.docs()) {
    async::Task<> room = writes.makeRoom(1);
    co_await room;
    writes.batch().deleteDocument(entry.reference());
  }
  // Must finish before the deletes: if it throws, no team or league document has been deleted and
  // the league can still be found.
  async::Task<> committing = writes.commit();
  co_await committing;

  // Teams go before the league. If one of these deletes throws, the league document is still
  // stored as a demo, so a later call passes storedDemo and picks up the teams that remain.
  for (const docdb::DocumentReference& team : demoTeams) co_await trusted.recursiveDelete(team);
  const docdb::DocumentReference leagueDoc = leagueRef(trusted, orgId);
  co_await trusted.recursiveDelete(leagueDoc);
}

}  // namespace qv::backend::leagues
