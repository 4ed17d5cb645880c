/*
 * Joins the pages of the team, chat, schedule, dues, poll and import features to the app. Most
 * functions pass a feature's builder through built; the import pages and the invite page build
 * theirs by hand. The import screens take a callback for when they are done, which finds the
 * router through the screen itself and then goes back or on to another page. Hooks connect the
 * features to app state and to each other's widgets, so they need not include one another.
 */
#include "app/routes/team_pages.h"

#include <QPointer>
#include <memory>

#include "app/routes/build_page.h"
#include "app/routes/league_pages.h"
#include "app/state/last_viewed_providers.h"
#include "features/chat/views/hq/team_chat_card.h"
#include "features/chat/views/screens/chat_screens.h"
#include "features/dues/views/create/create_payment_request_screen.h"
#include "features/dues/views/screen/payments_screen.h"
#include "features/import/views/import_games_screen.h"
#include "features/import/views/import_players_screen.h"
#include "features/import/views/import_teams_screen.h"
#include "features/leagues/views/announcements/team_league_announcements_view.h"
#include "features/polls/views/create_poll_screen.h"
#include "features/polls/views/polls_screen.h"
#include "features/schedule/views/event/create_event_screen.h"
#include "features/schedule/views/event/event_detail_screen.h"
#include "features/schedule/views/schedule/schedule_screen.h"
#include "features/teams/views/create/create_team_screen.h"
#include "features/teams/views/hq/team_hq.h"
#include "features/teams/views/invites/invite_screen.h"
#include "features/teams/views/jersey/jersey_designer_page.h"
#include "features/teams/views/join/join_team_screen.h"
#include "features/teams/views/my_teams/my_teams_screen.h"
#include "features/teams/views/onboarding/team_onboarding_screen.h"
#include "features/teams/views/player/player_detail_screen.h"
#include "features/teams/views/roster/roster_screen.h"
#include "features/teams/views/seasons/season_detail_screen.h"
#include "features/teams/views/seasons/season_history_screen.h"
#include "features/teams/views/team_profile/team_profile_editor.h"
#include "features/teams/views/team_settings/team_settings_gate.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"

