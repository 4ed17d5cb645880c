/*
 * Ends or pauses a league, and lets an admin step out of one. Every call checks the sign-in, then
 * the orgId, then the caller's role, before it writes anything. Archiving and deleting can need
 * more writes than one batch takes, so they go through a BatchSeries: ask makeRoom for the number
 * of writes that belong together, add them to batch(), and commit at the end. Both leave the
 * league document until last, so that after a failure part way the owner can simply call again.
 */
#include "backend/leagues/league_lifecycle_callables.h"

#include <functional>
#include <vector>

#include "backend/core/batch_series.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_game_callables.h"
#include "backend/leagues/league_roles.h"
#include "core/records/enum_names.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::LeagueGame;

// The most writes removeGameInBatch adds for one game: the game and its
// two team entries.
constexpr size_t kWritesPerGame = 3;

// The listed team's orgId still names the league (a damaged or moved team
// is left alone).
async::Task<bool> teamStillLinked(docdb::Database& trusted, QString teamId, QString orgId) {
  const docdb::DocumentReference ref = teamRef(trusted, teamId);
  const docdb::DocumentSnapshot team = co_await ref.get();
  // A listed team may have been deleted, and updating its missing document would fail the whole
  // batch.
  if (!team.exists()) co_return false;
  const docdb::Map data = team.data();
  // The type is checked before the text is read, so a missing or non-text orgId counts as not
  // linked. A team listed by o1 whose orgId is now o2 also gives false, which keeps archiving o1
  // from cutting its tie to o2.
  const auto linked = data.find(QStringLiteral("orgId"));
  co_return linked != data.end() && linked->second.type() == docdb::ValueType::String &&
      linked->second.toString() == orgId;
}

// The league's games still to be played: not decided and starting after now.
async::Task<std::vector<LeagueGame>> futureGames(docdb::Database& trusted, QString orgId, core::DateTime now) {
  // Reads all of the league's games and picks out the future ones here, not in the query.
  const docdb::CollectionReference games = leagueGames(trusted, orgId);
  std::vector<LeagueGame> future;
  // The comparison is strict: a game starting exactly now stays, and so does one that has started
  // but has no result yet. Archiving leaves both on record.
  for (LeagueGame& game : readableGames(co_await games.get()))
    if (!qv::leagues::isDecided(game) && game.startTime > now) future.push_back(std::move(game));
  co_return future;
}

