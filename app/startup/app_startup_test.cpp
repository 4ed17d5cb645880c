// Start-up end to end over an in-memory backend: the boot line, the title of
// the environment, the device lookups, attestation, and where the first
// screens lead for a signed-out and a signed-in user.
#include "app/startup/app_startup.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <array>

#include "app/composition/app_composition.h"
#include "app/composition/feature_lists.h"
#include "app/routes/router_provider.h"
#include "app/startup/startup_error.h"
#include "config/build_settings.h"
#include "core/backend/backend_app.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/theme_preferences_provider.h"
#include "platform/appcheck/app_check.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

using platform::testing::settle;

// Each test fills in StartupOptions and calls start(), which runs the real start-up into the
// fixture's window and records the printed lines and the visited pages.
class AppStartupTest : public testing::Test {
 protected:
  ~AppStartupTest() override {
    // The order matters: the view leaves the window without being deleted, then the composition
    // goes, and the backend it was built over goes last. The shutdown also lets the next test
    // begin without a default backend, which startApp would otherwise reuse.
    window.takeCentralWidget();
    composition.reset();
    core::BackendApp::shutdownDefault();
  }

  void start(StartupOptions options) {
    // Replaces whatever printLine the test had set, so the boot line ends up in the list.
    options.printLine = [this](const QString& line) { printed << line; };
    composition = startApp(window, std::move(options));
    // The observer is added before the event loop runs, so that the list begins with the splash
    // and not with the page after it.
    router().addPageObserver([this](const platform::router::RouteState& page) { pages << page.location; });
    window.resize(900, 600);
    window.show();
    settle();
  }
  // Valid only after start(), because the composition is null until then.
  platform::router::Router& router() { return *composition->container().read(routerProvider); }

  QMainWindow window;
  std::unique_ptr<AppComposition> composition;
  QStringList printed;
  QStringList pages;
};

TEST_F(AppStartupTest, ADevBuildIsTitledPrintsItsBootLineAndStartsWithoutPackageInformation) {
  StartupOptions options;
  options.environment = core::AppEnvironment::dev;
  // The lookup's exception must end up as a missing value and not as a StartupError.
  options.readPackageInfo = []() -> platform::device::PackageInfo { throw std::runtime_error("no bundle"); };
  start(std::move(options));

  EXPECT_EQ(window.windowTitle(), "Quorvale (dev)");
  // The environment in the line comes from the options, while the two flavors come from the build
  // settings. The comparison with a list of one also proves that nothing else was printed.
  EXPECT_EQ(printed,
            (QStringList{"Quorvale booting: environment=dev (appFlavor=desktop, WEB_APP_FLAVOR=none, kIsWeb=false)"}));
  const core::DeviceInfo device = composition->container().read(core::deviceInfoProvider);
  EXPECT_FALSE(device.packageInfo.has_value());
  // The provider follows from the environment's name, which startApp passes to activationFor:
  // debug for dev here, platform for prod in the test further down.
  EXPECT_EQ(platform::appcheck::AppCheck::shared().provider(), platform::appcheck::AttestationProvider::debug);

  // Signed out: the splash first, then the welcome page.
  EXPECT_EQ(pages, (QStringList{"/splash?from=%2F", "/welcome"}));
  EXPECT_EQ(router().location(), "/welcome");
}

// Pop-ups and menus are windows of their own, outside the pages' theme: they
// read the application's palette, which follows the chosen theme.
TEST_F(AppStartupTest, StockPopUpsAndMenusAreDarkInDarkModeAndLightInLightMode) {
  StartupOptions options;
  options.environment = core::AppEnvironment::dev;
  start(std::move(options));
  // Averages the HSL lightness of all pixels, from 0 for black to 1 for white. The widget is never
  // shown, so it is polished by hand to take on its style and palette before it is grabbed into an
  // image.
  const auto lightness = [](QWidget& widget) {
    widget.ensurePolished();
    const QImage image = widget.grab().toImage();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightnessF();
    }
    return sum / (image.width() * image.height());
  };
  // The widgets are made anew for every measurement and have no parent, so they start from the
  // application's palette as it is at that moment and inherit nothing from a page.
  const auto painted = [&] {
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    QCalendarWidget calendar;
    calendar.resize(280, 200);
    QScrollBar bar(Qt::Vertical);
    bar.resize(14, 200);
    return std::array<double, 3>{lightness(menu), lightness(calendar), lightness(bar)};
  };
  // The event loop has to run after the change so that the new theme reaches the application's
  // palette before anything is painted.
  const auto setMode = [this](accounts::ThemeMode mode) {
    composition->container().read(accounts::themePreferencesProvider.notifier())->setThemeMode(mode);
    settle();
  };
  // Both modes are set explicitly, so the result does not depend on the theme the app starts with.
  // The limits leave a wide gap: a medium grey of 0.5 fails in either mode.
  setMode(accounts::ThemeMode::dark);
  for (const double shade : painted()) EXPECT_LT(shade, 0.35);
  setMode(accounts::ThemeMode::light);
  for (const double shade : painted()) EXPECT_GT(shade, 0.65);
}

