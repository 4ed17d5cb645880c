/*
 * Draws the unclaimed invites of one league and runs the copy, resend and revoke actions of their
 * rows. Rows are built anew from the invites provider on each render; Copy acts at once, while
 * Resend and Revoke spawn a coroutine that opens a sheet, waits for the answer and then calls the
 * league's OrgInviteActionsController. While that controller is loading, the rows are drawn with
 * both of those buttons inactive. Success is announced by the coroutine itself, whereas errors
 * come back through the one subscription made in listen().
 */
#include "features/leagues/views/admins/pending_invites_screen.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/kept_view_state.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/models/org_invite_labels.h"
#include "features/leagues/state/league_admin_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/state/invite_links.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

constexpr int kInvitesMaxWidth = 960;
// The header row and the table rows share these widths, so their cells line up. The first column
// has no fixed width; the other four take 200 + 90 + 120 + 210 = 620. A change here must be
// matched by the five header labels and the five cells in inviteRow().
const std::vector<std::optional<double>> kInviteColumns{std::nullopt, 200.0, 90.0, 120.0, 210.0};

core::DateTime nowTime() { return core::DateTime::fromQDateTime(QDateTime::currentDateTimeUtc()); }

// Asks where to send an invite again; closes with the trimmed address.
class ResendInviteSheet : public QWidget {
 public:
  // An invite without an e-mail starts with an empty field, and m_original is then empty too, so
  // the first address typed counts as a new one.
  explicit ResendInviteSheet(const OrgPendingInvite& invite) : m_original(invite.email.value_or(QString())) {
    setObjectName(QStringLiteral("resend_invite_sheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(leagueText(QStringLiteral("Resend · ") + inviteKindLabel(invite), {.size = 18, .weight = 700}));
    layout->addWidget(
        leagueText(QStringLiteral("Emails the same code again. Change the address to send it to someone else instead."),
                   {.size = 13, .color = mutedColor, .maxLines = 3}));
    m_field = new ui::PavTextField(QStringLiteral("Send to"), {.key = QStringLiteral("resend_invite_email"),
                                                               .text = m_original,
                                                               .keyboardType = ui::PavKeyboardType::emailAddress,
                                                               .onChanged = [this](const QString&) { update(); },
                                                               .autofocus = true});
    layout->addWidget(m_field);
    // Label and action are left empty here because update() sets both from the field's text.
    m_button = new ui::PavButton(QString(), {}, {.key = QStringLiteral("resend_invite_button"), .fullWidth = true});
    layout->addWidget(m_button);
    // update() reads m_field and writes to m_button, so the first call has to wait until both
    // exist.
    update();
  }

 private:
  void update() {
    // The text is trimmed before it is compared, so adding a space after the original address
    // still reads "Resend invite". Any other non-empty text switches the label to "Send to new
    // address".
    const QString address = m_field->text().trimmed();
    m_button->setLabel(!address.isEmpty() && address != m_original ? QStringLiteral("Send to new address")
                                                                   : QStringLiteral("Resend invite"));
    // An empty field leaves the button without an action. Otherwise the lambda holds the address
    // as it was at this keystroke, and the next keystroke replaces it, so a press hands back the
    // text then in the field.
    m_button->setAction(address.isEmpty() ? std::function<void()>()
                                          : [this, address] { ui::closeNearestSheet(this, address); });
  }

  QString m_original;
  ui::PavTextField* m_field;
  ui::PavButton* m_button;
};

// The arguments are taken by value because the coroutine outlives the click, and the row that
// started it may be rebuilt while the sheet is open. invite.id must be set: it is dereferenced
// without a check, and buttons() gives Revoke an action only when there is an id.
async::Task<> revokeFlow(state::FlowAnchor anchor, std::shared_ptr<OrgInviteActionsController> actions,
                         OrgPendingInvite invite) {
  // Stands in for the address in the sheet's text when the invite was never tied to one.
  const QString who = invite.email.value_or(QStringLiteral("whoever has it"));
  ui::ConfirmSheetOptions options{
      .title = QStringLiteral("Revoke this invite?"),
      .body = invite.kind == OrgInviteKind::team
                  ? QStringLiteral("The link and code stop working. Teams that already joined with it stay in the "
                                   "league.")
                  : QStringLiteral("The code stops working, so ") + who + QStringLiteral(" can't use it to join."),
      .confirmLabel = QStringLiteral("Revoke"),
      .tier = ui::PavConfirmTier::destructive};
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  // The screen may have been closed while the sheet was up, so the anchor is tested again after
  // the wait, before anything else is done.
  if (!confirmed || !anchor) co_return;
  async::Task<bool> revoking = actions->revoke(*invite.id);
  const bool done = co_await revoking;
  // A revoke that returns false shows nothing here; an error the controller ends in is reported by
  // the callback in listen().
  if (done && anchor) {
    core::showSnackbar(anchor.container(), anchor.owner(),
                       {QStringLiteral("Invite revoked."), core::SnackBarType::success});
  }
}

// Runs like revokeFlow(), but the sheet returns an address instead of a yes or no. The same rule
// holds for invite.id, which buttons() checks before it hands out the action.
async::Task<> resendFlow(state::FlowAnchor anchor, std::shared_ptr<OrgInviteActionsController> actions,
                         OrgPendingInvite invite) {
  ui::SheetContentBuilder content = [invite] { return new ResendInviteSheet(invite); };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(anchor.owner(), std::move(content));
  const std::optional<QVariant> chosen = co_await std::move(showing);
  // No value means the sheet was closed without its button, so nothing is sent.
  if (!chosen || !anchor) co_return;
  const QString address = chosen->toString().trimmed();
  if (address.isEmpty()) co_return;
  // resendEmail() turns an unchanged address into nullopt, so the controller gets an address only
  // when it differs. The message below still names the chosen address in both cases.
  async::Task<bool> sending = actions->resend(*invite.id, resendEmail(invite, address));
  const bool done = co_await sending;
  if (done && anchor) {
    core::showSnackbar(
        anchor.container(), anchor.owner(),
        {QStringLiteral("Invite emailed to ") + address + QStringLiteral("."), core::SnackBarType::success});
  }
}

}  // namespace

// The comparison is exact, so a change of letter case alone counts as a new address. An invite
// that has no e-mail passes on whatever was typed.
std::optional<QString> resendEmail(const OrgPendingInvite& invite, const QString& address) {
  if (invite.email && *invite.email == address) return std::nullopt;
  return address;
}

// Builds only the frame, the app bar and an empty scrolling column; the rows are put into m_list
// by renderList().
PendingInvitesScreen::PendingInvitesScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("pending_invites_screen"));
  auto* column = new QWidget;
  m_list = new QVBoxLayout(column);
  m_list->setSpacing(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(
      embedded,
      leagueAppBar(leagueText(QStringLiteral("PENDING INVITES"), {.size = 13, .weight = 700, .mono = true}), {},
                   [this] { popLeaguePage(this); }),
      ui::makeVerticalScrollArea(column)));
}

void PendingInvitesScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // m_wide still describes the rows now on screen, since only renderList() sets it. Table rows and
  // cards are different widgets, so crossing the breakpoint in either direction needs a rebuild,
  // not just new margins.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) return rebuildNow();
  // Same layout, new width: only the centring margins follow it.
  const int side = centredColumnSide(width(), m_wide, kInvitesMaxWidth);
  // The same 16 above and 40 below as in renderList(); if the two differ, the list jumps on the
  // first resize.
  m_list->setContentsMargins(side, 16, side, 40);
}

// Called on each render, but the guard keeps the first subscription, so one failure is not
// reported once per rebuild.
void PendingInvitesScreen::listen() {
  if (m_watch) return;
  m_watch = container().listen(orgInviteActionsProvider(m_orgId), [this](const auto*, const auto& next) {
    // A state can carry an error while it is loading again; only a settled error is reported, so a
    // retry does not repeat the previous message.
    if (!next.hasError() || next.isLoading() || !next.error()) return;
    const QString& stack = next.error()->stackTrace;
    // An error that arrives without a stack trace gets the one captured here, so the report still
    // has a trace.
    core::reportError(container(), this, next.error()->exception,
                      stack.isEmpty() ? platform::state::captureStackTrace() : stack);
  });
}

// A team invite is copied as a join link with the code as its query parameter; the other kinds put
// the bare code on the clipboard.
void PendingInvitesScreen::copy(const OrgPendingInvite& invite) {
  const bool team = invite.kind == OrgInviteKind::team;
  QGuiApplication::clipboard()->setText(
      team ? teams::shareLinkUri(QStringLiteral("/leagues/join"), {{QStringLiteral("code"), invite.code}})
           : invite.code);
  core::showSnackbar(container(), this,
                     {team ? QStringLiteral("League invite link copied.") : QStringLiteral("Invite code copied."),
                      core::SnackBarType::success});
}

