/*
 * Shows the button for leaving a team and carries out the leave once it is confirmed.
 * confirmLeave() starts LeaveTeamFlow as a detached task, which asks, calls the controller and
 * then either goes to the "teams" route or reports the error with text from leaveFailureMessage().
 * The button and the flow both use memberActionsProvider, whose state holds the error after a
 * failed call. The button is made by the first render and is replaced on a theme change.
 */
#include "features/teams/views/team_settings/leave_team_button.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/teams/state/member_actions_controller.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/functions/functions_exception.h"
#include "platform/router/router.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

// Rethrowing is how the type inside the pointer is found, so error must hold an exception:
// rethrowing a null pointer is undefined behaviour. A "failed-precondition" with a message returns
// that message, and one without returns the advice. Other codes and other exception types drop
// through to the general text at the end.
QString leaveFailureMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::functions::FunctionsException& failure) {
    if (failure.code() == QLatin1String("failed-precondition")) {
      return failure.message().isEmpty()
                 ? QStringLiteral("Make someone else an admin first, or delete the team instead.")
                 : failure.message();
    }
  } catch (...) {
  }
  return QStringLiteral("Couldn't leave the team. Try again.");
}

// Holds the page, not the button: a render may rebuild the button while the
// sheet is open. The router is taken at the start.
class LeaveTeamFlow {
 public:
  // Taken by value, since the flow may outlive the button whose strings it was given.
  static async::Task<> run(platform::state::FlowAnchor anchor, QPointer<platform::router::Router> router,
                           QString teamId, QString teamName) {
    auto controller = anchor.container().read(memberActionsProvider.notifier());
    // The error is read from the controller's state once leaveTeam() has returned, so the provider
    // has to stay listened to until then.
    anchor.keepListened(memberActionsProvider);
    ui::ConfirmSheetOptions confirm{
        .title = QStringLiteral("Leave ") + teamName + QLatin1Char('?'),
        .body = QStringLiteral(
            "You'll come off the roster and lose access to the schedule, chat, and polls. A manager can invite you "
            "back."),
        .confirmLabel = QStringLiteral("Leave team"),
        .tier = ui::PavConfirmTier::destructive};
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(confirm));
    const bool confirmed = co_await std::move(asking);
    // Declining the sheet and losing the page while it was open both end the flow before anything
    // is sent.
    if (!confirmed || !anchor) co_return;
    async::Task<bool> leaving = controller->leaveTeam(teamId);
    const bool left = co_await std::move(leaving);
    if (left) {
      // Needs no anchor test: a page that closed because the member left must not stop the
      // navigation, and a destroyed router reads as null.
      if (router) router->goNamed(QStringLiteral("teams"));
      co_return;
    }
    if (!anchor) co_return;
    const platform::state::AsyncValue<platform::state::Empty> state = controller->state();
    // A false result without an error in the state ends quietly, as there is nothing to report.
    if (const platform::state::AsyncError* error = state.error()) {
      core::reportError(anchor.container(), anchor.owner(), error->exception, error->stackTrace,
                        leaveFailureMessage(error->exception));
    }
  }
};

LeaveTeamButton::LeaveTeamButton(QString teamId, QString teamName, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_teamName(std::move(teamName)) {
  setObjectName(QStringLiteral("leave_team_button"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The danger colour comes from the theme, so the button is made again when
// the theme changes.
void LeaveTeamButton::makeButton() {
  // Null on the first call; later this clears the old button out of the layout before the new one
  // goes in.
  core::ui::discardWidget(m_button);
  // The action is fixed at creation and doesn't depend on state, so a button remade for a new
  // theme works at once and event() needs no rebuild after it.
  m_button = new ui::PavTextButton(QStringLiteral("Leave this team"), [this] { confirmLeave(); },
                                   {.key = QStringLiteral("leave_team"),
                                    .color = [](const core::AppTheme& theme) { return theme.pav.attendanceOut; },
                                    .icon = QStringLiteral("logout"),
                                    .fullWidth = true});
  layout()->addWidget(m_button);
}

bool LeaveTeamButton::event(QEvent* event) {
  // Without a button yet there is nothing to recolour; the first render makes it in the current
  // theme.
  if (event->type() == core::ThemeScope::themeChangeEventType() && m_button) makeButton();
  return ConsumerWidget::event(event);
}

void LeaveTeamButton::render() {
  // The controller lives while the button does, so a leave's outcome is kept.
  watch(memberActionsProvider);
  if (!m_button) makeButton();
}

// Public, so the leave can also be started without a press; the flow asks for confirmation either
// way.
void LeaveTeamButton::confirmLeave() {
  async::spawn(LeaveTeamFlow::run(platform::state::FlowAnchor(this), pageRouter(this), m_teamId, m_teamName),
               QStringLiteral("leave team"));
}

}  // namespace qv::teams
