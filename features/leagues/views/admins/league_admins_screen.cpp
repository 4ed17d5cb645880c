/*
 * Lists a league's admins beside or above the invite panel and lets the owner remove one or hand
 * over ownership. render rebuilds the list from the admins, league, current uid and action state.
 * A row's button starts adminActionsFlow, which shows a sheet, then a confirmation, then calls
 * OrgAdminActions. That action state is shared with the invite panel: a running invite also hides
 * the row buttons, and a running removal also makes the panel show "Working…". Failures of either
 * kind are reported by the one subscription in listen.
 */
#include "features/leagues/views/admins/league_admins_screen.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_admin_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/admins/invite_admin_panel.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

constexpr int kPanelWidth = 300;

QString nameOf(const OrgAdmin& admin) { return admin.displayName.value_or(QStringLiteral("Admin")); }
// A fallback that reads well inside a sentence: "Remove this admin?", where nameOf would give
// "Remove Admin?".
QString confirmNameOf(const OrgAdmin& admin) { return admin.displayName.value_or(QStringLiteral("this admin")); }

// The sheet of one admin's actions; it closes with "owner" or "remove".
class AdminActionsSheet : public QWidget {
 public:
  // The rows only close the sheet with a word and perform nothing themselves. adminActionsFlow
  // compares against the same two words, so a change here must be made there too.
  explicit AdminActionsSheet(const OrgAdmin& admin) {
    setObjectName(QStringLiteral("admin_actions_sheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addWidget(leagueText(nameOf(admin), {.size = 18, .weight = 700}));
    layout->addSpacing(8);
    auto* owner = new ui::PavListRow(QStringLiteral("Make owner"),
                                     {.icon = QStringLiteral("swap_horiz"),
                                      .action = [this] { ui::closeNearestSheet(this, QStringLiteral("owner")); },
                                      .sidePadding = false});
    owner->setObjectName(QStringLiteral("admin_action_owner"));
    layout->addWidget(owner);
    auto* remove = new ui::PavListRow(QStringLiteral("Remove as admin"),
                                      {.icon = QStringLiteral("person_remove"),
                                       .action = [this] { ui::closeNearestSheet(this, QStringLiteral("remove")); },
                                       .tint = ui::ThemeColor(dangerColor),
                                       .sidePadding = false});
    remove->setObjectName(QStringLiteral("admin_action_remove"));
    layout->addWidget(remove);
  }
};

// The parameters are taken by value, because the coroutine outlives the click and the row that
// started it.
async::Task<> confirmRemoveAdmin(state::FlowAnchor anchor, std::shared_ptr<OrgAdminActions> actions, QString orgId,
                                 OrgAdmin admin) {
  ui::ConfirmSheetOptions options{
      .title = QStringLiteral("Remove ") + confirmNameOf(admin) + QStringLiteral("?"),
      .body = QStringLiteral("They lose access to this league and every linked team it covers. Their own teams are "
                             "unaffected."),
      .confirmLabel = QStringLiteral("Remove"),
      .tier = ui::PavConfirmTier::destructive};
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  // The screen may have gone while the question was open, so the anchor is tested again before
  // anything is removed.
  if (!confirmed || !anchor) co_return;
  async::Task<bool> removing = actions->removeAdmin(orgId, admin.uid);
  // The result isn't used: a failure reaches the user through the subscription in listen, and
  // success brings no message of its own.
  co_await removing;
}

// Works like confirmRemoveAdmin, but also tells the user when the transfer succeeded.
async::Task<> confirmTransferOwnership(state::FlowAnchor anchor, std::shared_ptr<OrgAdminActions> actions,
                                       QString orgId, OrgAdmin admin) {
  ui::ConfirmSheetOptions options{
      .title = QStringLiteral("Make ") + confirmNameOf(admin) + QStringLiteral(" the owner?"),
      .body = QStringLiteral("You'll drop to Admin. The new owner is the only one who can remove admins, archive or "
                             "delete this league, and only they can hand ownership back."),
      .confirmLabel = QStringLiteral("Transfer ownership"),
      .tier = ui::PavConfirmTier::destructive,
      .eyebrow = QStringLiteral("TRANSFER OWNERSHIP")};
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !anchor) co_return;
  async::Task<bool> moving = actions->transferOwnership(orgId, admin.uid);
  const bool done = co_await moving;
  // The anchor is checked a second time because the transfer was another wait, and the snackbar
  // needs both its container and its owner widget.
  if (done && anchor) {
    core::showSnackbar(anchor.container(), anchor.owner(),
                       {QStringLiteral("Ownership transferred."), core::SnackBarType::success});
  }
}

// Runs one admin's actions from the first sheet to the end of the call. After each sheet closes,
// the anchor is tested before the flow goes on.
async::Task<> adminActionsFlow(state::FlowAnchor anchor, QString orgId, OrgAdmin admin) {
  const std::shared_ptr<OrgAdminActions> actions = anchor.container().read(orgAdminActionsProvider.notifier());
  anchor.keepListened(orgAdminActionsProvider);
  // The builder holds its own copy of the admin, so it doesn't depend on the list entry that the
  // row was made from.
  ui::SheetContentBuilder content = [admin] { return new AdminActionsSheet(admin); };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(anchor.owner(), std::move(content));
  const std::optional<QVariant> chosen = co_await std::move(showing);
  // A sheet closed without a choice gives no value, and the flow ends with nothing changed.
  if (!chosen || !anchor) co_return;
  if (chosen->toString() == QLatin1String("remove")) {
    // The confirmation is awaited here, so this flow, with its anchor and actions, lasts until the
    // chosen action is finished.
    async::Task<> removing = confirmRemoveAdmin(anchor, actions, orgId, admin);
    co_await removing;
  } else if (chosen->toString() == QLatin1String("owner")) {
    async::Task<> moving = confirmTransferOwnership(anchor, actions, orgId, admin);
    co_await moving;
  }
}

}  // namespace

