// The host's window start-up and its updater plug-in, called through the
// updater channel as the app calls it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "host/window/main_window.h"
#include "platform/channels/channel_error.h"
#include "platform/channels/channel_registry.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/updater_channel.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/event_loop.h"

namespace qv::host {
namespace {

namespace channels = platform::channels;
namespace updater = platform::updater;

// Records what the updater would show; feeds are asked for, never fetched.
class SilentDriver final : public updater::UpdaterUserDriver {
 public:
  void showChecking() override { ++shown; }
  void showUpToDate(const QString&) override { ++shown; }
  void showUpdateFound(const updater::AppcastItem&) override { ++shown; }
  void showCheckFailed(const QString&) override { ++shown; }
  int shown = 0;
};

// Each test gets a new folder, registry and counters. Its windows share them, so a second window
// reads what the first one saved.
class HostWindowTest : public ::testing::Test {
 protected:
  // An empty loadApp counts as an App that started: awake() calls it only when it is set.
  MainWindowOptions options(std::function<bool(QMainWindow&)> loadApp = {}) {
    MainWindowOptions options;
    options.geometryFile = dir.filePath(QStringLiteral("main-window.geometry"));
    options.loadApp = std::move(loadApp);
    options.plugins = {HostPlugin{"FirstPlugin", [this](const PluginRegistrar&) { order << "first"; }},
                       HostPlugin{"SecondPlugin", [this](const PluginRegistrar&) { order << "second"; }}};
    // The plug-in calls this factory on first need, so controllersMade tells whether a channel
    // call got as far as wanting a controller.
    options.updaterController = [this](updater::UpdaterDelegate* delegate) {
      ++controllersMade;
      updater::UpdaterOptions updaterOptions;
      updaterOptions.runningVersion = QStringLiteral("1.0.0");
      updaterOptions.configuredFeed = QUrl(QStringLiteral("https://configured.example/appcast.xml"));
      // The coroutine reaches its captured this through the closure, so the stored function has to
      // stay alive while its task runs. The address is noted before the throw, so failed fetches
      // are listed too.
      updaterOptions.fetchFeed = [this](QUrl url) -> platform::async::Task<QByteArray> {
        feedsAsked << url.toString();
        if (feedFails) throw std::runtime_error("Host configured.example not found");
        // A feed without an item offers nothing newer than 1.0.0, so the check ends up to date.
        co_return QByteArray("<rss/>");
      };
      return std::make_unique<updater::StandardUpdaterController>(true, delegate, std::move(updaterOptions), &driver);
    };
    return options;
  }
  // The name and the shared registry link this new channel object to the handler awake()
  // installed, so a window has to be awake first. A handler's error comes out of the wait as an
  // exception.
  channels::Value call(const QString& method, channels::Value arguments = {}) {
    channels::MethodChannel channel(QString::fromLatin1(channels::kUpdaterChannelName), messenger);
    return platform::async::waitFor(channel.invokeMethod(method, std::move(arguments)));
  }
  // Flattens a call's end into one text to compare, such as "bad_args: setFeedURL requires a
  // String url". Exceptions of other types pass through and fail the test.
  QString failureOf(const QString& method, channels::Value arguments = {}) {
    try {
      call(method, std::move(arguments));
    } catch (const channels::PlatformError& error) {
      return error.code() + QStringLiteral(": ") + error.message();
    } catch (const channels::NotImplementedError&) {
      return QStringLiteral("not implemented");
    }
    return QStringLiteral("ok");
  }

