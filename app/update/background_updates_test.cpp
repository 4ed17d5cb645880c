// The desktop update checks over the updater channel, and the code-push
// checks on a fake clock.
#include "app/update/background_updates.h"

#include <gtest/gtest.h>

#include "app/update/update_providers.h"
#include "core/services/startup_providers.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/channels/channel_error.h"
#include "platform/channels/channel_registry.h"
#include "platform/channels/updater_channel.h"
#include "platform/codepush/testing/recording_code_push_updater.h"
#include "platform/device/testing/recording_app_lifecycle.h"
#include "platform/state/container.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

namespace channels = platform::channels;

// The debug console's lines while the test runs.
QStringList* g_printed = nullptr;
// Qt takes a plain function as message handler, which cannot carry the fixture, so the lines reach
// the running test through the global pointer.
void recordLine(QtMsgType, const QMessageLogContext&, const QString& line) {
  if (g_printed) *g_printed << line;
}

// Provides a host channel registry, a log of the calls made on it and the lines printed meanwhile.
// No updater handler is registered until a test calls serveUpdaterChannel, so a test can also
// check against a host without one.
class BackgroundUpdatesTest : public ::testing::Test {
 protected:
  BackgroundUpdatesTest() {
    g_printed = &printed;
    m_previousHandler = qInstallMessageHandler(recordLine);
  }
  ~BackgroundUpdatesTest() override {
    // The earlier handler comes back before the pointer is cleared; the constructor does the
    // reverse, so the list is in place whenever recordLine is installed.
    qInstallMessageHandler(m_previousHandler);
    g_printed = nullptr;
  }
  void serveUpdaterChannel() {
    host.setHandler(QString::fromLatin1(channels::kUpdaterChannelName),
                    [this](channels::MethodCall call) -> platform::async::Task<channels::Value> {
                      // Logged before the refusal below, so a refused call still appears in calls.
                      calls << call.method + QLatin1Char(' ') + call.arguments.toDebugString();
                      if (call.method == failingMethod) throw channels::PlatformError("bad_args", "no");
                      // The answer is a null value, which carries no result; the interactive check
                      // reads that as failed.
                      co_return channels::Value();
                    });
  }

  channels::ChannelRegistry host;
  QStringList calls;
  QString failingMethod;
  QStringList printed;

 private:
  QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(BackgroundUpdatesTest, OnlyProdSetsTheFeedAndChecksInTheBackgroundTheInteractiveCheckRunsEverywhere) {
  serveUpdaterChannel();
  for (auto environment : {core::AppEnvironment::local, core::AppEnvironment::dev}) {
    platform::async::waitFor(runDesktopUpdateCheck(environment, &host));
  }
  // Local and dev return before they touch the channel, although a handler is ready to answer.
  EXPECT_TRUE(calls.isEmpty());
  const DesktopCheckResult unsaid = platform::async::waitFor(checkForUpdatesNow(&host));
  EXPECT_EQ(calls, QStringList{"checkForUpdates null"});
  EXPECT_EQ(unsaid.kind, DesktopCheckResult::Kind::failed) << "an answer that says nothing found nothing";

  calls.clear();
  platform::state::Container container({core::environmentProvider.overrideWithValue(core::AppEnvironment::prod),
                                        hostChannelsProvider.overrideWithValue(&host)});
  // Listening is what starts the provider's check; the handle is kept so that the watch lasts
  // while the calls are made.
  auto watching = container.listen(updaterCheckProvider, [](const auto&, const auto&) {});
  platform::testing::settle();
  EXPECT_EQ(calls,
            (QStringList{"setFeedURL \"https://quorvale.app/appcast.xml\"", "checkForUpdatesInBackground null"}));
  // Covers the interactive check above as well: an answer without a result is a failed check, but
  // no exception was thrown, so nothing was printed.
  EXPECT_TRUE(printed.isEmpty());
}

TEST_F(BackgroundUpdatesTest, AFailedCallIsPrintedAndEndsTheCheck) {
  // With no handler registered the call itself fails; the exception is caught inside, so waitFor
  // returns normally and one line is printed.
  platform::async::waitFor(runDesktopUpdateCheck(core::AppEnvironment::prod, &host));
  ASSERT_EQ(printed.size(), 1);
  EXPECT_TRUE(printed[0].startsWith("Software updater update check failed: ")) << printed[0].toStdString();

  serveUpdaterChannel();
  failingMethod = QStringLiteral("setFeedURL");
  platform::async::waitFor(runDesktopUpdateCheck(core::AppEnvironment::prod, &host));
  // The single call is the refused setFeedURL; the exception left the try block before the
  // background check was asked for.
  EXPECT_EQ(calls.size(), 1) << "no background check after a refused feed";
  EXPECT_EQ(printed.size(), 2);
}

// Follows the number of checks through a start and four returns. The first check comes from
// listening, the second from a return while idle; two more returns arrive during the second and
// must wait.
TEST_F(BackgroundUpdatesTest, PatchChecksRunAtStartAndOnEachReturnOneAtATime) {
  platform::async::FakeClock clock;
  platform::codepush::RecordingCodePushUpdater updater(clock);
  // A check has to take time, or no return could arrive while one is running.
  updater.latency = std::chrono::seconds(1);
  updater.status = platform::codepush::UpdateStatus::outdated;
  platform::device::RecordingAppLifecycle lifecycle;
  platform::state::Container container(
      {codePushUpdaterProvider.overrideWithValue(static_cast<platform::codepush::CodePushUpdater*>(&updater)),
       appLifecycleProvider.overrideWithValue(static_cast<platform::device::AppLifecycle*>(&lifecycle))});
  auto watching = container.listen(patchCheckProvider, [](const auto&, const auto&) {});
  platform::testing::settle();
  EXPECT_EQ(updater.checks, 1);
  clock.advance(std::chrono::seconds(1));
  platform::testing::settle();
  EXPECT_EQ(updater.downloads, 1);

  lifecycle.emitState(platform::device::LifecycleState::resumed);
  platform::testing::settle();
  EXPECT_EQ(updater.checks, 2);
  // Inactive is not a return to the front and adds nothing; the two resumed states that follow
  // raise the waiting count to 2.
  lifecycle.emitState(platform::device::LifecycleState::inactive);
  lifecycle.emitState(platform::device::LifecycleState::resumed);
  lifecycle.emitState(platform::device::LifecycleState::resumed);
  platform::testing::settle();
  EXPECT_EQ(updater.checks, 2) << "the running check finishes first";
  // Each second ends the running check. The first step starts check 3 and the second check 4,
  // which empties the queue; the last step ends check 4 and stays at 4, showing that no return was
  // counted twice.
  for (int expected : {3, 4, 4}) {
    clock.advance(std::chrono::seconds(1));
    platform::testing::settle();
    EXPECT_EQ(updater.checks, expected);
    EXPECT_LE(updater.checksRunning, 1);
  }

  updater.status = platform::codepush::UpdateStatus::upToDate;
  // Remembered here because the earlier checks all found an outdated patch and downloaded it; the
  // next one, the fifth, must leave the number as it is.
  const int downloads = updater.downloads;
  lifecycle.emitState(platform::device::LifecycleState::resumed);
  clock.advance(std::chrono::seconds(1));
  platform::testing::settle();
  EXPECT_EQ(updater.downloads, downloads) << "nothing to download unless outdated";

  updater.available = false;
  watching.close();
  lifecycle.emitState(platform::device::LifecycleState::resumed);
  platform::testing::settle();
  EXPECT_EQ(updater.checks, 5) << "no checks once nothing watches";
}

}  // namespace
}  // namespace qv::app