// One admin in "Metro" gives "1 ADMIN · METRO"; a count of 0 or 2 takes the plural, and without a
// name the line ends after the count.
QString adminCountLine(int count, const std::optional<QString>& leagueName) {
  QString line = QString::number(count) + (count == 1 ? QStringLiteral(" ADMIN") : QStringLiteral(" ADMINS"));
  if (leagueName) line += QStringLiteral(" · ") + leagueName->toUpper();
  return line;
}

// All four conditions must hold: the viewer owns the league, the row is someone else's, that
// person isn't an owner, and no action is running. An owner thus gets no button on their own row,
// and nobody else gets one at all.
bool showsAdminActions(bool viewerIsOwner, bool rowIsViewer, OrgAdminRole rowRole, bool actionsRunning) {
  return viewerIsOwner && !rowIsViewer && rowRole != OrgAdminRole::owner && !actionsRunning;
}

LeagueAdminsScreen::LeagueAdminsScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_admins_screen"));
  auto* body = new QWidget;
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(20, 16, 20, 40);
  m_columns = new QBoxLayout(QBoxLayout::TopToBottom);
  outer->addLayout(m_columns);
  outer->addStretch(1);
  auto* listColumn = new QWidget;
  m_list = new QVBoxLayout(listColumn);
  m_list->setContentsMargins(0, 0, 0, 0);
  m_list->setSpacing(0);
  m_columns->addWidget(listColumn, 1, Qt::AlignTop);
  // Made once and kept outside m_list, so rebuilding the admin list doesn't lose a typed address
  // or a code on show.
  m_panel = new InviteAdminPanel(m_orgId);
  m_columns->addWidget(m_panel, 0, Qt::AlignTop);
  // Needs both m_columns and m_panel, so it comes after they are set.
  placePanel();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      leagueSectionFrame(embedded,
                         leagueAppBar(leagueText(QStringLiteral("ADMINS"), {.size = 13, .weight = 700, .mono = true}),
                                      {}, [this] { popLeaguePage(this); }),
                         ui::makeVerticalScrollArea(body)));
}

