/*
 * Holds the buttons for acting on another member and the flows they start. A tap reads the
 * controller, makes an anchor on the page and spawns a coroutine of MemberSectionFlows, which asks
 * for confirmation where needed, awaits the controller's bool and then reports the error or the
 * success. The flows take their arguments by value and never touch the section, because a render
 * or theme change can replace its buttons while a flow waits. Both sections fill their layout on
 * the first render and again on a theme change.
 */
#include "features/teams/views/members/member_sections.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/member_actions_controller.h"
#include "features/teams/views/members/report_confirmation.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

const QString kRoleFailed = QStringLiteral("Couldn't change their role. Try again.");
const QString kRemoveFailed = QStringLiteral("Couldn't remove them. Try again.");
const QString kBlockFailed = QStringLiteral("Couldn't block them. Try again.");
const QString kReportFailed = QStringLiteral("Couldn't send your report. Try again.");

// The danger colour is handed over as a function of the theme; without it the button keeps its
// default colour. An empty action is allowed and gives a button that does nothing.
ui::PavTextButton* actionButton(QWidget* owner, const QString& label, const QString& icon, const QString& key,
                                bool danger, std::function<void()> action) {
  ui::PavTextButtonOptions options{
      .key = key, .icon = icon, .alignment = ui::PavContentAlignment::start, .fullWidth = true};
  if (danger) options.color = [](const core::AppTheme& theme) { return theme.pav.attendanceOut; };
  return new ui::PavTextButton(label, std::move(action), options, owner);
}

// Empties the section's layout before the buttons are made anew; both constructors set that layout
// up first, so it is never null here.
void clearLayout(QWidget* owner) { core::ui::clearLayout(owner->layout()); }

}  // namespace

// What the sections await. They hold the page, not the section, which a
// render may rebuild while a sheet is open.
class MemberSectionFlows {
 public:
  // The controller's error after a false result, reported with `message`
  // while the page is still there.
  static void reportFailure(const platform::state::FlowAnchor& anchor, const std::shared_ptr<MemberActions>& actions,
                            const QString& message) {
    // The bool of an action carries no reason, so the error is taken from the controller's state.
    // When the state holds none, or the page is gone, nothing is shown.
    const platform::state::AsyncError* error = actions->state().error();
    if (!anchor || !error) return;
    core::reportError(anchor.container(), anchor.owner(), error->exception, error->stackTrace, message);
  }

  // There is no "remove manager" action as such: the role is set to player, so a coach stays on
  // the team as a player. Success is silent, and a failure goes through reportFailure.
  static async::Task<> removeManagerRole(platform::state::FlowAnchor anchor, std::shared_ptr<MemberActions> actions,
                                         QString teamId, QString uid) {
    // Parameters are taken by value so that they live in the coroutine's frame; references into
    // the section could dangle once it is rebuilt or deleted during the wait.
    async::Task<bool> changing = actions->changeRole(teamId, uid, TeamRole::player);
    const bool done = co_await std::move(changing);
    if (!done) reportFailure(anchor, actions, kRoleFailed);
  }

  static async::Task<> remove(platform::state::FlowAnchor anchor, std::shared_ptr<MemberActions> actions,
                              std::function<void()> onRemoved, QString teamId, QString uid, QString name) {
    ui::ConfirmSheetOptions options{.title = QStringLiteral("Remove from team?"),
                                    .body = name + QStringLiteral(" loses access to the schedule, chat, and dues."),
                                    .confirmLabel = QStringLiteral("Remove"),
                                    .tier = ui::PavConfirmTier::destructive};
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
    const bool confirmed = co_await std::move(asking);
    // The page may have closed while the sheet was up, so a yes counts only while the anchor still
    // holds; otherwise nothing is removed.
    if (!confirmed || !anchor) co_return;
    async::Task<bool> removing = actions->removeMember(teamId, uid);
    const bool done = co_await std::move(removing);
    // By now the removal has been tried and is not undone. The check keeps onRemoved, which
    // belongs to the page, from running after the page has gone.
    if (!anchor) co_return;
    if (done) {
      if (onRemoved) onRemoved();
    } else {
      reportFailure(anchor, actions, kRemoveFailed);
    }
  }