// An expired invite loses its copy button, Resend depends on canResendInvite(), and Revoke is
// there for each row.
QWidget* PendingInvitesScreen::buttons(const OrgPendingInvite& invite, bool expired, bool running) {
  auto* box = new QWidget;
  auto* wrap = new ui::WrapLayout(6, 6, box);
  const auto small = [](const QString& key, ui::PavPillTier tier) {
    return ui::PavButtonOptions{.key = key, .tier = tier, .height = 30, .fontSize = 12};
  };
  if (!expired) {
    wrap->addWidget(new ui::PavButton(
        invite.kind == OrgInviteKind::team ? QStringLiteral("Copy link") : QStringLiteral("Copy"),
        [this, invite] { copy(invite); }, small(QStringLiteral("invite_copy"), ui::PavPillTier::outlined)));
  }
  // Both flows dereference invite.id, so this test is their precondition. When it fails the
  // buttons stay in place with an empty action, which keeps the row's layout steady while an
  // action runs.
  const bool acts = !running && invite.id;
  // Read without watching: the redraw on a state change comes from the watch in renderList(). The
  // lambdas hold the shared pointer, so the controller object lasts as long as a flow that uses
  // it.
  const std::shared_ptr<OrgInviteActionsController> actions =
      container().read(orgInviteActionsProvider(m_orgId).notifier());
  if (canResendInvite(invite)) {
    // The lambda copies the invite, because the reference passed in need not outlive this render
    // pass while the click comes later.
    wrap->addWidget(new ui::PavButton(QStringLiteral("Resend"),
                                      acts ? std::function<void()>([this, actions, invite] {
                                        async::spawn(resendFlow(state::FlowAnchor(this), actions, invite),
                                                     QStringLiteral("resend invite"));
                                      })
                                           : std::function<void()>(),
                                      small(QStringLiteral("invite_resend"), ui::PavPillTier::outlined)));
  }
  wrap->addWidget(new ui::PavButton(QStringLiteral("Revoke"),
                                    acts ? std::function<void()>([this, actions, invite] {
                                      async::spawn(revokeFlow(state::FlowAnchor(this), actions, invite),
                                                   QStringLiteral("revoke invite"));
                                    })
                                         : std::function<void()>(),
                                    small(QStringLiteral("invite_revoke"), ui::PavPillTier::outlined)));
  return box;
}

QWidget* PendingInvitesScreen::inviteRow(const OrgPendingInvite& invite, core::DateTime now, bool running) {
  const bool expired = isInviteExpired(invite, now);
  // An invite may have no expiry: the table then shows "-" in that column, and the card leaves the
  // part out of its line.
  const std::optional<QString> expiry = inviteExpiryLabel(invite, now);
  // Used by the table only. The card joins recipient, sent date and expiry into one muted text, so
  // there an expired invite stands out by the dimming below.
  const ui::ThemeColor expiryColor = expired ? ui::ThemeColor(dangerColor) : ui::ThemeColor(mutedColor);
  QWidget* row = nullptr;
  if (m_wide) {
    auto* kind = new QWidget;
    auto* kindStack = new QVBoxLayout(kind);
    kindStack->setContentsMargins(0, 0, 0, 0);
    kindStack->setSpacing(2);
    kindStack->addWidget(leagueText(inviteKindLabel(invite), {.size = 13.5, .weight = 600}));
    auto* code = new SelectableLeagueCode(invite.code, 12);
    code->setObjectName(QStringLiteral("org_invite_row_code"));
    kindStack->addWidget(code);
    row = new ui::PavTable(kInviteColumns,
                           {kind, leagueText(inviteRecipient(invite), {.size = 13}),
                            leagueText(inviteSentLabel(invite, now), {.size = 12.5, .color = mutedColor}),
                            leagueText(expiry.value_or(QStringLiteral("-")), {.size = 12.5, .color = expiryColor}),
                            buttons(invite, expired, running)},
                           {});
  } else {
    row = new QWidget;
    auto* card = new QVBoxLayout(row);
    card->setContentsMargins(0, 0, 0, 12);
    card->setSpacing(4);
    card->addWidget(new ui::PavHairline);
    card->addSpacing(8);
    card->addWidget(leagueText(inviteKindLabel(invite), {.size = 14, .weight = 600}));
    QStringList parts{inviteRecipient(invite), inviteSentLabel(invite, now)};
    if (expiry) parts << *expiry;
    card->addWidget(leagueText(parts.join(QStringLiteral(" · ")), {.size = 12.5, .color = mutedColor, .maxLines = 2}));
    card->addWidget(leagueText(invite.code, {.size = 16, .weight = 600, .color = accentColor}));
    card->addWidget(buttons(invite, expired, running));
  }
  row->setObjectName(QStringLiteral("pending_invite_row"));
  // All rows share one object name, so the code is kept as a property to tell them apart.
  row->setProperty("code", invite.code);
  if (expired) {
    // The effect covers the row with its children, buttons included, but only changes how they
    // look: Revoke can still be pressed on an expired invite. The row takes ownership of the
    // effect.
    auto* dim = new QGraphicsOpacityEffect(row);
    dim->setOpacity(0.6);
    row->setGraphicsEffect(dim);
  }
  return row;
}

