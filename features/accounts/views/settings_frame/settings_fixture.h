/*
 * Gives a test a window in which settings pages run against a local backend. The constructor
 * builds the harness with its provider overrides, then the router, then the view that shows the
 * router's current page. A test usually signs in, writes documents with set(), team() or member(),
 * opens a location with go() and taps; these helpers settle the harness afterwards, so the next
 * line of the test sees the result. Members are declared in the order in which they need each
 * other.
 */
#pragma once

// The settings pages under test: the accounts' and teams' server sides, a
// password account, a router over the settings routes (the pages under test
// real, the others labelled with their route name) in the harness's window,
// its snackbars, a recording address opener and a known package and system.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>

#include "backend/accounts/accounts_server.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_providers.h"
#include "core/errors/snackbar_messenger.h"
#include "core/log/app_logger.h"
#include "core/records/timestamp_converter.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "core/services/startup_providers.h"
#include "core/ui/base/pressable.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/url_launcher_provider.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/testing/recording_analytics_sink.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/device/testing/recording_url_launcher.h"
#include "platform/docdb/database.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/input/real_input.h"

namespace qv::accounts::testing {

namespace docdb = platform::docdb;
namespace router = platform::router;

using SettingsPageFactory = std::function<std::unique_ptr<QWidget>(const router::RouteState&)>;

// Shared by the accounts signInAs() makes, so a second call for the same name can sign in to the
// account the first one created.
inline constexpr const char* kSettingsPassword = "fixture-password-1";

inline core::DeviceInfo knownDevice() {
  core::DeviceInfo info;
  platform::device::PackageInfo package;
  package.version = QStringLiteral("1.4.0");
  package.buildNumber = QStringLiteral("10400");
  info.packageInfo = package;
  platform::device::DeviceDescription device;
  device.osName = QStringLiteral("macos");
  device.osVersion = QStringLiteral("14.2");
  info.device = device;
  return info;
}

// Base class for the settings page tests. The map passed to the constructor is keyed by route
// name, such as "about", and decides which routes show a real page.
class SettingsTest : public ::testing::Test {
 protected:
  // The harness is initialised first and already needs the overrides, which point at members
  // declared above it. The window's contents follow in the body, once the router exists.
  explicit SettingsTest(std::map<QString, SettingsPageFactory> pages, core::DeviceInfo device = knownDevice())
      : harness({.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer},
                 .overrides = overrides(std::move(device))}),
        m_pages(std::move(pages)),
        m_router(config()) {
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new router::RouterView(m_router, &harness.root());
    layout->addWidget(view);
    messenger = new core::SnackbarMessenger(&harness.root(), harness.clock());
    // The size is set before show(), so the window first appears at 1200 by 900.
    resize(1200);
    harness.root().show();
  }

  // "<name>@example.com" with the fixture's password, signed in, with its
  // user document; its uid.
  QString signInAs(const QString& name, docdb::Map document = {}) {
    // A test can change users by calling this again; the earlier user is signed out first.
    if (harness.auth().currentUser()) harness.signOut();
    const QString email = name + QStringLiteral("@example.com");
    const QString password = QString::fromLatin1(kSettingsPassword);
    QString uid;
    // Sign-in is tried first and fails for a name not used before in this test; the account is
    // then created with the same address and password. Either way the result is the uid.
    try {
      uid = harness.await(harness.auth().signInWithEmailAndPassword(email, password)).user.uid;
    } catch (const std::exception&) {
      uid = harness.await(harness.auth().createUserWithEmailAndPassword(email, password)).user.uid;
    }
    docdb::Map data{{"displayName", name}, {"email", email}};
    // Entries of the caller's document win over the defaults: signInAs("ada", {{"displayName",
    // "Ada L."}}) stores "Ada L." and keeps the default email.
    for (auto& [key, value] : document) data.insert_or_assign(key, value);
    set("users/" + uid, std::move(data));
    return uid;
  }
  // Waits for the write and then settles, so pages listening to the document have had their turn
  // before the test goes on.
  void set(const QString& path, docdb::Map data) {
    harness.await(harness.trusted().doc(path).set(std::move(data)));
    harness.settle();
  }
  void remove(const QString& path) {
    harness.await(harness.trusted().doc(path).deleteDocument());
    harness.settle();
  }
  docdb::DocumentSnapshot stored(const QString& path) { return harness.await(harness.trusted().doc(path).get()); }
  void team(const QString& id, const QString& name, docdb::Map extra = {}) {
    // A fixed instant, 1,700,000,000 seconds after the epoch, written in microseconds; it keeps
    // stored times equal from run to run.
    const core::DateTime created = core::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    docdb::Map data{{"name", name}, {"createdBy", "founder"}, {"createdAt", *core::timestampToJson(created)}};
    // As in signInAs(), extra fields replace defaults with the same key.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    set("teams/" + id, std::move(data));
  }
  // Writes just the membership, for example teams/t1/members/u1 with the uid repeated as a field;
  // the team document itself comes from team().
  void member(const QString& teamId, const QString& uid, const char* role) {
    const core::DateTime joined = core::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    set("teams/" + teamId + "/members/" + uid,
        {{"uid", uid}, {"role", role}, {"joinedAt", *core::timestampToJson(joined)}});
  }

