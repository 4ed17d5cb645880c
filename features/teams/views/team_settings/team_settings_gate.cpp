/*
 * Decides by the viewer's roles whether a team's settings are shown, and feeds them the team's
 * snapshots. The roles last shown are kept, and only a change in them replaces what is on screen.
 * With the roles unchanged, a render just passes the team's current value on to the view already
 * there.
 */
#include "features/teams/views/team_settings/team_settings_gate.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/team_settings/team_settings_body.h"

namespace qv::teams {

namespace ui = core::ui;

TeamSettingsGate::TeamSettingsGate(QString teamId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_embedded(embedded) {
  setObjectName(QStringLiteral("team_settings_gate"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

void TeamSettingsGate::render() {
  const bool staff = watch(amTeamStaffProvider(m_teamId));
  m_admin = watch(amAdminProvider(m_teamId));
  m_manager = watch(amManagerProvider(m_teamId));
  const std::tuple<bool, bool, bool> roles{staff, m_admin, m_manager};
  // Empty before the first render, so that one builds something whatever the roles are.
  if (m_shownRoles != roles) {
    m_shownRoles = roles;
    core::ui::discardWidget(m_team);
    core::ui::discardWidget(m_managersOnly);
    // The accessors hand these pointers out, so they must not go on pointing at discarded widgets.
    m_team = nullptr;
    m_managersOnly = nullptr;
    if (!staff) {
      m_managersOnly = new ui::EmptyStateCard(QStringLiteral("Managers only"),
                                              QStringLiteral("You'll need a manager, coach, or captain role to see "
                                                             "this page."));
      layout()->addWidget(m_managersOnly);
      // Leaves before the team is watched, as there is no view to give it to.
      return;
    }
    // The builder reads the role members when the team arrives, not now. They still fit then, as a
    // change of role replaces this view.
    m_team = new ui::AsyncValueView<Team>(platform::state::AsyncValue<Team>::loading(), [this](const Team& team) {
      return new TeamSettingsBody(m_teamId, team, m_admin, m_manager, m_embedded);
    });
    // A team snapshot reaches the body in place: its sections stay unless
    // what they show changed.
    m_team->setUpdater([](QWidget* body, const Team& team) { static_cast<TeamSettingsBody*>(body)->setTeam(team); });
    layout()->addWidget(m_team);
  }
  if (m_team) m_team->setValue(watch(teamProvider(m_teamId)));
}

platform::router::PageBuilder teamSettingsPage() {
  return [](const platform::router::RouteState& state) {
    auto* gate = new TeamSettingsGate(state.pathParameter(QStringLiteral("teamId")), false);
    return platform::router::Page{.widget =
                                      std::make_unique<accounts::TitledPage>(QStringLiteral("Team settings"), gate)};
  };
}

}  // namespace qv::teams