void PendingInvitesScreen::render() {
  // The list is made again alike on every change (an action running, an
  // invite resent to the top): the page keeps its scroll and focus.
  const ui::KeptViewState kept = ui::KeptViewState::of(this);
  // The view state is taken before the old rows are cleared and put back once the new ones exist.
  // renderList() has several early returns, and keeping the restore out here makes it run after
  // each of them.
  renderList();
  kept.restoreInto(this);
}

// Ends in one of four ways: an error card, a spinner, an empty card, or the list of rows.
void PendingInvitesScreen::renderList() {
  listen();
  // Set before any row is built, because inviteRow() and the header choice below read it, and
  // resizeEvent() later compares with it.
  m_wide = width() >= core::kWideLayoutMinWidth;
  core::ui::clearLayout(m_list);
  const int side = centredColumnSide(width(), m_wide, kInvitesMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
  const auto invites = watch(orgPendingInvitesProvider(m_orgId));
  // Tested before the value, so the error card wins even if the state still holds invites from an
  // earlier load.
  if (invites.hasError()) {
    m_list->addWidget(new ui::EmptyStateCard(QStringLiteral("Invites didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
    return;
  }
  // A missing value means the invites have not arrived yet, which differs from an empty list,
  // handled next.
  if (!invites.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  if (invites.value()->empty()) {
    m_list->addWidget(new ui::EmptyStateCard(QStringLiteral("Nothing outstanding."),
                                             QStringLiteral("Every invite has been claimed.")));
    m_list->addStretch(1);
    return;
  }
  // Watching makes the list redraw when an action starts or ends, which is what turns the row
  // buttons off and on again.
  const bool running = watch(orgInviteActionsProvider(m_orgId)).isLoading();
  // One moment serves the sorting and the labels of all rows. With a clock read per row, an invite
  // expiring during the pass could be sorted as live and drawn as expired.
  const core::DateTime now = nowTime();
  m_list->addWidget(leagueText(QStringLiteral("Pending invites"), {.size = 22, .weight = 700}));
  m_list->addSpacing(6);
  m_list->addWidget(leagueText(
      QStringLiteral("Admin and captain invites are emailed automatically - resend one to email it again, or send it "
                     "to a different address. League codes are shared by link. Revoke anything that should no longer "
                     "work."),
      {.size = 13, .color = mutedColor, .maxLines = 4}));
  m_list->addSpacing(16);
  if (m_wide) {
    m_list->addWidget(new ui::SortableHeaderRow({"INVITE", "SENT TO", "SENT", "EXPIRES", ""}, kInviteColumns, {}));
  }
  for (const OrgPendingInvite& invite : sortedInvites(*invites.value(), now)) {
    m_list->addWidget(inviteRow(invite, now, running));
  }
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  m_list->addStretch(1);
}

}  // namespace qv::leagues
