#pragma once

#include "features/teams/views/join/pending_invite_hooks.h"
#include "platform/router/route.h"

// The builders of the team pages that are built: each makes its screen and
// hands it to buildPage for its screen view and transition.
namespace qv::app {

platform::router::PageBuilder myTeamsPage();
platform::router::PageBuilder createTeamPage();
platform::router::PageBuilder jerseyDesignerPage();
platform::router::PageBuilder teamOnboardingPage();
platform::router::PageBuilder rosterPage();
platform::router::PageBuilder teamSettingsPage();
platform::router::PageBuilder teamProfilePage();
platform::router::PageBuilder seasonHistoryPage();
platform::router::PageBuilder seasonDetailPage();
// "/join": the join location of a signed-out visitor kept in the pending invite.
platform::router::PageBuilder joinTeamPage();
// The join pages' way to the pending invite location (the app's state).
teams::PendingInviteHooks pendingInviteHooks();
// "/teams/:teamId/invite", over the page beneath.
platform::router::PageBuilder invitePage();
// "/teams/:teamId/import-players": back to the page beneath when done.
platform::router::PageBuilder importPlayersPage();
// "/teams/:teamId/schedule/import": the season id is the opener's text
// (the route's redirect sends a navigation without it to the schedule).
platform::router::PageBuilder importGamesPage();
// A league's teams import; its done view goes back to the league.
platform::router::PageBuilder importTeamsPage();
// The team's payments tab.
platform::router::PageBuilder paymentsPage();
// "/teams/:teamId/payments/create": the season id is the opener's text.
platform::router::PageBuilder createPaymentRequestPage();
// The team shell's "schedule" tab.
platform::router::PageBuilder schedulePage();
// "/teams/:teamId/schedule/create": the season id is the opener's text.
platform::router::PageBuilder createEventPage();
// "/teams/:teamId/seasons/:seasonId/events/:eventId", "tab" optional.
platform::router::PageBuilder eventDetailPage();
// The team shell's "teamHq" tab, with the chat's card.
platform::router::PageBuilder teamHqPage();
// "/teams/:teamId/players/:uid".
platform::router::PageBuilder playerDetailPage();
// The team shell's "polls" tab.
platform::router::PageBuilder pollsPage();
platform::router::PageBuilder teamChatPage();
platform::router::PageBuilder conversationsPage();
platform::router::PageBuilder newConversationPage();
platform::router::PageBuilder conversationPage();
// "/teams/:teamId/polls/create", over the polls tab.
platform::router::PageBuilder createPollPage();

}  // namespace qv::app
