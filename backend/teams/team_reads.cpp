/*
 * Loads the team or membership a callable depends on and turns a missing or unsuitable one into a
 * FunctionsException, so the caller goes on only with a record in hand. Both role guards start
 * from requireTeamMember and then narrow by role. addDeparture only queues writes in the caller's
 * batch, so the departure takes effect when the caller commits it.
 */
#include "backend/teams/team_reads.h"

#include "backend/teams/team_documents.h"
#include "backend/teams/team_role_checks.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using namespace qv::teams;

// The id is taken by value because the coroutine can resume after the caller's temporaries are
// gone; the database is held by reference and must outlive the task.
platform::async::Task<Team> requireTeam(docdb::Database& trusted, QString teamId) {
  const docdb::DocumentReference teamRef = teamDocument(trusted, teamId);
  const docdb::DocumentSnapshot snapshot = co_await teamRef.get();
  if (!snapshot.exists()) throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That team is gone."));
  co_return teamFromData(snapshot.data(), snapshot.id());
}

platform::async::Task<TeamMember> requireManager(docdb::Database& trusted, QString teamId, QString uid) {
  const TeamMember member = co_await requireTeamMember(trusted, teamId, uid);
  if (!isManagerRole(member.role)) {
    throw FunctionsException(QStringLiteral("permission-denied"),
                             QStringLiteral("Only admins and coaches can do that."));
  }
  co_return TeamMember(member);
}

platform::async::Task<TeamMember> requireAdmin(docdb::Database& trusted, QString teamId, QString uid) {
  const TeamMember member = co_await requireTeamMember(trusted, teamId, uid);
  if (!isAdminRole(member.role)) {
    throw FunctionsException(QStringLiteral("permission-denied"), QStringLiteral("Only an admin can do that."));
  }
  co_return TeamMember(member);
}

std::optional<QString> runningSeasonId(const Team& team) {
  const std::optional<QString>& id = team.currentSeasonId;
  // An id such as "a/b" would add a path segment and point the roster lookup at a different place.
  if (!id || id->isEmpty() || id->contains(QLatin1Char('/')) || *id == QLatin1String(".") ||
      *id == QLatin1String("..")) {
    return std::nullopt;
  }
  return id;
}

platform::async::Task<> addDeparture(docdb::Database& trusted, docdb::WriteBatch& batch, Team team, QString uid) {
  const QString teamId = team.id.value_or(QString());
  batch.deleteDocument(memberDocument(trusted, teamId, uid));
  batch.set(userDocument(trusted, uid), {{QStringLiteral("teamIds"), docdb::FieldValue::arrayRemove({teamId})}},
            docdb::SetOptions::mergeAll());
  const std::optional<QString> seasonId = runningSeasonId(team);
  // Without a usable season there is no roster entry to find, and the two writes above are the
  // whole departure.
  if (!seasonId) co_return;
  const docdb::DocumentReference entryRef = rosterEntryDocument(trusted, teamId, *seasonId, uid);
  const docdb::DocumentSnapshot entry = co_await entryRef.get();
  // A member who never had an entry this season is left without one.
  if (entry.exists()) batch.update(entryRef, {{QStringLiteral("active"), false}});
}

}  // namespace qv::backend::teams
