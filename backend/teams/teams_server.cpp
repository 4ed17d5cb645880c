#include "backend/teams/teams_server.h"

#include <memory>

#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "backend/teams/create_team_callable.h"
#include "backend/teams/invite_callables.h"
#include "backend/teams/invite_throttle.h"
#include "backend/teams/team_rules.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"

namespace qv::backend::teams {

void installTeamsServer(ServerInstall& install) {
  BackendServices& services = install.services;
  install.callables.registerCallable(QStringLiteral("createTeam"), [&services](CallableRequest request) {
    return createTeam(services, std::move(request));
  });
  // Lives as long as the handlers that share it.
  auto throttle = std::make_shared<InviteThrottle>(services.clock);
  install.callables.registerCallable(QStringLiteral("getInviteInfo"), [&services, throttle](CallableRequest request) {
    return getInviteInfo(services, *throttle, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("createInvite"), [&services](CallableRequest request) {
    return createInvite(services, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("redeemInvite"), [&services, throttle](CallableRequest request) {
    return redeemInvite(services, *throttle, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("revokeTeamInvite"), [&services](CallableRequest request) {
    return revokeTeamInvite(services, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("resendTeamInvite"), [&services](CallableRequest request) {
    return resendTeamInvite(services, std::move(request));
  });
  addTeamRules(install.rules);
  // Invites are looked up by code across teams.
  install.database.declareIndex(QString::fromLatin1(qv::teams::kPendingInvitesCollection), QStringLiteral("code"));
}

}  // namespace qv::backend::teams
