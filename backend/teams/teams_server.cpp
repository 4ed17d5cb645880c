/*
 * Connects the team callables, by the name a client calls them with, to the functions that carry
 * them out, then adds the team access rules and an index for invite codes. Most handlers need only
 * the services and the request and go through registerHandler; the two that look at invites also
 * share a throttle and are registered by hand.
 */
#include "backend/teams/teams_server.h"

#include <memory>

#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "backend/teams/create_team_callable.h"
#include "backend/teams/delete_team_callable.h"
#include "backend/teams/invite_callables.h"
#include "backend/teams/invite_throttle.h"
#include "backend/teams/member_callables.h"
#include "backend/teams/report_member_callable.h"
#include "backend/teams/rsvp_reminder_callable.h"
#include "backend/teams/team_details_callables.h"
#include "backend/teams/team_rules.h"
#include "backend/teams/team_season_callable.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"

namespace qv::backend::teams {

namespace {

using Handler = platform::async::Task<QVariantMap> (*)(BackendServices&, CallableRequest);

// Adapts a plain function to the registry, so a new callable with the usual signature needs one
// line in installTeamsServer.
void registerHandler(ServerInstall& install, const char* name, Handler handler) {
  BackendServices& services = install.services;
  // The services are captured by reference and must outlive the registered callables. The function
  // pointer is copied, so nothing refers to this call's own parameters afterwards.
  install.callables.registerCallable(QString::fromLatin1(name), [&services, handler](CallableRequest request) {
    return handler(services, std::move(request));
  });
}

}  // namespace

void installTeamsServer(ServerInstall& install) {
  BackendServices& services = install.services;
  registerHandler(install, "createTeam", &createTeam);
  // Lives as long as the handlers that share it.
  auto throttle = std::make_shared<InviteThrottle>(services.clock);
  // The shared pointer is captured by value, which keeps the throttle alive after
  // installTeamsServer returns. getInviteInfo gets the object by reference.
  install.callables.registerCallable(QStringLiteral("getInviteInfo"), [&services, throttle](CallableRequest request) {
    return getInviteInfo(services, *throttle, std::move(request));
  });
  registerHandler(install, "createInvite", &createInvite);
  // Captures the same throttle as getInviteInfo, so both callables work on one state; a second
  // instance here would split it.
  install.callables.registerCallable(QStringLiteral("redeemInvite"), [&services, throttle](CallableRequest request) {
    return redeemInvite(services, *throttle, std::move(request));
  });
  registerHandler(install, "revokeTeamInvite", &revokeTeamInvite);
  registerHandler(install, "resendTeamInvite", &resendTeamInvite);
  registerHandler(install, "removeMember", &removeMember);
  registerHandler(install, "promoteToManager", &promoteToManager);
  registerHandler(install, "leaveTeam", &leaveTeam);
  registerHandler(install, "deleteTeam", &deleteTeam);
  registerHandler(install, "uploadTeamPhoto", &uploadTeamPhoto);
  registerHandler(install, "changeTeamSport", &changeTeamSport);
  // The string is the public name that callers use, so changing it breaks them even if the
  // function keeps its name.
  registerHandler(install, "startTeamSeason", &startTeamSeason);
  registerHandler(install, "sendRsvpReminder", &sendRsvpReminder);
  registerHandler(install, "reportMember", &reportMember);
  addTeamRules(install.rules);
  // Invites are looked up by code across teams.
  install.database.declareIndex(QString::fromLatin1(qv::teams::kPendingInvitesCollection), QStringLiteral("code"));
}

}  // namespace qv::backend::teams