// Applies m_wide to the existing widgets: side by side with a fixed-width panel, or stacked with
// the panel free to stretch.
void LeagueAdminsScreen::placePanel() {
  m_columns->setDirection(m_wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  m_columns->setSpacing(m_wide ? 40 : 28);
  if (m_wide) {
    m_panel->setFixedWidth(kPanelWidth);
  } else {
    // setFixedWidth sets the minimum and the maximum together, so both have to be released;
    // otherwise the panel would stay 300 wide after the window narrows.
    m_panel->setMinimumWidth(0);
    m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

void LeagueAdminsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = width() >= core::kWideLayoutMinWidth;
  // The rows don't depend on the width, so crossing the limit only moves the panel, and other
  // resizes need no work here.
  if (wide == m_wide) return;
  m_wide = wide;
  placePanel();
}

// render calls this each time, and the guard keeps a single subscription, so one failure is
// reported once. It covers invites too, since InviteAdminPanel uses the same provider and shows no
// errors itself.
void LeagueAdminsScreen::listen() {
  if (m_watch) return;
  m_watch = container().listen(orgAdminActionsProvider, [this](const auto*, const auto& next) {
    // An error still held while a new attempt is loading isn't shown again.
    if (next.hasError() && !next.isLoading()) core::showErrorToUser(next, this, container());
  });
}

QWidget* LeagueAdminsScreen::adminRow(const OrgAdmin& admin, bool isViewer, bool viewerIsOwner, bool running,
                                      bool founder) {
  const bool ownerRow = admin.role == OrgAdminRole::owner;
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("league_admin_row"));
  // Tells rows apart, since they all share one object name.
  row->setProperty("uid", admin.uid);
  auto* stack = new QVBoxLayout(row);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 12, 0, 12);
  line->setSpacing(12);
  line->addWidget(new ui::InitialsAvatar(admin.displayName.value_or(QStringLiteral("?")), {.size = 38, .radius = 11}));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(leagueText(nameOf(admin), {.size = 14.5, .weight = 600}));
  // The founder's row names the creation of the league in place of a joining date.
  names->addWidget(leagueText(founder ? QStringLiteral("Created this league")
                                      : QStringLiteral("Added ") + core::formatMonthDayUpper(admin.joinedAt),
                              {.size = 12.5, .color = mutedColor}));
  line->addLayout(names, 1);
  // The tag is the role's enum name in capitals, so renaming an enumerator changes the text on
  // screen.
  QString tag = core::enumName(admin.role).toUpper();
  if (isViewer) tag += QStringLiteral(" · YOU");
  line->addWidget(leagueText(
      tag, {.size = 10.5, .color = ownerRow ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor), .mono = true}));
  if (showsAdminActions(viewerIsOwner, isViewer, admin.role, running)) {
    // The flow is anchored to the screen and not to this button, because render clears the list,
    // button included, as soon as the action state changes. The admin is captured by value for the
    // same reason.
    auto* more = new ui::PavIconButton(QStringLiteral("more_horiz"),
                                       [this, admin] {
                                         async::spawn(adminActionsFlow(state::FlowAnchor(this), m_orgId, admin),
                                                      QStringLiteral("admin actions"));
                                       },
                                       {.size = 34, .tooltip = QStringLiteral("Admin actions")});
    more->setObjectName(QStringLiteral("admin_actions_button"));
    line->addWidget(more);
  }
  stack->addLayout(line);
  stack->addWidget(new ui::PavHairline);
  return row;
}

void LeagueAdminsScreen::render() {
  listen();
  core::ui::clearLayout(m_list);
  const auto admins = watch(orgAdminsProvider(m_orgId));
  // Checked before the value, so a failed load shows the card even if older admins are still held.
  if (admins.hasError()) {
    m_list->addWidget(new ui::EmptyStateCard(QStringLiteral("Admins didn't load."),
                                             QStringLiteral("Check your connection and try again.")));
    return;
  }
  if (!admins.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  const auto league = watch(organizationProvider(m_orgId));
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const bool running = watch(orgAdminActionsProvider).isLoading();
  // Ownership is worked out anew from the loaded list on each render, so it follows a change of
  // roles. Without a uid it stays false and no row gets a button.
  bool viewerIsOwner = false;
  for (const OrgAdmin& admin : *admins.value()) {
    if (uid && admin.uid == *uid && admin.role == OrgAdminRole::owner) viewerIsOwner = true;
  }
  auto* count = leagueText(
      adminCountLine(int(admins.value()->size()), league.value() ? std::optional(league.value()->name) : std::nullopt),
      {.size = 11, .color = mutedColor, .mono = true});
  count->setObjectName(QStringLiteral("league_admins_count"));
  m_list->addWidget(count);
  m_list->addSpacing(8);
  // If A created the league and B owns it now, A's row says "Created this league" and B's gives a
  // date. While the league isn't loaded its creator is unknown, and the owner's row takes that
  // text for the time being.
  for (const OrgAdmin& admin : *admins.value()) {
    // Who created the league, not who owns it now: ownership may have moved.
    const bool founder = league.value() ? admin.uid == league.value()->createdBy : admin.role == OrgAdminRole::owner;
    // The uid is tested before it is read, so with nobody signed in no row is marked as the
    // viewer's.
    m_list->addWidget(adminRow(admin, uid && admin.uid == *uid, viewerIsOwner, running, founder));
  }
  m_list->addSpacing(14);
  // The note matches the buttons: only the viewer who owns the league is told that these actions
  // are theirs.
  m_list->addWidget(leagueText(
      viewerIsOwner ? QStringLiteral("Only you, as owner, can remove an admin or make someone else the owner.")
                    : QStringLiteral("Only the owner can remove an admin or hand the league over. You can leave it "
                                     "from league settings."),
      {.size = 12.5, .color = mutedColor, .maxLines = 3}));
}

}  // namespace qv::leagues