  // Only the width varies between layouts under test; the height stays at 900.
  void resize(int width) {
    harness.root().resize(width, 900);
    harness.settle();
  }
  void go(const QString& location) {
    m_router.go(location);
    harness.settle();
  }
  QString location() const { return m_router.location(); }
  QString routeName() const { return m_router.routeName(); }
  size_t depth() const { return m_router.stack().size(); }
  template <class Page>
  Page* page() const {
    // The page may be the route's widget itself or sit inside it, so the widget is tried first and
    // its descendants next. findChild() goes by meta-object, so Page needs its own Q_OBJECT. The
    // result is null when there is no current page or no match.
    QWidget* current = view->currentPage();
    if (auto* direct = dynamic_cast<Page*>(current)) return direct;
    return current ? current->findChild<Page*>() : nullptr;
  }
  // The first widget of the type under `root`, for views without a meta-object.
  template <class Widget>
  static Widget* findWidget(const QWidget* root) {
    // dynamic_cast tells apart classes that share their base's meta-object. The root itself is not
    // tested, and it must not be null.
    for (QWidget* child : root->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<Widget*>(child)) return found;
    }
    return nullptr;
  }
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }

  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }
  template <class Content>
  Content* sheetContent() const {
    // The search covers the widgets below content(), not content() itself, and gives null while no
    // sheet is open.
    core::ui::SheetHost* host = sheet();
    return host ? host->content()->findChild<Content*>() : nullptr;
  }
  // Taps and lets the posted work and the backend's answers run.
  void tap(core::ui::Pressable* button) {
    // A null button fails the test and leaves tap() before the click, but the calling test body
    // goes on.
    ASSERT_NE(button, nullptr);
    platform::testing::click(button);
    harness.settle();
  }
  // A button counts as enabled when it has an action; the widget's own enabled flag is not
  // consulted.
  static bool enabled(const core::ui::Pressable* button) { return button->hasAction(); }
  // Waits (on the real clock) until the condition holds, settling meanwhile.
  bool waitUntil(const std::function<bool()>& condition) {
    // Allows ten seconds. The short sleep gives other threads time to work, and settle() then
    // delivers their results. The condition is called repeatedly, so it should have no side
    // effects; if it holds at once, nothing is waited for.
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) {
      QThread::msleep(1);
      harness.settle();
    }
    return condition();
  }

  router::Router& routerUnderTest() { return m_router; }

  // The members from here to the launcher must stay above the harness, because the overrides
  // handed to it hold their addresses. Being declared earlier, they also outlive it.
  platform::messaging::FakeMessagingClient push;
  std::shared_ptr<platform::analytics::RecordingAnalyticsSink> analyticsSink =
      std::make_shared<platform::analytics::RecordingAnalyticsSink>();
  platform::analytics::Analytics analytics{analyticsSink};
  platform::device::RecordingUrlLauncher launcher;
  platform::testing::FeatureHarness harness;
  // Set in the constructor body. The view is a child of the harness's root widget, which owns it.
  router::RouterView* view = nullptr;
  core::SnackbarMessenger* messenger = nullptr;

 private:
  // Runs while the harness is being initialised, so it may use only members declared above the
  // harness. The casts pass the fakes as pointers to the interfaces.
  std::vector<platform::state::Override> overrides(core::DeviceInfo device) {
    return {
        core::firebaseMessagingProvider.overrideWithValue(static_cast<platform::messaging::MessagingClient*>(&push)),
        core::firebaseAnalyticsProvider.overrideWithValue(&analytics),
        core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance()),
        core::deviceInfoProvider.overrideWithValue(std::move(device)),
        urlLauncherProvider.overrideWithValue(static_cast<platform::device::UrlLauncher*>(&launcher)),
    };
  }
  router::Route route(const char* path, const char* name) {
    const QString routeName = QString::fromLatin1(name);
    // The builder runs when a page is opened, after route() has returned, so it holds its own copy
    // of the name. Without a "chat" factory, go("/teams/t1/chat") shows a label with that location
    // as its text and "chat" as its object name.
    router::PageBuilder builder = [this, routeName](const router::RouteState& state) {
      const auto real = m_pages.find(routeName);
      if (real != m_pages.end()) return router::Page{.widget = real->second(state)};
      auto label = std::make_unique<QLabel>(state.location);
      label->setObjectName(routeName);
      return router::Page{.widget = std::move(label)};
    };
    return {.path = QString::fromLatin1(path), .name = routeName, .builder = std::move(builder)};
  }
  router::RouterConfig config() {
    router::RouterConfig config;
    config.initialLocation = QStringLiteral("/welcome");
    // The names must match both the keys of the page map and the names pages push: SettingsHub
    // pushes "team-profile" with a teamId of t1, which leads to /teams/t1/settings/profile.
    config.routes = {route("/welcome", "welcome"),
                     route("/account/settings", "settings"),
                     route("/teams/:teamId/settings", "team-settings-hub"),
                     route("/account/settings/app", "app-settings"),
                     route("/app/about", "about"),
                     route("/account/settings/notifications", "notification-settings"),
                     route("/account/settings/blocked-users", "blocked-users"),
                     route("/teams/:teamId/settings/team", "team-settings"),
                     route("/teams/:teamId/settings/profile", "team-profile"),
                     route("/teams/:teamId/roster", "roster"),
                     route("/teams/:teamId/schedule", "schedule"),
                     route("/teams/:teamId/chat", "chat"),
                     route("/teams/:teamId/polls", "polls"),
                     route("/teams/:teamId/payments", "payments"),
                     route("/teams/:teamId/hq", "teamHq")};
    return config;
  }

  // Declared before the router, whose page builders look factories up here.
  std::map<QString, SettingsPageFactory> m_pages;
  router::Router m_router;
};

}  // namespace qv::accounts::testing
