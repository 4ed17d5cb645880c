/*
 * Opens a team's settings from an icon button: the press looks up the router of the page the
 * button sits in and pushes the settings route with the stored team id, or does nothing without a
 * router.
 */
#include "features/teams/views/common/team_settings_button.h"

#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

TeamSettingsButton::TeamSettingsButton(QString teamId, QWidget* parent)
    : core::ui::PavIconButton(
          QStringLiteral("settings"), [this] { open(); }, {.tooltip = QStringLiteral("Settings")}, parent),
      m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("team_settings_button"));
}

void TeamSettingsButton::open() {
  if (platform::router::Router* router = pageRouter(this))
    router->pushNamed(QStringLiteral("team-settings-hub"), {{QStringLiteral("teamId"), m_teamId}});
}

}  // namespace qv::teams
