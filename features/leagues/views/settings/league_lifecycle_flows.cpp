/*
 * Runs the questions and actions by which a user leaves, archives, unarchives or deletes a league,
 * each as a coroutine. startSettingsFlow takes the league's controller from the anchor's
 * container, keeps its provider listened and spawns the flow; the flow then asks through a confirm
 * sheet and, on a yes, awaits one controller action. Leaving and deleting end in endForMe, which
 * navigates away, while archiving and unarchiving leave the user where they are and show a
 * snackbar. An action that answers false ends its flow with no message from here.
 */
#include "features/leagues/views/settings/league_lifecycle_flows.h"

#include <QPointer>

#include "core/errors/snackbar_service.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/leagues/state/org_settings_actions.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace router = platform::router;
namespace ui = core::ui;
using platform::state::FlowAnchor;

// The anchor is tested after the sheet has answered, not before, so a yes given for a view that
// has gone meanwhile counts as a no and the caller starts nothing. The last line is a plain
// logical and of the two.
async::Task<bool> ask(FlowAnchor anchor, ui::ConfirmSheetOptions options) {
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await asking;
  co_return confirmed&& anchor;
}

// Callers get here after awaiting an action, so the view may be gone by then; the action still
// stands and just the message is dropped.
void sayDone(const FlowAnchor& anchor, const QString& text) {
  if (anchor) core::showSnackbar(anchor.container(), anchor.owner(), {text, core::SnackBarType::success});
}

// Runs the action that takes the user out of the league; the router is
// taken before it, as the league's pages go once it has run.
async::Task<> endForMe(FlowAnchor anchor, async::Task<bool> (OrgSettingsActions::*action)(),
                       std::shared_ptr<OrgSettingsActions> actions) {
  // A QPointer turns null if the router is destroyed during the await below, which is why it is
  // tested again before it is used.
  const QPointer<router::Router> leaving = router::routerOf(anchor.owner());
  // `action` is a pointer to member, so one body serves both leaveLeague and deleteLeague. The
  // coroutine holds `actions` by value, which keeps the controller alive until the action has
  // answered.
  async::Task<bool> running = ((*actions).*action)();
  const bool done = co_await running;
  if (done && leaving) leaving->goNamed(QStringLiteral("teams"));
}

}  // namespace

// `flow` is destroyed when this function returns, while the spawned task may still be waiting. A
// flow must therefore carry its data in its own coroutine parameters, as the confirm functions do
// by taking theirs by value; a capturing lambda that was itself a coroutine would read dead
// captures after its first suspension.
void startSettingsFlow(QWidget* from, const QString& orgId, SettingsFlow flow, const QString& name) {
  FlowAnchor anchor(from);
  std::shared_ptr<OrgSettingsActions> actions = anchor.container().read(orgSettingsProvider(orgId).notifier());
  // Done before the spawn, so the provider is already listened when the flow takes its first step.
  anchor.keepListened(orgSettingsProvider(orgId));
  async::spawn(flow(anchor, std::move(actions)), name);
}

// The league goes unnamed because the text doesn't mention it; the parameter keeps the signature
// in line with the other three flows.
async::Task<> confirmLeaveLeague(FlowAnchor anchor, Organization, std::shared_ptr<OrgSettingsActions> actions) {
  async::Task<bool> asking = ask(anchor, {.title = QStringLiteral("Leave this league?"),
                                          .body = QStringLiteral("You'll lose admin access to its teams, schedule, and "
                                                                 "standings. Another admin can invite you back."),
                                          .confirmLabel = QStringLiteral("Leave"),
                                          .tier = ui::PavConfirmTier::destructive});
  if (!co_await asking) co_return;
  async::Task<> leaving = endForMe(anchor, &OrgSettingsActions::leaveLeague, std::move(actions));
  co_await leaving;
}

async::Task<> confirmArchiveLeague(FlowAnchor anchor, Organization league,
                                   std::shared_ptr<OrgSettingsActions> actions) {
  async::Task<bool> asking =
      ask(anchor, {.title = QStringLiteral("Archive ") + league.name + QStringLiteral("?"),
                   .body = QStringLiteral("The league stops taking changes but stays readable - standings, schedule, "
                                          "and season history are kept. Linked teams unlink and carry on "
                                          "independently, their future league games are cancelled, and the public "
                                          "link is turned off."),
                   .confirmLabel = QStringLiteral("Archive"),
                   .tier = ui::PavConfirmTier::neutral,
                   .eyebrow = QStringLiteral("READ-ONLY, NOT DELETED")});
  if (!co_await asking) co_return;
  async::Task<bool> archiving = actions->archiveLeague();
  // The user is still in the league here, so success is told by a snackbar instead of a change of
  // page.
  if (co_await archiving) sayDone(anchor, QStringLiteral("League archived"));
}

async::Task<> confirmUnarchiveLeague(FlowAnchor anchor, Organization league,
                                     std::shared_ptr<OrgSettingsActions> actions) {
  async::Task<bool> asking =
      ask(anchor, {.title = QStringLiteral("Unarchive ") + league.name + QStringLiteral("?"),
                   .body = QStringLiteral("The league takes changes again. Teams that unlinked when it was archived "
                                          "stay independent - link or invite them back."),
                   .confirmLabel = QStringLiteral("Unarchive"),
                   .tier = ui::PavConfirmTier::neutral});
  if (!co_await asking) co_return;
  async::Task<bool> unarchiving = actions->unarchiveLeague();
  if (co_await unarchiving) sayDone(anchor, QStringLiteral("League unarchived"));
}

// The title and the text to type come from the same copy of the league, so they agree with each
// other even if the league is renamed while the sheet is open.
async::Task<> confirmDeleteLeague(FlowAnchor anchor, Organization league, std::shared_ptr<OrgSettingsActions> actions) {
  async::Task<bool> asking =
      ask(anchor, {.title = QStringLiteral("Delete ") + league.name + QStringLiteral("?"),
                   .body = QStringLiteral("This can't be undone. Linked teams unlink cleanly and carry on as normal, "
                                          "independent teams - nothing about their roster, schedule, or history "
                                          "changes. Everything the league itself held - standings, the cross-team "
                                          "schedule, announcements, season history - is erased."),
                   .confirmLabel = QStringLiteral("Delete"),
                   .tier = ui::PavConfirmTier::typeToConfirm,
                   .textToType = league.name,
                   .typingLabel = QStringLiteral("Type the league's name to confirm")});
  if (!co_await asking) co_return;
  async::Task<> deleting = endForMe(anchor, &OrgSettingsActions::deleteLeague, std::move(actions));
  co_await deleting;
}

}  // namespace qv::leagues
