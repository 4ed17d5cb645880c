// The app as a person drives it: the composed app in its window over the
// seeded local data, walked page by page for someone signed out, a manager,
// a player and someone with no team, in light and in dark mode. Every
// reachable page is looked at, every enabled control on it clicked and every
// sheet opened; anything a person would call broken is a finding.
#include <gmock/gmock.h>

#include <QDesktopServices>
#include <QMainWindow>
#include <QUrl>
#include <memory>

#include "app/composition/app_composition.h"
#include "app/composition/feature_lists.h"
#include "app/startup/app_startup.h"
#include "app/walkthrough/app_walker.h"
#include "backend/seed/local_seed.h"
#include "backend/seed/seed_settings.h"
#include "core/backend/backend_app.h"
#include "platform/auth/password_hasher.h"
#include "platform/channels/channel_registry.h"
#include "platform/channels/updater_channel.h"

namespace qv::app::walkthrough {
namespace {

constexpr int kPageLimit = 40;

// Addresses the app opens land here instead of in a browser.
class OpenedAddresses : public QObject {
  Q_OBJECT

 public:
  OpenedAddresses() {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~OpenedAddresses() override {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

class WalkthroughTest : public ::testing::Test {
 protected:
  WalkthroughTest() {
    core::BackendApp& backend =
        core::BackendApp::initializeDefault({.hashStrength = platform::auth::PasswordHasher::Strength::minimal,
                                             .serverFeatures = serverFeatures(core::AppEnvironment::local)});
    platform::async::waitFor(
        backend::seed::seedLocalBackend(backend, backend::seed::seedSettingsForBuild(), core::AppEnvironment::local));
    // The host's updater, with nothing to offer.
    platform::channels::hostChannelRegistry().setHandler(
        QString::fromLatin1(platform::channels::kUpdaterChannelName),
        [](platform::channels::MethodCall) -> platform::async::Task<platform::channels::Value> { co_return {}; });
    StartupOptions options;
    options.environment = core::AppEnvironment::local;
    options.printLine = [](const QString&) {};
    composition = startApp(window, std::move(options));
    window.resize(1100, 800);
    window.show();
    walker = std::make_unique<AppWalker>(window, *composition);
  }
  ~WalkthroughTest() override {
    walker.reset();
    window.takeCentralWidget();
    composition.reset();
    core::BackendApp::shutdownDefault();
    platform::channels::hostChannelRegistry().removeHandler(
        QString::fromLatin1(platform::channels::kUpdaterChannelName));
  }

  OpenedAddresses addresses;
  QMainWindow window;
  std::unique_ptr<AppComposition> composition;
  std::unique_ptr<AppWalker> walker;
};

std::string listed(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) text += "\n  " + (finding.where + ": " + finding.what).toStdString();
  return text;
}

// Each person's pages are walked in light mode, every control clicked, then
// looked at again in dark mode with every sheet and dialog opened again.
TEST_F(WalkthroughTest, EveryReachablePageWorksForEachKindOfPersonInBothModes) {
  const auto walkBothModes = [this](const QString& account) {
    walker->setDarkMode(false);
    walker->walk(account, kPageLimit);
    EXPECT_GT(walker->visited().size(), 2) << account.toStdString();
    walker->setDarkMode(true);
    walker->revisit(account);
  };
  walkBothModes(QStringLiteral("signed out"));
  for (const char* account : {"admin", "player", "fresh"}) {
    walker->setDarkMode(false);
    walker->signInAs(QString::fromLatin1(account));
    walkBothModes(QString::fromLatin1(account));
    walker->signOut();
  }
  EXPECT_TRUE(walker->findings().empty()) << listed(walker->findings());
}

}  // namespace
}  // namespace qv::app::walkthrough

#include "walkthrough_test.moc"
