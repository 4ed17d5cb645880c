/*
 * Answers what a team role permits from fixed tables, and looks up the membership that supplies
 * the role. The tables touch no storage, so access rules and callables can share them. A role they
 * grant nothing gets an empty list or false.
 */
#include "backend/teams/team_role_checks.h"

#include <stdexcept>

#include "backend/teams/team_documents.h"
#include "core/records/record_converter.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

using qv::teams::TeamMember;
using qv::teams::TeamRole;

QList<TeamRole> offerableRoles(TeamRole inviter) {
  switch (inviter) {
    case TeamRole::admin: return {TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player};
    case TeamRole::coach: return {TeamRole::coach, TeamRole::captain, TeamRole::player};
    case TeamRole::captain: return {TeamRole::captain, TeamRole::player};
    case TeamRole::player: return {};
  }
  return {};
}

bool mayManage(TeamRole caller, TeamRole target) {
  if (!qv::teams::isManagerRole(caller)) return false;
  // Coach over coach and admin over admin both pass. Only roles are compared, so a ban on changing
  // one's own role has to be checked by the caller, as isRoleChange does.
  return !(caller == TeamRole::coach && target == TeamRole::admin);
}

QList<TeamRole> promotableRoles(TeamRole caller) {
  if (caller == TeamRole::admin) return {TeamRole::admin, TeamRole::coach};
  if (caller == TeamRole::coach) return {TeamRole::coach};
  return {};
}

platform::async::Task<TeamMember> requireTeamMember(platform::docdb::Database& trusted, QString teamId, QString uid) {
  const auto ref = memberDocument(trusted, teamId, uid).withConverter(core::records::converter<TeamMember>());
  std::optional<TeamMember> member;
  const auto snapshot = co_await ref.get();
  // The converter can throw on a malformed record. That is treated like a missing document, so
  // both end in the same refusal below.
  try {
    member = snapshot.data();
  } catch (const std::logic_error&) {
    member.reset();
  }
  if (!member) {
    throw platform::functions::FunctionsException(QStringLiteral("permission-denied"),
                                                  QStringLiteral("You're not a member of this team."));
  }
  co_return TeamMember(*member);
}

}  // namespace qv::backend::teams
