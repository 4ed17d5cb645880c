/*
 * Builds the settings area's pages. Each function returns a lambda that makes a new screen on each
 * call and passes it with the route state to buildPage. The settings, app settings and about
 * screens also get the update hooks, fetched anew for each page.
 */
#include "app/routes/settings_pages.h"

#include "app/push/settings/notification_settings_view.h"
#include "app/routes/build_page.h"
#include "app/update/settings_update_hooks.h"
#include "features/accounts/views/about/about_screen.h"
#include "features/accounts/views/app_settings/app_settings_view.h"
#include "features/accounts/views/blocked_users/blocked_users_view.h"
#include "features/accounts/views/settings_hub/settings_screen.h"
#include "features/teams/views/team_profile/team_profile_editor.h"
#include "features/teams/views/team_settings/team_settings_gate.h"

namespace qv::app {

namespace {

using platform::router::RouteState;

// The settings screen gets functions instead of widgets for its inner panels, so a panel is only
// made when one of them is called. The team panels take the team id at that moment, so the options
// do not depend on the current team.
accounts::SettingsScreenOptions settingsOptions() {
  accounts::SettingsScreenOptions options;
  options.updates = settingsUpdateHooks();
  options.notifications = [] { return new NotificationSettingsView(true); };
  options.teamProfile = [](const QString& teamId) { return new teams::TeamProfileEditor(teamId, true); };
  options.teamSettings = [](const QString& teamId) { return new teams::TeamSettingsGate(teamId, true); };
  return options;
}

}  // namespace

platform::router::PageBuilder settingsPage() {
  return [](const RouteState& state) {
    const QString teamId = state.pathParameter(QStringLiteral("teamId"));
    // An empty id becomes no team at all, so the screen never gets a team with an empty id.
    std::optional<QString> team = teamId.isEmpty() ? std::nullopt : std::optional<QString>(teamId);
    return buildPage(std::make_unique<accounts::SettingsScreen>(std::move(team), settingsOptions()), state);
  };
}

platform::router::PageBuilder appSettingsPage() {
  return [](const RouteState& state) {
    // The factory returns a raw pointer; wrapping it at once gives it an owner before buildPage
    // takes it over.
    return buildPage(std::unique_ptr<QWidget>(accounts::makeAppSettingsScreen(settingsUpdateHooks())), state);
  };
}

platform::router::PageBuilder aboutPage() {
  return [](const RouteState& state) {
    return buildPage(std::make_unique<accounts::AboutScreen>(settingsUpdateHooks()), state);
  };
}

platform::router::PageBuilder notificationSettingsPage() {
  return [](const RouteState& state) {
    return buildPage(std::unique_ptr<QWidget>(createNotificationSettingsPage()), state);
  };
}

platform::router::PageBuilder blockedUsersPage() {
  return [](const RouteState& state) {
    return buildPage(std::unique_ptr<QWidget>(accounts::makeBlockedUsersScreen()), state);
  };
}

}  // namespace qv::app