// Archiving: the games still to be played go with their team entries, the
// teams still linked unlink, and last the league turns archived with its
// public link off and its activity entry. One commit unless the writes
// outnumber a batch; then the league's own change comes last, so a failure
// part way leaves it active and archiving again finishes the work.
async::Task<> archiveWrites(BackendServices& services, QString callerUid, QString orgId,
                            qv::leagues::Organization league) {
  docdb::Database& trusted = services.database;
  BatchSeries writes(trusted);
  // The clock is read once, so every game is measured against the same moment.
  async::Task<std::vector<LeagueGame>> finding = futureGames(trusted, orgId, nowOf(services.clock));
  std::vector<LeagueGame> cancelled = co_await finding;
  for (LeagueGame& game : cancelled) {
    // Room for all three writes is asked for before the first is added, so a game and its team
    // entries can't be split between two commits.
    async::Task<> room = writes.makeRoom(kWritesPerGame);
    co_await room;
    // batch() is asked for again after each makeRoom, because making room may have sent the
    // earlier batch and begun another. A reference kept from before would be the wrong one.
    async::Task<> removing = removeGameInBatch(trusted, writes.batch(), orgId, std::move(game));
    co_await removing;
  }
  // The list comes from the league as it was read during the owner check. It may be out of date,
  // so each team is looked at again before it is unlinked.
  for (const QString& teamId : league.teamIds) {
    async::Task<bool> reading = teamStillLinked(trusted, teamId, orgId);
    if (!co_await reading) continue;
    async::Task<> room = writes.makeRoom(1);
    co_await room;
    // Removes the orgId field alone; the rest of the team's document stays.
    writes.batch().update(teamRef(trusted, teamId), {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
  }
  // Needed only for the caller's name in the activity entry; nothing is written to the user.
  const docdb::DocumentReference userRef = trusted.doc(qv::accounts::userPath(callerUid));
  const docdb::DocumentSnapshot user = co_await userRef.get();
  // Two writes, the activity entry and the league's change, kept in one batch so the log can't
  // report an archiving that didn't happen.
  async::Task<> room = writes.makeRoom(2);
  co_await room;
  addAuditEntry(trusted, writes.batch(), services.clock, orgId,
                {.actorUid = callerUid,
                 .actorName = displayNameIn(user),
                 .action = qv::leagues::OrgAuditAction::archivedOrganization,
                 .targetName = league.name,
                 .targetId = orgId});
  // Clearing teamIds matches the unlinking above. Games already decided aren't touched and stay
  // with the archived league.
  writes.batch().update(leagueRef(trusted, orgId),
                        {{QStringLiteral("status"), docdb::Value(core::enumName(qv::leagues::OrgStatus::archived))},
                         {QStringLiteral("publicShareId"), docdb::FieldValue::deleteField()},
                         {QStringLiteral("teamIds"), docdb::Value(docdb::Array{})}});
  // Sends what is still waiting. A league with two future games and two linked teams needs at most
  // 2 × 3 + 2 + 2 = 10 writes.
  async::Task<> committing = writes.commit();
  co_await committing;
}

// Shared by archiving and unarchiving, which have the same checks but very different work:
// archiving clears up games and teams, unarchiving changes one field.
async::Task<QVariantMap> setArchived(BackendServices& services, CallableRequest request, bool archived) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  // Only the owner passes; an admin may run games but not archive the league.
  async::Task<CallerInLeague> checking = requireLeagueOwner(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  const qv::leagues::OrgStatus wanted = archived ? qv::leagues::OrgStatus::archived : qv::leagues::OrgStatus::active;
  // Asking for the status the league already has is an error, not a silent success. An archiving
  // that failed part way still finds the league active, so it gets past this check when repeated.
  if (found.organization.status == wanted) {
    failLeague(QStringLiteral("failed-precondition"), archived ? QStringLiteral("This league is already archived.")
                                                               : QStringLiteral("This league isn't archived."));
  }
  if (archived) {
    async::Task<> archiving = archiveWrites(services, caller.uid, orgId, found.organization);
    co_await archiving;
    co_return QVariantMap{};
  }
  // Going back to active restores the status and nothing more. Cancelled games, team links and the
  // public link stay gone, and the teams have to be linked anew.
  const docdb::DocumentReference league = leagueRef(trusted, orgId);
  async::Task<> updating = league.update({{QStringLiteral("status"), docdb::Value(core::enumName(wanted))}});
  co_await updating;
  co_return QVariantMap{};
}

// Adds the update or delete of every document `query` finds to `writes`.
async::Task<> writeEach(BatchSeries& writes, docdb::Query query,
                        std::function<void(docdb::WriteBatch&, const docdb::DocumentReference&)> write) {
  // The results are read in full before the first write is queued. The last writes are still
  // waiting when this returns, so the caller must commit, and `writes` must outlive the task
  // because it is held by reference.
  const docdb::QuerySnapshot found = co_await query.get();
  for (const docdb::DocumentSnapshot& doc : found.docs()) {
    async::Task<> room = writes.makeRoom(1);
    co_await room;
    // Must add exactly one write, since room was made for one.
    write(writes.batch(), doc.reference());
  }
}

}  // namespace

// Passes on setArchived's own task, which holds the request by value; `services` is only referred
// to and must outlive it.
async::Task<QVariantMap> archiveOrganization(BackendServices& services, CallableRequest request) {
  return setArchived(services, std::move(request), true);
}

// The league comes back without the games and teams that archiving took away.
async::Task<QVariantMap> unarchiveOrganization(BackendServices& services, CallableRequest request) {
  return setArchived(services, std::move(request), false);
}

// Takes an admin out of the league on both sides, the league's admin list and the user's own list
// of leagues, in one commit so that the two can't disagree.
async::Task<QVariantMap> leaveOrganization(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  // Lets the owner through as well, which is why the role is looked at again below.
  async::Task<CallerInLeague> checking = requireLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  // An owner who left would leave the league with nobody able to archive or delete it.
  if (found.role == qv::leagues::LeagueRole::owner) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("You own this league, so you can't leave it. Make another admin the owner first."));
  }
  // There are always just two writes, so a plain batch is enough and no BatchSeries is needed.
  docdb::WriteBatch batch = trusted.batch();
  batch.deleteDocument(
      leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kAdminsCollection)).doc(caller.uid));
  // A merging set works even if the user's document doesn't exist, where an update would fail and
  // undo the leaving. arrayRemove takes out this id alone: o1 and o2 become o2.
  batch.set(trusted.doc(qv::accounts::userPath(caller.uid)),
            {{QStringLiteral("orgIds"), docdb::FieldValue::arrayRemove({orgId})}}, docdb::SetOptions::mergeAll());
  co_await batch.commit();
  co_return QVariantMap{};
}

// Clears the references to the league held elsewhere, on teams, users and invite codes, and then
// deletes the league with everything beneath it.
async::Task<QVariantMap> deleteOrganization(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueOwner(trusted, orgId, caller.uid);
  // The answer isn't needed; a caller who isn't the owner is stopped here by the failure.
  co_await checking;

  // The references first, as deleting a team does: should the delete fail,
  // the owner still owns the league document and can try again.
  BatchSeries writes(trusted);
  // Finds teams by their own orgId and not by the league's teamIds, so a team missing from that
  // list is unlinked too.
  const docdb::Query teams =
      trusted.collection(QStringLiteral("teams")).where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  async::Task<> unlinking = writeEach(writes, teams, [](docdb::WriteBatch& batch, const docdb::DocumentReference& ref) {
    batch.update(ref, {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
  });
  co_await unlinking;
  const docdb::Query people = trusted.collection(QStringLiteral("users"))
                                  .where(QStringLiteral("orgIds"), docdb::FilterOp::ArrayContains, orgId);
  // Built once and captured by value, so the lambda has its own copy for every user it updates.
  const docdb::Value removal = docdb::FieldValue::arrayRemove({orgId});
  async::Task<> forgetting =
      writeEach(writes, people, [removal](docdb::WriteBatch& batch, const docdb::DocumentReference& ref) {
        // A plain update is enough here because the query has just found these documents.
        batch.update(ref, {{QStringLiteral("orgIds"), removal}});
      });
  co_await forgetting;
  const docdb::Query codes = trusted.collection(QString::fromLatin1(kOrgInviteCodesCollection))
                                 .where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  // Codes are deleted outright, since they would otherwise lead to a league that is gone.
  async::Task<> dropping = writeEach(
      writes, codes, [](docdb::WriteBatch& batch, const docdb::DocumentReference& ref) { batch.deleteDocument(ref); });
  co_await dropping;
  // The three passes share one series, and its last batch is sent here. It has to finish before
  // the league goes: the owner check reads the league, so a retry would be refused without it. On
  // a retry the queries find only the references still left.
  async::Task<> committing = writes.commit();
  co_await committing;
  // The league with its admins, seasons, divisions, games, brackets,
  // announcements, activity log and invites, in one commit.
  async::Task<> deleting = trusted.recursiveDelete(leagueRef(trusted, orgId));
  co_await deleting;
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
