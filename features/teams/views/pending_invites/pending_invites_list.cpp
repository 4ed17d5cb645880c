/*
 * Shows a team's pending invites and runs the actions on them. render stores the member's role and
 * the busy state and gives the invites to the async view, which calls build to make the rows.
 * Copying a link is done on the spot; resending and cancelling are coroutines that ask in a sheet
 * first and then call the actions notifier. Those coroutines report success themselves, while
 * errors come back through the notifier's state and the listener set up in showEvent.
 */
#include "features/teams/views/pending_invites/pending_invites_list.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/invite_texts.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/pending_invite_actions.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_role_offers.h"
#include "features/teams/views/pending_invites/pending_invite_row.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;
namespace state = platform::state;

namespace {

using Invites = std::vector<TeamPendingInvite>;

// Uses the anchor's container and owner, so after an await the caller has to test the anchor
// first.
void showSuccess(const state::FlowAnchor& anchor, const QString& text) {
  const core::SnackbarMessage message{.text = text, .type = core::SnackBarType::success};
  core::showSnackbar(anchor.container(), anchor.owner(), message);
}

// Takes the time from the given clock rather than the system, so rows can be built for a set time.
// Ticks finer than a microsecond are cut off: 1.5 seconds after the epoch become 1500000.
core::DateTime nowOn(async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

// The actions that ask before they call. They hold the page: the list may be
// rebuilt, or its sheet closed, after each await.
async::Task<> resendFlow(state::FlowAnchor anchor, std::shared_ptr<PendingInviteActions> actions, QString teamId,
                         TeamPendingInvite invite) {
  ui::TextPromptOptions options{.fieldLabel = QStringLiteral("Send to"),
                                .title = QStringLiteral("Resend invite"),
                                .saveLabel = QStringLiteral("Resend"),
                                .initialText = invite.email.value_or(QString())};
  async::Task<std::optional<QString>> asking = ui::showTextPromptSheet(anchor.owner(), std::move(options));
  const std::optional<QString> entered = co_await std::move(asking);
  // No text means the prompt was dismissed. A false anchor means the page is gone, and there is
  // nothing left to show a message on.
  if (!entered || !anchor) co_return;
  // Blanks around the address are no part of it: not compared, sent or shown.
  const QString address = entered->trimmed();
  // A bad address ends the flow before any call is made; the member has to press "Resend" again to
  // correct it.
  if (!isValidEmail(address)) {
    core::showSnackbar(anchor.container(), anchor.owner(),
                       core::errorSnackbarMessage(QStringLiteral("That email address doesn't look right.")));
    co_return;
  }
  // An unchanged address is passed as no value, so the action can tell a plain resend from one to
  // a new address.
  const std::optional<QString> changed = address == invite.email ? std::nullopt : std::optional(address);
  const bool sent = co_await actions->resend(invite.code, changed, teamId);
  // A failed resend is not told here, as the list's listener reports it; a message here would be a
  // second one.
  if (sent && anchor) showSuccess(anchor, QStringLiteral("Invite sent to ") + address);
}

async::Task<> cancelFlow(state::FlowAnchor anchor, std::shared_ptr<PendingInviteActions> actions, QString teamId,
                         TeamPendingInvite invite) {
  ui::ConfirmSheetOptions options{.confirmLabel = QStringLiteral("Cancel invite"),
                                  .cancelLabel = QStringLiteral("Keep it"),
                                  .tier = ui::PavConfirmTier::destructive};
  // The two kinds need different words: an e-mail invite names its one recipient, while a code may
  // be in the hands of many. The address is read only in the branch where there is one.
  if (isEmailInvite(invite)) {
    options.title = QStringLiteral("Cancel this invite?");
    options.body =
        QStringLiteral("The link sent to %1 will stop working. You can always invite them again.").arg(*invite.email);
  } else {
    options.title = QStringLiteral("Cancel this code?");
    options.body = QStringLiteral("Anyone who has %1 won't be able to join with it anymore.").arg(invite.code);
  }
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  // Nothing has been revoked up to here, so keeping the invite or losing the page simply ends the
  // flow.
  if (!confirmed || !anchor) co_return;
  const bool revoked = co_await actions->revoke(invite.code, teamId);
  if (revoked && anchor) showSuccess(anchor, QStringLiteral("Invite cancelled"));
}

// Waits for the sheet to close and drops its result, which gives spawn a task without a value.
async::Task<> openSheet(QWidget* context, ui::SheetContentBuilder content) {
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(context, std::move(content));
  co_await std::move(showing);
}

}  // namespace

// Starts in the loading state; the first render puts the real value in. The builder calls back
// into this list, so build can use the current role and busy state.
PendingInvitesList::PendingInvitesList(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_view(new ui::AsyncValueView<Invites>(state::AsyncValue<Invites>::loading(),
                                             [this](const Invites& invites) { return build(invites); },
                                             {.errorTitle = QStringLiteral("Pending invites didn't load.")})) {
  setObjectName(QStringLiteral("pending_invites_list"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
}

void PendingInvitesList::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A widget can be shown many times. Without this return each show would set up the listener
  // again.
  if (m_errors.active()) return;
  m_errors = container().listen(pendingInviteActionsProvider, [this](const auto*, const auto& next) {
    if (const state::AsyncError* error = next.error())
      core::reportError(container(), this, error->exception, error->stackTrace);
  });
}

// The role and busy state are stored before setValue, because build reads both while making the
// rows. Without a loaded membership, or for someone who is no member, the role is empty.
void PendingInvitesList::render() {
  const auto membership = watch(myMembershipOnTeamProvider(m_teamId));
  const std::optional<TeamMember>* member = membership.value();
  m_role = member && *member ? std::optional((*member)->role) : std::nullopt;
  m_busy = watch(pendingInviteActionsProvider).isLoading();
  // Rebuilt on every change (at the same scroll position): the rows'
  // buttons follow the role and busy.
  m_view->setValue(watch(teamPendingInvitesProvider(m_teamId)));
}

// Makes a fresh column for each value. Rows are never changed in place, so nothing outside may
// hold on to one across a render.
QWidget* PendingInvitesList::build(const Invites& invites) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (invites.empty()) {
    layout->addWidget(new ui::ThemedText(
        QStringLiteral("Nothing outstanding. Emailed invites and shared codes show up here until they're used up."),
        [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }, {.maxLines = 0}));
    return column;
  }
  // One time for all rows, so two invites with the same expiry can't differ. The clock is read,
  // not watched: an invite that expires while the list is open is dimmed at the next rebuild.
  const core::DateTime now = nowOn(*container().read(accounts::clockProvider));
  for (const TeamPendingInvite& invite : invites) {
    // Each callback captures its own copy of the invite, since the reference points into a list
    // that may be replaced before the click.
    PendingInviteRowActions actions{.copyLink = [this, invite] { copyLink(invite); },
                                    .resend = [this, invite] { resend(invite); },
                                    .cancel = [this, invite] { cancel(invite); }};
    // The right to act is decided for each invite by its role, so one list can mix rows with and
    // without "Cancel".
    layout->addWidget(new PendingInviteRow(invite, mayOfferRole(m_role, invite.role), m_busy, now, actions));
  }
  // Takes up the spare height, so that a few rows stay together at the top.
  layout->addStretch();
  return column;
}

// Searches the whole tree below, as the rows sit in the built column and are not direct children.
std::vector<PendingInviteRow*> PendingInvitesList::rows() const {
  const QList<PendingInviteRow*> found = findChildren<PendingInviteRow*>();
  return {found.begin(), found.end()};
}

// Runs without an await, so a plain anchor on the list will do and no coroutine is needed.
void PendingInvitesList::copyLink(const TeamPendingInvite& invite) {
  QGuiApplication::clipboard()->setText(joinLinkFor(invite.code));
  showSuccess(state::FlowAnchor(this), QStringLiteral("Invite link copied"));
}

// For the two flows that wait on a sheet and then use the actions provider: the anchor also keeps
// that provider listened to in the meantime.
state::FlowAnchor PendingInvitesList::actionAnchor() {
  state::FlowAnchor anchor(this);
  anchor.keepListened(pendingInviteActionsProvider);
  return anchor;
}

// The flow takes the invite and the team id by value, so they stay valid when a rebuild deletes
// the row that was clicked.
void PendingInvitesList::resend(const TeamPendingInvite& invite) {
  auto actions = container().read(pendingInviteActionsProvider.notifier());
  async::spawn(resendFlow(actionAnchor(), actions, m_teamId, invite), QStringLiteral("resend invite"));
}

void PendingInvitesList::cancel(const TeamPendingInvite& invite) {
  auto actions = container().read(pendingInviteActionsProvider.notifier());
  async::spawn(cancelFlow(actionAnchor(), actions, m_teamId, invite), QStringLiteral("cancel invite"));
}

void showPendingInvitesSheet(QWidget* context, const QString& teamId) {
  // The builder captures the team id by value, because it is moved into a coroutine and may run
  // after this function has returned.
  ui::SheetContentBuilder content = [teamId] {
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(22, 22, 22, 26);
    column->setSpacing(14);
    column->addWidget(new ui::ThemedText(QStringLiteral("Pending invites"),
                                         [](const core::AppTheme& theme) { return theme.text.titleLarge; }));
    // The stretch of 1 gives the list all the height the title leaves.
    column->addWidget(new PendingInvitesList(teamId), 1);
    return sheet;
  };
  async::spawn(openSheet(context, std::move(content)), QStringLiteral("pending invites sheet"));
}

}  // namespace qv::teams
