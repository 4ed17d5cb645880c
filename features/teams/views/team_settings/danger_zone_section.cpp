/*
 * Lays out the block that deletes a team and runs the deletion behind its button. A press goes
 * from render()'s action to confirmDelete(), which starts DangerZoneFlow as a detached task: it
 * asks for the team name, calls the controller, then either goes to the "teams" route or reports
 * the error. The section and the flow share deleteTeamProvider, so the button shows "Deleting…"
 * and loses its action while the flow waits. The button is created by the first render and not by
 * the constructor, and it needs a render after each creation to get its action.
 */
#include "features/teams/views/team_settings/danger_zone_section.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/teams/state/delete_team_controller.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

// The flow holds the page, not the section (a render may rebuild it while
// the typed confirmation is open); the router is taken at the start, as the
// page goes once the team is.
class DangerZoneFlow {
 public:
  // The arguments are taken by value because the coroutine goes on after confirmDelete() has
  // returned, so references to the section's members could dangle.
  static async::Task<> run(platform::state::FlowAnchor anchor, QPointer<platform::router::Router> router,
                           QString teamId, QString teamName) {
    auto controller = anchor.container().read(deleteTeamProvider.notifier());
    // The outcome is read from the controller's state after the last wait, so the provider is kept
    // listened to for the length of the flow.
    anchor.keepListened(deleteTeamProvider);
    ui::ConfirmSheetOptions confirm{
        .title = QStringLiteral("Delete this team?"),
        .body = QStringLiteral("This permanently deletes ") + teamName +
                QStringLiteral(" for everyone on it - roster, schedule, chat, polls, and payment history. It can't be "
                               "undone."),
        .confirmLabel = QStringLiteral("Delete team"),
        .tier = ui::PavConfirmTier::typeToConfirm,
        .textToType = teamName,
        .typingLabel = QStringLiteral("Type the team name to confirm")};
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(confirm));
    const bool confirmed = co_await std::move(asking);
    // The page may have gone while the sheet was open, so the anchor is tested again before
    // anything else is started.
    if (!confirmed || !anchor) co_return;
    async::Task<bool> deleting = controller->deleteTeam(teamId);
    const bool deleted = co_await std::move(deleting);
    // Success doesn't test the anchor, since the page may have gone along with the team. It needs
    // just the router, and the QPointer reads as null if that was destroyed meanwhile.
    if (deleted) {
      if (router) router->goNamed(QStringLiteral("teams"));
      co_return;
    }
    // Reporting needs the anchor's container and owner, so a failure that comes back after the
    // page has gone ends here without a message.
    if (!anchor) co_return;
    const platform::state::AsyncValue<platform::state::Empty> state = controller->state();
    if (const platform::state::AsyncError* error = state.error()) {
      core::reportError(anchor.container(), anchor.owner(), error->exception, error->stackTrace,
                        QStringLiteral("Couldn't delete the team. Try again."));
    }
  }
};

// The slot reserves the button's place between the warning and the footer line, so a button made
// later, or made again, lands in the same position.
DangerZoneSection::DangerZoneSection(QString teamId, QString teamName, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_teamName(std::move(teamName)), m_buttonSlot(new QWidget) {
  setObjectName(QStringLiteral("danger_zone_section"));
  auto* slot = new QVBoxLayout(m_buttonSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new ui::PavSectionHeader(
      QStringLiteral("Danger zone"), {.color = [](const core::AppTheme& theme) { return theme.pav.attendanceOut; }}));
  column->addWidget(new ui::ThemedText(
      QStringLiteral("Permanently deletes the roster, schedule, chat, polls, and payment history for every season, for "
                     "everyone on the team."),
      [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }, {.maxLines = 0}));
  column->addWidget(m_buttonSlot);
  column->addWidget(new ui::ThemedText(
      QStringLiteral("ADMINS ONLY · TYPE-TO-CONFIRM"),
      [](const core::AppTheme& theme) { return core::eyebrowTextStyle(theme.pav, 10, {.color = theme.pav.faint}); }));
}

// The danger colour comes from the theme, so the button is made again when
// the theme changes.
void DangerZoneSection::makeButton() {
  // On the first call m_delete is still null; on later ones this removes the old button before its
  // replacement is added.
  core::ui::discardWidget(m_delete);
  // The action is left empty here and is set by render(), so a new button does nothing until a
  // render has run.
  m_delete = new ui::PavTextButton(QStringLiteral("Delete team"), {},
                                   {.key = QStringLiteral("danger_zone_delete"),
                                    .color = [](const core::AppTheme& theme) { return theme.pav.attendanceOut; },
                                    .icon = QStringLiteral("delete_outline"),
                                    .fullWidth = true});
  m_buttonSlot->layout()->addWidget(m_delete);
}

bool DangerZoneSection::event(QEvent* event) {
  // Before the first render there is no button to replace, and render() will make one. After a
  // replacement the rebuild has to follow at once, since the new button has neither its action
  // nor, during a delete, the "Deleting…" label.
  if (event->type() == core::ThemeScope::themeChangeEventType() && m_delete) {
    makeButton();
    rebuildNow();
  }
  return ConsumerWidget::event(event);
}

void DangerZoneSection::render() {
  if (!m_delete) makeButton();
  const bool deleting = watch(deleteTeamProvider).isLoading();
  m_delete->setLabel(deleting ? QStringLiteral("Deleting…") : QStringLiteral("Delete team"));
  // An empty function takes the action away while a delete is running, so a second press can't
  // start a second flow.
  m_delete->setAction(deleting ? std::function<void()>() : [this] { confirmDelete(); });
}

void DangerZoneSection::confirmDelete() {
  // The router is looked up here, before the flow's first wait, while the section is still part of
  // its page.
  async::spawn(DangerZoneFlow::run(platform::state::FlowAnchor(this), pageRouter(this), m_teamId, m_teamName),
               QStringLiteral("delete team"));
}

}  // namespace qv::teams
