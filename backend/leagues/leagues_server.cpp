/*
 * Sets up the league part of the backend: registers its callables under the names clients call,
 * declares two database indexes, starts the demo league sweep and adds the league rules. Callables
 * that need only the services and the request can go through one table of names and function
 * pointers, while those that need a throttle or hold the sweep are registered on their own. The
 * throttles and the sweep are local shared pointers, and the copies captured by the handlers keep
 * them alive after the function returns.
 */
#include "backend/leagues/leagues_server.h"

#include <memory>

#include "backend/core/local_backend.h"
#include "backend/leagues/admin_callables.h"
#include "backend/leagues/announcement_callable.h"
#include "backend/leagues/bracket_callables.h"
#include "backend/leagues/demo_league_callables.h"
#include "backend/leagues/demo_league_sweep.h"
#include "backend/leagues/league_game_callables.h"
#include "backend/leagues/league_lifecycle_callables.h"
#include "backend/leagues/league_logo_callable.h"
#include "backend/leagues/league_rules.h"
#include "backend/leagues/league_team_callables.h"
#include "backend/leagues/org_invite_callables.h"
#include "backend/leagues/organization_callables.h"
#include "backend/leagues/public_sharing_callables.h"
#include "backend/leagues/public_view_callable.h"
#include "backend/leagues/season_callables.h"
#include "backend/leagues/unlink_team_callable.h"
#include "backend/teams/invite_throttle.h"
#include "features/leagues/models/league_paths.h"
#include "platform/docdb/database.h"

namespace qv::backend::leagues {

void installLeaguesServer(ServerInstall& install) {
  // The handlers hold this reference and run long after this function has returned, so the
  // services have to outlive the registered callables.
  BackendServices& services = install.services;
  install.callables.registerCallable(
      QStringLiteral("unlinkTeamFromOrganization"),
      [&services](CallableRequest request) { return unlinkTeamFromOrganization(services, std::move(request)); });
  // One object for three callables, so misses made through any of them add up. With one throttle
  // each, a caller could go on guessing in the next callable once the first was closed.
  auto throttle = std::make_shared<teams::InviteThrottle>(services.clock);
  install.callables.registerCallable(QStringLiteral("redeemOrgInvite"), [&services, throttle](CallableRequest request) {
    return redeemOrgInvite(services, *throttle, std::move(request));
  });
  // League team codes share the admin codes' allowance: a guess is a guess.
  install.callables.registerCallable(QStringLiteral("getLeagueTeamInviteInfo"),
                                     [&services, throttle](CallableRequest request) {
                                       // The lambda is no coroutine itself; it hands on the task,
                                       // which holds a plain reference to the throttle. The
                                       // handler's shared pointer therefore has to stay alive
                                       // until the task is done.
                                       return getLeagueTeamInviteInfo(services, *throttle, std::move(request));
                                     });
  install.callables.registerCallable(QStringLiteral("redeemLeagueTeamInvite"),
                                     [&services, throttle](CallableRequest request) {
                                       return redeemLeagueTeamInvite(services, *throttle, std::move(request));
                                     });
  install.callables.registerCallable(QStringLiteral("createLeagueTeamInvite"), [&services](CallableRequest request) {
    // Moved into a by-value parameter, so the coroutine owns the request across its suspensions.
    return createLeagueTeamInvite(services, std::move(request));
  });
  install.callables.registerCallable(QStringLiteral("linkTeamToOrganization"), [&services](CallableRequest request) {
    return linkTeamToOrganization(services, std::move(request));
  });
  // Its own allowance: wrong links do not hold back invite codes.
  auto linkThrottle = std::make_shared<teams::InviteThrottle>(
      services.clock, QStringLiteral("Too many links didn't work. Wait a few minutes and try again."));
  install.callables.registerCallable(QStringLiteral("getPublicOrgView"),
                                     [&services, linkThrottle](CallableRequest request) {
                                       return getPublicOrgView(services, *linkThrottle, std::move(request));
                                     });
  using Handler = platform::async::Task<QVariantMap> (*)(BackendServices&, CallableRequest);
  // A row fits only a function with exactly the Handler signature; anything else fails to compile.
  // A callable that needs a throttle or other state has to be registered separately, as above.
  for (const auto& [name, handler] :
       {std::pair<const char*, Handler>{"createLeagueGame", &createLeagueGame},
        std::pair<const char*, Handler>{"archiveOrganization", &archiveOrganization},
        std::pair<const char*, Handler>{"createOrganization", &createOrganization},
        std::pair<const char*, Handler>{"createDemoLeague", &createDemoLeague},
        std::pair<const char*, Handler>{"leaveOrganization", &leaveOrganization},
        std::pair<const char*, Handler>{"unarchiveOrganization", &unarchiveOrganization},
        std::pair<const char*, Handler>{"createOrgBracket", &createOrgBracket},
        std::pair<const char*, Handler>{"deleteLeagueGame", &deleteLeagueGame},
        std::pair<const char*, Handler>{"inviteOrgAdmin", &inviteOrgAdmin},
        std::pair<const char*, Handler>{"recordGameResult", &recordGameResult},
        std::pair<const char*, Handler>{"removeOrgAdmin", &removeOrgAdmin},
        std::pair<const char*, Handler>{"sendOrgAnnouncement", &sendOrgAnnouncement},
        std::pair<const char*, Handler>{"resendOrgInvite", &resendOrgInvite},
        std::pair<const char*, Handler>{"revokeOrgInvite", &revokeOrgInvite},
        std::pair<const char*, Handler>{"startOrgSeason", &startOrgSeason},
        std::pair<const char*, Handler>{"transferOrgOwnership", &transferOrgOwnership},
        std::pair<const char*, Handler>{"deleteOrganization", &deleteOrganization},
        std::pair<const char*, Handler>{"uploadOrgLogo", &uploadOrgLogo},
        std::pair<const char*, Handler>{"enableOrgPublicSharing", &enableOrgPublicSharing},
        std::pair<const char*, Handler>{"disableOrgPublicSharing", &disableOrgPublicSharing}}) {
    // The function pointer is captured by value because the list it comes from ends with the loop,
    // while the handler stays registered.
    install.callables.registerCallable(QString::fromLatin1(name), [&services, handler](CallableRequest request) {
      return handler(services, std::move(request));
    });
  }
  // Clears out expired demo leagues from the start on, for as long as the
  // handler that holds it lives, which is as long as the backend.
  install.database.declareIndex(QString::fromLatin1(qv::leagues::kOrganizationsCollection), QStringLiteral("demo"));
  // Made after the index on demo has been declared, so the index is in place before the sweep
  // exists.
  auto demoSweep = std::make_shared<DemoLeagueSweep>(services.database, services.clock);
  // The body does not use demoSweep, but the capture must stay: it is the only owner left once
  // this function returns, and without it the sweep would be destroyed right then.
  install.callables.registerCallable(QStringLiteral("exitDemoLeague"), [&services, demoSweep](CallableRequest request) {
    return exitDemoLeague(services, std::move(request));
  });
  // The public view finds a league by its share id.
  install.database.declareIndex(QString::fromLatin1(qv::leagues::kOrganizationsCollection),
                                QStringLiteral("publicShareId"));
  // The callables change league documents on the server's side; these rules govern what clients
  // may do to them directly. A league admin who writes a team into teamIds from a client, for
  // example, is refused, while linkTeamToOrganization can make the same change after its checks.
  addLeagueRules(install.rules);
}

}  // namespace qv::backend::leagues