  static async::Task<> report(platform::state::FlowAnchor anchor, std::shared_ptr<MemberActions> actions,
                              QString teamId, QString uid, QString name) {
    // The sending is passed in as a function, so confirmReport decides when it runs. It captures
    // the controller by shared pointer, which keeps it alive until then.
    std::function<async::Task<bool>()> submit = [actions, teamId, uid] { return actions->reportMember(teamId, uid); };
    async::Task<bool> reporting =
        confirmReport(anchor, QStringLiteral("Report ") + name + QStringLiteral("?"),
                      QStringLiteral("This sends their profile and recent activity for review."), std::move(submit));
    const bool stored = co_await std::move(reporting);
    if (!stored) reportFailure(anchor, actions, kReportFailed);
  }

  static async::Task<> block(platform::state::FlowAnchor anchor, std::shared_ptr<MemberActions> actions, QString uid,
                             QString name) {
    ui::ConfirmSheetOptions options{
        .title = QStringLiteral("Block ") + name + QStringLiteral("?"),
        .body = QStringLiteral("You won't see their messages anymore. They won't be notified, and stay on the team."),
        .confirmLabel = QStringLiteral("Block"),
        .tier = ui::PavConfirmTier::destructive};
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
    const bool confirmed = co_await std::move(asking);
    // Same rule as for removal: no write after a cancel or once the page is gone, and the anchor
    // is tested again after the write before a snackbar is shown on it.
    if (!confirmed || !anchor) co_return;
    async::Task<bool> blocking = actions->blockUser(uid);
    const bool done = co_await std::move(blocking);
    if (!anchor) co_return;
    if (done) {
      const core::SnackbarMessage blocked{
          .text = QStringLiteral("You won't see messages from ") + name + QStringLiteral(" anymore."),
          .type = core::SnackBarType::success};
      core::showSnackbar(anchor.container(), anchor.owner(), blocked);
    } else {
      reportFailure(anchor, actions, kBlockFailed);
    }
  }
};

namespace {

// The page, with the member actions kept listened while the flow runs.
platform::state::FlowAnchor memberActionAnchor(QWidget* section) {
  platform::state::FlowAnchor anchor(section);
  // A flow may outlast the section whose watch kept the controller alive; this listener holds it
  // until the flow is done, so that its error can still be read.
  anchor.keepListened(memberActionsProvider);
  return anchor;
}

}  // namespace