namespace qv::app {
namespace {

namespace router = platform::router;

// A feature's own builder, its page passed through buildPage.
router::PageBuilder built(router::PageBuilder feature) { return throughBuildPage(std::move(feature)); }

// Serves both as the key for reading the path parameter and as the key handed to goNamed, so the
// two cannot drift apart.
const QString kTeamId = QStringLiteral("teamId");

// The router showing a page that may be gone by the time it asks.
router::Router* routerFrom(const QPointer<QWidget>& page) { return page ? router::routerOf(page) : nullptr; }

}  // namespace

// Save and clear act on the one pendingInviteProvider, and both join pages get these hooks, so a
// later save from either page works on the same provider. The text kept is a location, given by
// the caller.
teams::PendingInviteHooks pendingInviteHooks() {
  return {.save =
              [](platform::state::Container& container, const QString& location) {
                container.read(pendingInviteProvider.notifier())->savePendingInvite(location);
              },
          .clear =
              [](platform::state::Container& container) {
                container.read(pendingInviteProvider.notifier())->clearPendingInvite();
              }};
}

// Takes the league home's hooks, so a choice made here is stored where the league home reads it.
router::PageBuilder myTeamsPage() { return built(teams::myTeamsPage(leagueHomeHooks())); }
router::PageBuilder createPollPage() { return built(polls::createPollPage()); }
router::PageBuilder pollsPage() { return built(polls::pollsPage()); }
router::PageBuilder teamChatPage() { return built(chat::teamChatPage()); }
router::PageBuilder conversationsPage() { return built(chat::conversationsPage()); }
router::PageBuilder newConversationPage() { return built(chat::newConversationPage()); }
router::PageBuilder conversationPage() { return built(chat::conversationPage()); }
router::PageBuilder schedulePage() { return built(schedule::schedulePage()); }
router::PageBuilder createEventPage() { return built(schedule::createEventPage()); }
router::PageBuilder eventDetailPage() { return built(schedule::eventDetailPage()); }
// The team page gets the chat card and the league announcements as functions of the team id, so
// the teams feature shows widgets from chat and leagues without knowing their classes.
router::PageBuilder teamHqPage() {
  return built(teams::teamHqPage(
      {.chatCard = [](const QString& teamId) { return new chat::TeamChatCard(teamId); },
       .announcementStrip = [](const QString& teamId) { return new leagues::TeamLeagueAnnouncementsView(teamId); }}));
}
router::PageBuilder playerDetailPage() { return built(teams::playerDetailPage()); }
router::PageBuilder createTeamPage() { return built(teams::createTeamPage()); }
router::PageBuilder jerseyDesignerPage() { return built(teams::jerseyDesignerPage()); }
router::PageBuilder teamOnboardingPage() { return built(teams::teamOnboardingPage()); }
router::PageBuilder rosterPage() { return built(teams::rosterPage()); }
router::PageBuilder teamSettingsPage() { return built(teams::teamSettingsPage()); }
router::PageBuilder teamProfilePage() { return built(teams::teamProfilePage()); }
router::PageBuilder seasonHistoryPage() { return built(teams::seasonHistoryPage()); }
router::PageBuilder seasonDetailPage() { return built(teams::seasonDetailPage()); }
router::PageBuilder paymentsPage() { return built(dues::paymentsPage()); }
router::PageBuilder createPaymentRequestPage() { return built(dues::createPaymentRequestPage()); }
router::PageBuilder joinTeamPage() { return built(teams::joinTeamPage(pendingInviteHooks())); }

// Does not use built, because buildPage needs false as its third argument here. The feature's
// builder is made once and kept in the lambda; from the page it returns only the widget is taken,
// and buildPage makes the page around it.
router::PageBuilder invitePage() {
  return [feature = teams::invitePage()](const router::RouteState& state) {
    return buildPage(std::move(feature(state).widget), state, false);
  };
}

router::PageBuilder importPlayersPage() {
  return [](const router::RouteState& state) {
    // The callback has to be given to the constructor, before there is a screen to point at. Both
    // sides therefore share a cell that is filled afterwards; a QPointer captured by value would
    // stay null in the callback's copy. The QPointer inside clears itself when the screen is
    // destroyed, so a late callback finds no router and does nothing.
    const auto self = std::make_shared<QPointer<QWidget>>();
    auto screen = std::make_unique<importing::ImportPlayersScreen>(state.pathParameter(kTeamId), [self] {
      router::Router* router = routerFrom(*self);
      // Opened directly, the page may have nothing beneath it; then it stays where it is.
      if (router && router->canPop()) router->pop();
    });
    *self = screen.get();
    return buildPage(std::move(screen), state);
  };
}

router::PageBuilder importGamesPage() {
  return [](const router::RouteState& state) {
    const QString teamId = state.pathParameter(kTeamId);
    const auto self = std::make_shared<QPointer<QWidget>>();
    // The extra value has to hold a QString, since any_cast throws std::bad_any_cast for an empty
    // value or another type.
    auto screen =
        std::make_unique<importing::ImportGamesScreen>(teamId, std::any_cast<QString>(state.extra), [self, teamId] {
          // Goes to the schedule by name, not back, so the result is the same however the page was
          // reached. The team id is captured by value because the state belongs to the builder's
          // call, which is over by then.
          if (router::Router* router = routerFrom(*self))
            router->goNamed(QStringLiteral("schedule"), {{kTeamId, teamId}});
        });
    *self = screen.get();
    return buildPage(std::move(screen), state);
  };
}

// Works like the games import with a shared cell, but ends at the "league" route with the same
// orgId, so for "o1" it opens "/organizations/o1".
router::PageBuilder importTeamsPage() {
  return [](const router::RouteState& state) {
    const QString orgId = state.pathParameter(QStringLiteral("orgId"));
    const auto self = std::make_shared<QPointer<QWidget>>();
    auto screen = std::make_unique<importing::ImportTeamsScreen>(orgId, [self, orgId] {
      if (router::Router* router = routerFrom(*self))
        router->goNamed(QStringLiteral("league"), {{QStringLiteral("orgId"), orgId}});
    });
    *self = screen.get();
    return buildPage(std::move(screen), state);
  };
}

}  // namespace qv::app
