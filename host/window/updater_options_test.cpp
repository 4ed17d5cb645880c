#include "host/window/updater_options.h"

#include <gtest/gtest.h>

#include <QEventLoop>

#include "platform/testing/qt_printers.h"

namespace qv::host {
namespace {

namespace updater = platform::updater;

class ShownResults final : public updater::UpdaterUserDriver {
 public:
  void showChecking() override { shown << QStringLiteral("checking"); }
  void showUpToDate(const QString& version) override { shown << QStringLiteral("up to date ") + version; }
  void showUpdateFound(const updater::AppcastItem& update) override {
    shown << QStringLiteral("found ") + update.versionText;
  }
  void showCheckFailed(const QString& message) override { shown << QStringLiteral("failed: ") + message; }
  QStringList shown;
};

// Names no address, so the updater falls back on the configured feed of the options under test.
class NoFeedNamed final : public updater::UpdaterDelegate {
 public:
  std::optional<QString> feedUrlString() const override { return std::nullopt; }
};

TEST(UpdaterOptionsTest, TheLocalEnvironmentChecksAgainstItsStandInAndFindsTheRunningReleaseCurrent) {
  ShownResults driver;
  NoFeedNamed delegate;
  updater::Updater checker(&delegate, driver, updaterOptionsFor("local", "1.0.0", "quorvale.app"));
  checker.start();
  QEventLoop loop;
  QObject::connect(&checker, &updater::Updater::checkFinished, &loop, &QEventLoop::quit);
  checker.checkForUpdates();
  // Waits only while a check is running: if it ended inside checkForUpdates(), checkFinished has
  // already gone by and the loop would never quit.
  if (checker.checking()) loop.exec();
  EXPECT_EQ(driver.shown, (QStringList{"checking", "up to date 1.0.0"}));
  EXPECT_NE(checker.lastOutcome()->feed.scheme(), "https");

  const std::vector<updater::AppcastItem> items = updater::parseAppcast(localStandInAppcast("1.0.0", "quorvale.app"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].versionText, "1.0.0");
}

TEST(UpdaterOptionsTest, DevAndProdReadTheSitesAppcast) {
  for (const char* environment : {"dev", "prod"}) {
    const updater::UpdaterOptions options = updaterOptionsFor(environment, "1.0.0", "quorvale.app");
    EXPECT_EQ(options.configuredFeed, QUrl("https://quorvale.app/appcast.xml")) << environment;
    EXPECT_FALSE(options.fetchFeed) << environment;
  }
}

}  // namespace
}  // namespace qv::host