TEST_F(AppStartupTest, AProductionBuildIsTitledPlainlyAndAttestsWithThePlatform) {
  StartupOptions options;
  options.environment = core::AppEnvironment::prod;
  start(std::move(options));
  EXPECT_EQ(window.windowTitle(), "Quorvale");
  EXPECT_EQ(platform::appcheck::AppCheck::shared().provider(), platform::appcheck::AttestationProvider::platform);
  // The Google sheet is set up with the build's client identifier.
  EXPECT_EQ(accounts::defaultAccountChooser()->googleClientId(), QString::fromUtf8(build::kGoogleClientId));
}

TEST_F(AppStartupTest, ASignedInUserWithOneTeamLandsOnItsRosterOverTheBackendAlreadyThere) {
  // Made before start-up and without a data folder, so its data stays in memory. startApp has to
  // find this backend and keep it.
  core::BackendApp& app =
      core::BackendApp::initializeDefault({.serverFeatures = serverFeatures(core::AppEnvironment::prod)});
  // Creating the account also signs the user in, so the app starts with a current user and needs
  // no login page.
  const QString uid =
      platform::async::waitFor(app.auth().createUserWithEmailAndPassword("ada@example.com", "a-long-password-1"))
          .user.uid;
  // The three documents have to agree: the user lists t1 as the only team, the team exists, and
  // its members hold an entry under the same uid.
  platform::async::waitFor(
      app.firestore()
          .trusted()
          ->doc("users/" + uid)
          .set({{"uid", uid}, {"teamIds", platform::docdb::Array{"t1"}}, {"orgIds", platform::docdb::Array{}}}));
  const platform::docdb::Value now = platform::docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now());
  platform::async::waitFor(
      app.firestore().trusted()->doc("teams/t1").set({{"name", "Rovers"}, {"createdBy", uid}, {"createdAt", now}}));
  platform::async::waitFor(app.firestore()
                               .trusted()
                               ->doc("teams/t1/members/" + uid)
                               .set({{"uid", uid}, {"role", "player"}, {"joinedAt", now}}));

  StartupOptions options;
  options.environment = core::AppEnvironment::local;
  start(std::move(options));

  // Comparing addresses shows that the backend was reused and not replaced by an equal one.
  EXPECT_EQ(&core::BackendApp::defaultApp(), &app);
  // The title follows the options given to startApp, although the backend was set up with the
  // features for prod.
  EXPECT_EQ(window.windowTitle(), "Quorvale (local)");
  EXPECT_EQ(router().location(), "/teams/t1/roster");
  EXPECT_EQ(router().routeName(), "roster");
}

TEST_F(AppStartupTest, AFailedStepEndsStartUpWithItsReasonBeforeAnyView) {
  StartupOptions options;
  // The preferences are the first step, so the failure comes before the backend is initialized.
  options.openPreferences = []() -> std::unique_ptr<platform::device::PreferencesStore> {
    throw std::runtime_error("the preferences file is locked");
  };
  try {
    // startApp is called directly because start() would go on to use the router, which does not
    // exist after a failure. The composition stays null, and the teardown copes with that.
    startApp(window, std::move(options));
    FAIL() << "start-up went on";
  } catch (const StartupError& error) {
    EXPECT_EQ(error.step(), "preferences");
    EXPECT_EQ(error.reason(), "the preferences file is locked");
  }
  EXPECT_EQ(window.centralWidget(), nullptr);
}

}  // namespace
}  // namespace qv::app