  QTemporaryDir dir;
  channels::ChannelRegistry messenger;
  QStringList order;
  SilentDriver driver;
  int controllersMade = 0;
  QStringList feedsAsked;
  bool feedFails = false;
};

// The interactive check's answer: its result and detail.
QString resultOf(const channels::Value& answer) {
  const channels::Value::Map* map = answer.asMap();
  if (!map) return QStringLiteral("no map");
  QString text = map->contains("result") ? *map->at("result").asString() : QStringLiteral("no result");
  // An up-to-date answer has no detail and reads just "upToDate"; a failure or a found update has
  // one.
  if (map->contains("detail")) text += QStringLiteral(": ") + *map->at("detail").asString();
  return text;
}

TEST_F(HostWindowTest, TheWindowKeepsItsSavedGeometryAndRegistersThePluginsInOrderWithTheUpdaterLast) {
  {
    // No file is saved yet, so this window opens at the default size. The inner scope ends it
    // before the second window reads the file.
    MainWindow first(options(), messenger);
    ASSERT_TRUE(first.awake());
    EXPECT_EQ(first.size(), MainWindow::kDefaultSize);
    first.setGeometry(40, 50, 900, 700);
    first.show();
    // The close event, not the destructor, writes the geometry file.
    first.close();
  }
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("main-window.geometry"))));

  order.clear();
  // An App whose view resizes the window to 1600 by 1000; awake() has to bring back the saved 900
  // by 700.
  auto installLargeView = [this](QMainWindow& window) {
    order << "app";
    auto* view = new QWidget;
    view->setMinimumSize(300, 200);
    window.setCentralWidget(view);
    window.resize(1600, 1000);
    return true;
  };
  MainWindow window(options(installLargeView), messenger);
  ASSERT_TRUE(window.awake());
  EXPECT_EQ(window.size(), QSize(900, 700));
  EXPECT_EQ(order, (QStringList{"app", "first", "second"}));
  // UpdaterPlugin is listed though the options do not name it, as awake() adds it itself.
  EXPECT_EQ(window.plugins().registeredPlugins(), (QStringList{"FirstPlugin", "SecondPlugin", "UpdaterPlugin"}));
  EXPECT_TRUE(messenger.handler(QString::fromLatin1(channels::kUpdaterChannelName)));

  MainWindow failing(options([](QMainWindow&) { return false; }), messenger);
  EXPECT_FALSE(failing.awake());
}

TEST_F(HostWindowTest, TheUpdaterChannelStoresTheFeedChecksAndRefusesWhatItDoesNotKnow) {
  MainWindow window(options(), messenger);
  ASSERT_TRUE(window.awake());

  const QString badArgs = QStringLiteral("bad_args: setFeedURL requires a String url");
  // No argument, a number and a list all fail the string test, and the handler throws before it
  // makes a controller.
  EXPECT_EQ(failureOf("setFeedURL"), badArgs);
  EXPECT_EQ(failureOf("setFeedURL", 7), badArgs);
  EXPECT_EQ(failureOf("setFeedURL", channels::Value::List{"https://a"}), badArgs);
  EXPECT_EQ(controllersMade, 0);
  EXPECT_EQ(failureOf("checkforupdates"), "not implemented");
  EXPECT_EQ(failureOf("SetFeedURL", "https://a"), "not implemented");
  EXPECT_EQ(failureOf("install"), "not implemented");
  EXPECT_EQ(controllersMade, 0);

  // Before any address the updater asks and gets none: its own feed is used.
  EXPECT_TRUE(call("checkForUpdatesInBackground").isNull());
  EXPECT_EQ(controllersMade, 1);
  // The background call answers without waiting for its check, so the event loop runs here before
  // the fetches are counted.
  platform::testing::settle();
  EXPECT_EQ(feedsAsked, QStringList{"https://configured.example/appcast.xml"});

  EXPECT_TRUE(call("setFeedURL", "https://one.example/appcast.xml").isNull());
  EXPECT_TRUE(call("setFeedURL", "https://two.example/appcast.xml").isNull());
  // A refused null leaves the stored address alone, so the next check still asks two.example.
  EXPECT_EQ(failureOf("setFeedURL", channels::Value()), badArgs);
  EXPECT_EQ(resultOf(call("checkForUpdates")), "upToDate") << "answered once the check ended";
  EXPECT_EQ(feedsAsked.last(), "https://two.example/appcast.xml");
  EXPECT_EQ(controllersMade, 1);
  EXPECT_GT(driver.shown, 0);

  // The flag is read at each fetch, so the controller already made sees the change.
  feedFails = true;
  EXPECT_EQ(resultOf(call("checkForUpdates")), "failed: Host configured.example not found")
      << "the failure the window shows";
}

}  // namespace
}  // namespace qv::host