// Sets up the layout but no buttons; they come with the first render, and until then both button
// pointers are unset.
MemberActionsSection::MemberActionsSection(QString teamId, schedule::RosterRow row, std::function<void()> onRemoved,
                                           QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_row(std::move(row)), m_onRemoved(std::move(onRemoved)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
}

void MemberActionsSection::render() {
  // Watched so the controller lives while the section does.
  watch(memberActionsProvider);
  // Changes of the controller's state also lead here, and must not replace buttons that already
  // exist.
  if (!m_remove) makeButtons();
}

// Before the first render there is nothing to recolour, hence the test of m_remove. The event is
// passed on to the base class in either case.
bool MemberActionsSection::event(QEvent* event) {
  // The danger colour comes from the theme.
  if (event->type() == core::ThemeScope::themeChangeEventType() && m_remove) makeButtons();
  return ConsumerWidget::event(event);
}

// Starts from an empty layout each time, so it can be called again for a new theme without
// doubling the buttons.
void MemberActionsSection::makeButtons() {
  clearLayout(this);
  // Reset because the old button has just been cleared away and a player gets no new one; the
  // pointer would otherwise dangle.
  m_removeManager = nullptr;
  const QString uid = m_row.member.uid;
  if (isManagerRole(m_row.member.role)) {
    m_removeManager = actionButton(
        this, QStringLiteral("Remove manager role"), QStringLiteral("remove_moderator"),
        QStringLiteral("member_remove_manager_button"), false, [this, uid] {
          // Read at the tap and not when the button is made, so the flow gets the controller that
          // is current then.
          auto actions = container().read(memberActionsProvider.notifier());
          async::spawn(MemberSectionFlows::removeManagerRole(memberActionAnchor(this), actions, m_teamId, uid),
                       QStringLiteral("remove manager role"));
        });
    layout()->addWidget(m_removeManager);
  }
  // Worked out once here and captured, as the confirm sheet names the member in its text.
  const QString name = schedule::rosterRowName(m_row);
  m_remove = actionButton(
      this, QStringLiteral("Remove from team"), QStringLiteral("person_remove"), QStringLiteral("member_remove_button"),
      true, [this, uid, name] {
        auto actions = container().read(memberActionsProvider.notifier());
        async::spawn(MemberSectionFlows::remove(memberActionAnchor(this), actions, m_onRemoved, m_teamId, uid, name),
                     QStringLiteral("remove member"));
      });
  layout()->addWidget(m_remove);
}

// The display name comes before the uid. Both are strings, so swapped arguments would compile and
// block or report the wrong id.
ReportBlockSection::ReportBlockSection(QString teamId, QString displayName, QString uid, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_displayName(std::move(displayName)),
      m_uid(std::move(uid)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
}

void ReportBlockSection::render() {
  watch(memberActionsProvider);
  const platform::state::AsyncValue<std::optional<accounts::FirestoreUser>> me =
      watch(accounts::currentUserStreamProvider);
  // Three things must hold: the stream has a value, that value has a user, and the user's list has
  // this uid. While loading or without a user document the member counts as not blocked.
  const bool blocked = me.value() && *me.value() && (*me.value())->blockedUids.contains(m_uid);
  // The buttons are remade on the first render or when the blocked state flips, say after an
  // unblock elsewhere. Other changes of the user or controller leave them alone.
  if (!m_block || blocked != m_blocked) {
    m_blocked = blocked;
    makeButtons();
  }
}

bool ReportBlockSection::event(QEvent* event) {
  if (event->type() == core::ThemeScope::themeChangeEventType() && m_block) makeButtons();
  return ConsumerWidget::event(event);
}

// Both buttons are replaced together, as the layout is cleared as a whole. m_blocked has to be set
// before the call, since it picks the second button.
void ReportBlockSection::makeButtons() {
  clearLayout(this);
  m_report = actionButton(
      this, QStringLiteral("Report"), QStringLiteral("flag"), QStringLiteral("member_report_button"), false, [this] {
        auto actions = container().read(memberActionsProvider.notifier());
        async::spawn(MemberSectionFlows::report(memberActionAnchor(this), actions, m_teamId, m_uid, m_displayName),
                     QStringLiteral("report member"));
      });
  // Once blocked, the row says so and offers nothing: unblocking is the
  // blocked users page's.
  if (m_blocked) {
    // The empty action is what makes the button inert; it keeps the key of the active one, so it
    // is found under the same key in both states.
    m_block = actionButton(this, QStringLiteral("Blocked"), QStringLiteral("block"),
                           QStringLiteral("member_block_button"), false, {});
  } else {
    m_block = actionButton(
        this, QStringLiteral("Block"), QStringLiteral("block"), QStringLiteral("member_block_button"), true, [this] {
          auto actions = container().read(memberActionsProvider.notifier());
          async::spawn(MemberSectionFlows::block(memberActionAnchor(this), actions, m_uid, m_displayName),
                       QStringLiteral("block member"));
        });
  }
  layout()->addWidget(m_report);
  layout()->addWidget(m_block);
}

}  // namespace qv::teams
