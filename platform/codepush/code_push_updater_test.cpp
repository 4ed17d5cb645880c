/*
 * Checks the shared updater's fixed answers, then the recording one, whose latency passes on a
 * FakeClock without real waiting.
 */
#include "platform/codepush/code_push_updater.h"

#include <gtest/gtest.h>

#include "platform/async/testing/fake_clock.h"
#include "platform/codepush/testing/recording_code_push_updater.h"

namespace qv::platform::codepush {
namespace {

using namespace std::chrono_literals;
using async::waitFor;

TEST(CodePushUpdaterTest, ThisBuildReportsNoPatch) {
  CodePushUpdater& updater = sharedCodePushUpdater();
  EXPECT_EQ(&updater, &sharedCodePushUpdater());
  EXPECT_FALSE(updater.isAvailable());
  EXPECT_EQ(waitFor(updater.checkStatus()), UpdateStatus::upToDate);
  try {
    waitFor(updater.downloadUpdate());
    FAIL();
  } catch (const CodePushError& error) {
    EXPECT_EQ(error.code(), "no-patch");
  }
}

TEST(CodePushUpdaterTest, TheRecordingUpdaterRunsChecksOnItsClockAndCountsCalls) {
  async::FakeClock clock;
  RecordingCodePushUpdater updater(clock);
  updater.status = UpdateStatus::outdated;
  updater.latency = 2s;
  auto check = updater.checkStatus();
  // The task has already run as far as its delay before anything waits on it, so the check counts
  // as running.
  EXPECT_EQ(updater.checksRunning, 1);
  clock.advance(2s);
  EXPECT_EQ(waitFor(std::move(check)), UpdateStatus::outdated);
  EXPECT_EQ(updater.checksRunning, 0);
  waitFor(updater.downloadUpdate());
  EXPECT_EQ(updater.downloads, 1);

  updater.failure = "offline";
  // With no latency the next check ends without another advance() of the clock.
  updater.latency = 0ms;
  EXPECT_THROW(waitFor(updater.checkStatus()), CodePushError);
  // The failed check is counted too, because checks goes up before the delay and the failure.
  EXPECT_EQ(updater.checks, 2);
}

}  // namespace
}  // namespace qv::platform::codepush
