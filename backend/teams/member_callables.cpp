/*
 * Serves the three calls that change who is on a team and in which role. Each settles who is
 * calling and reads its fields, then checks roles against the stored member documents, and writes
 * only once those checks pass. removeMember and leaveTeam end the same way, with addDeparture
 * filling a batch that is committed once, while promoteToManager updates the member's role in
 * place. Success is an empty map.
 */
#include "backend/teams/member_callables.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/teams/request_values.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "backend/teams/team_role_checks.h"
#include "core/records/enum_names.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using namespace qv::teams;

// The member a manager acts on: someone else, on the team, whose role the
// caller may manage.
platform::async::Task<TeamMember> requireManagedMember(docdb::Database& trusted, QString teamId, QString callerUid,
                                                       QString uid) {
  // Runs before any read, so callers who name their own uid are refused even when they are not on
  // the team.
  if (uid == callerUid) {
    throw FunctionsException(QStringLiteral("permission-denied"), QStringLiteral("You can't do that to yourself."));
  }
  // The caller's membership comes first, so an outsider is refused before the answer can depend on
  // whether uid is a member.
  const TeamMember caller = co_await requireTeamMember(trusted, teamId, callerUid);
  const docdb::DocumentReference targetRef = memberDocument(trusted, teamId, uid);
  const docdb::DocumentSnapshot target = co_await targetRef.get();
  // requireTeamMember answers "permission-denied" for someone who is not a member, which would
  // mislead here, so an absent target is caught first and reported as "not-found".
  if (!target.exists()) {
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("They're not on this team any more."));
  }
  const TeamMember member = co_await requireTeamMember(trusted, teamId, uid);
  if (!mayManage(caller.role, member.role)) {
    throw FunctionsException(QStringLiteral("permission-denied"),
                             QStringLiteral("Your role can't manage this member."));
  }
  co_return TeamMember(member);
}

// Fetches the admins' member documents and counts them. The filter compares the stored role with
// the enum's name, the same text promoteToManager writes, so the two must keep one spelling.
platform::async::Task<int> adminCount(docdb::Database& trusted, QString teamId) {
  const docdb::Query admins =
      membersCollection(trusted, teamId)
          .where(QStringLiteral("role"), docdb::FilterOp::Equal, core::enumName(TeamRole::admin));
  const docdb::QuerySnapshot found = co_await admins.get();
  co_return static_cast<int>(found.size());
}

}  // namespace

platform::async::Task<QVariantMap> removeMember(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString uid = requireDocumentId(request.data, QStringLiteral("uid"));
  docdb::Database& trusted = services.database;
  // Called for its refusals alone; the member it returns is not needed.
  co_await requireManagedMember(trusted, teamId, caller.uid, uid);
  const Team team = co_await requireTeam(trusted, teamId);
  docdb::WriteBatch batch = trusted.batch();
  co_await addDeparture(trusted, batch, team, uid);
  co_await batch.commit();
  co_return QVariantMap{};
}

platform::async::Task<QVariantMap> promoteToManager(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString uid = requireDocumentId(request.data, QStringLiteral("uid"));
  const TeamRole role = requireEnum<TeamRole>(request.data, QStringLiteral("role"));
  // A team role that manages nobody stops here as a bad argument, before the database is read.
  if (!isManagerRole(role)) refuseArgument(QStringLiteral("role must be admin or coach."));
  docdb::Database& trusted = services.database;
  const TeamMember promoter = co_await requireTeamMember(trusted, teamId, caller.uid);
  // Two limits apply. This one bounds the role being given, and requireManagedMember below bounds
  // who may receive it: a coach asking for admin fails here, while a coach naming an admin as the
  // target passes here with role coach and fails there.
  if (!promotableRoles(promoter.role).contains(role)) {
    throw FunctionsException(QStringLiteral("permission-denied"),
                             QStringLiteral("Your role can't make someone %1.").arg(core::enumName(role)));
  }
  co_await requireManagedMember(trusted, teamId, caller.uid, uid);
  const docdb::DocumentReference memberRef = memberDocument(trusted, teamId, uid);
  docdb::FieldUpdates promotion{{QStringLiteral("role"), core::enumName(role)}};
  co_await memberRef.update(std::move(promotion));
  co_return QVariantMap{};
}

platform::async::Task<QVariantMap> leaveTeam(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  docdb::Database& trusted = services.database;
  const TeamMember member = co_await requireTeamMember(trusted, teamId, caller.uid);
  // Only an admin's departure can leave the team without one, so other roles skip the count. The
  // count includes the caller: 1 means there is no other admin, 2 lets the caller go.
  if (isAdminRole(member.role)) {
    const int admins = co_await adminCount(trusted, teamId);
    if (admins <= 1) {
      throw FunctionsException(QStringLiteral("failed-precondition"),
                               QStringLiteral("You're the only admin. Make someone else an admin first, or delete "
                                              "the team instead."));
    }
  }
  const Team team = co_await requireTeam(trusted, teamId);
  docdb::WriteBatch batch = trusted.batch();
  co_await addDeparture(trusted, batch, team, caller.uid);
  co_await batch.commit();
  co_return QVariantMap{};
}

}  // namespace qv::backend::teams
