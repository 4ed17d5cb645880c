/*
 * Shows the settings pages with fixed data, so that each screenshot comes out the same.
 * createSettingsPreview() checks the name, and SettingsPreview then signs up and seeds a user,
 * builds a container of overrides, sets up a small router opened at the page for that name, and
 * starts it once the widgets are in place. The container, router and preferences must outlive the
 * widgets that use them, which is why the destructor hands over to tearDown.
 */
#include "app/previews/settings_previews.h"

#include <QStringList>
#include <QVBoxLayout>
#include <memory>

#include "app/push/push_providers.h"
#include "app/root/update_gate.h"
#include "app/routes/settings_pages.h"
#include "app/update/update_providers.h"
#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/errors/snackbar_messenger.h"
#include "core/services/push_permission.h"
#include "core/services/startup_providers.h"
#include "core/theme/theme_scope.h"
#include "features/teams/views/previews/preview_backend.h"
#include "platform/device/preferences_store.h"
#include "platform/docdb/database.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::app {
namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;
namespace state = platform::state;

// The one list of accepted names, used both for the check and for the help text. A name added here
// without a case in locationOf() opens the settings hub.
const QStringList kNames{"settings-hub", "app-settings", "about", "notification-settings", "forced-update"};

// Maps document paths to their fields for the user just signed up. The uid is known only after
// sign-up, so it is passed in and goes into the user's path and the team's createdBy.
teams::previews::Documents documentsFor(const QString& uid) {
  // Offsets are in minutes: 60 is an hour, 1440 a day and 10080 seven days (7 × 1440), so polls
  // have three reminders and events two.
  const docdb::Map preferences{{"chatEnabled", true},      {"chatDigestMinutes", 30},
                               {"eventsEnabled", true},    {"eventReminderOffsetMinutes", docdb::Array{1440, 60}},
                               {"pollsEnabled", true},     {"pollReminderOffsetMinutes", docdb::Array{10080, 1440, 60}},
                               {"paymentsEnabled", false}, {"orgAnnouncementsEnabled", true}};
  return {
      {"users/" + uid,
       {{"displayName", "Ada Lovelace"},
        {"email", "ada@example.com"},
        {"teamIds", docdb::Array{"rovers", "comets"}},
        {"blockedUids", docdb::Array{"grace"}},
        {"notificationPreferences", preferences}}},
      {"users/grace", {{"displayName", "Grace Hopper"}, {"teamIds", docdb::Array{"rovers"}}}},
      {"teams/rovers", {{"name", "Riverside Rovers"}, {"createdBy", uid}}},
  };
}

// "settings-hub" and "forced-update" have no case of their own and take the last return; for the
// latter the hub is the page placed inside the update gate.
QString locationOf(const QString& name) {
  if (name == QLatin1String("app-settings")) return QStringLiteral("/account/settings/app");
  if (name == QLatin1String("about")) return QStringLiteral("/app/about");
  if (name == QLatin1String("notification-settings")) return QStringLiteral("/account/settings/notifications");
  return QStringLiteral("/account/settings");
}

// A coroutine that finishes without waiting, giving the provider the Task it expects. The check is
// taken by value so that the coroutine owns its copy.
platform::async::Task<AppUpdateCheck> ready(AppUpdateCheck check) { co_return check; }

state::Override updateCheck(UpdateUrgency urgency) {
  AppUpdateCheck check;
  check.urgency = urgency;
  // Newer than the 1.0.0 that the preview gives as the installed version, so the two agree with an
  // update being on offer.
  check.latestVersion = QStringLiteral("1.1.0");
  return appUpdateCheckProvider.overrideWith([check](state::Ref&) { return ready(check); });
}

class SettingsPreview : public QWidget {
 public:
  explicit SettingsPreview(const QString& name) {
    // Comes first, so that the user and documents exist before a provider or page can ask for
    // them.
    teams::previews::signUpAndSeed(&documentsFor);
    platform::device::PackageInfo package;
    package.appName = QStringLiteral("Quorvale");
    package.version = QStringLiteral("1.0.0");
    package.buildNumber = QStringLiteral("10000");
    platform::device::DeviceDescription device;
    device.osName = QStringLiteral("macos");
    device.osVersion = QStringLiteral("14.5");
    // Decides two things that belong together: the urgency the update check reports, and whether
    // the routed view is wrapped in an UpdateGate.
    const bool forced = name == QLatin1String("forced-update");
    m_preferences = platform::device::PreferencesStore::inMemory();
    m_container = std::make_unique<state::Container>(std::vector<state::Override>{
        core::firebaseFirestoreProvider.overrideWith(
            [](state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
        core::environmentProvider.overrideWithValue(core::buildEnvironment()),
        core::sharedPreferencesProvider.overrideWithValue(m_preferences.get()),
        core::deviceInfoProvider.overrideWithValue(core::DeviceInfo{package, device}),
        core::pushPermissionProvider.overrideWithValue(
            std::optional<core::PushPermission>(core::PushPermission::notDetermined)),
        updateCheck(forced ? UpdateUrgency::required : UpdateUrgency::optional),
    });

    // Only the pages reachable from these previews are routed. "blocked-users" is no preview name,
    // but its route is there for navigation from within the settings.
    router::RouterConfig config;
    config.routes = {
        {.path = "/account/settings", .name = "settings", .builder = settingsPage()},
        {.path = "/account/settings/app", .name = "app-settings", .builder = appSettingsPage()},
        {.path = "/app/about", .name = "about", .builder = aboutPage()},
        {.path = "/account/settings/notifications",
         .name = "notification-settings",
         .builder = notificationSettingsPage()},
        {.path = "/account/settings/blocked-users", .name = "blocked-users", .builder = blockedUsersPage()},
    };
    config.initialLocation = locationOf(name);
    m_router = std::make_unique<router::Router>(std::move(config));

    state::provideContainer(this, *m_container);
    auto* scope = new core::ThemeScope(core::lightTheme(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    auto* inner = new QVBoxLayout(scope);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* routed = new router::RouterView(*m_router);
    // The two branches have different pointer types, so one is cast to QWidget* to give the
    // expression a common type.
    inner->addWidget(forced ? static_cast<QWidget*>(new UpdateGate(routed)) : routed);
    new core::SnackbarMessenger(this);
    // Started last, when the view, the container and the snackbar messenger are all in place for
    // the first page.
    m_router->start();
  }
  // The preferences are not handed over: the container holds a bare pointer to them, and as the
  // first member declared they are destroyed after the other two.
  ~SettingsPreview() override { teams::previews::tearDown(*this, m_router, m_container); }

 private:
  std::unique_ptr<platform::device::PreferencesStore> m_preferences;
  std::unique_ptr<state::Container> m_container;
  std::unique_ptr<router::Router> m_router;
};

}  // namespace

// Null for an unknown name is what lets createView() go on to the next preview set.
QWidget* createSettingsPreview(const QString& name) {
  if (!kNames.contains(name)) return nullptr;
  return new SettingsPreview(name);
}

QString settingsPreviewNames() { return kNames.join(QStringLiteral(", ")); }

}  // namespace qv::app
