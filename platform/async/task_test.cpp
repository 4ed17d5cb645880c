/*
 * Tests the task helpers on a clock moved by hand, so waits of many seconds cost no real time. The
 * helper coroutines run up to their delay as soon as they are called; advance then resumes them
 * before it returns, so isReady can be checked on the next line. waitFor takes the value out or
 * rethrows the failure. One test uses the system clock instead, to make waitFor run its own event
 * loop.
 */
#include "platform/async/task.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/async/testing/fake_clock.h"

namespace qv::platform::async {
namespace {

using namespace std::chrono_literals;

Task<int> valueAfter(std::chrono::milliseconds wait, int value, Clock& clock) {
  co_await delay(wait, clock);
  co_return value;
}

Task<int> failAfter(std::chrono::milliseconds wait, Clock& clock) {
  co_await delay(wait, clock);
  throw std::runtime_error("boom");
}

TEST(TaskTest, DelayWaitsForTheClock) {
  FakeClock clock;
  auto task = valueAfter(4s, 7, clock);
  clock.advance(3999ms);
  EXPECT_FALSE(task.isReady());
  // 3999 ms + 1 ms is exactly 4 s: a timer due at the very time the clock reaches must fire.
  clock.advance(1ms);
  ASSERT_TRUE(task.isReady());
  EXPECT_EQ(waitFor(std::move(task)), 7);
}

// Four races against a 20 s limit: 19 s beats it, 21 s and 25 s lose, and a failure at 1 s comes
// through as itself, not as a time-out.
TEST(TaskTest, WithTimeoutPassesTheResultOrFailsWithTimeoutError) {
  FakeClock clock;
  auto fast = withTimeout(valueAfter(19s, 1, clock), 20s, clock);
  auto slow = withTimeout(valueAfter(21s, 2, clock), 20s, clock);
  auto failing = withTimeout(failAfter(1s, clock), 20s, clock);
  auto nothing = withTimeout(delay(25s, clock), 20s, clock);
  clock.advance(20s);
  ASSERT_TRUE(fast.isReady());
  ASSERT_TRUE(slow.isReady());
  EXPECT_EQ(waitFor(std::move(fast)), 1);
  try {
    waitFor(std::move(slow));
    FAIL() << "expected a time-out";
  } catch (const TimeoutError& error) {
    EXPECT_EQ(error.limit(), 20s);
  }
  EXPECT_THROW(waitFor(std::move(failing)), std::runtime_error);
  EXPECT_THROW(waitFor(std::move(nothing)), TimeoutError);
  // Only the 21 s and 25 s delays are left, so no limit timer lingers either. Five more seconds
  // reach 25 s and fire both; their late outcomes meet settled races and are dropped.
  EXPECT_EQ(clock.pendingTimers(), 2);  // the slow tasks still run
  clock.advance(5s);
  EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(TaskTest, WhenAllKeepsOrderAndRethrowsTheFirstFailureAfterAllFinish) {
  FakeClock clock;
  std::vector<Task<int>> tasks;
  tasks.push_back(valueAfter(3s, 1, clock));
  tasks.push_back(valueAfter(1s, 2, clock));
  // The second task finishes first, at 1 s, so {1, 2} shows list order rather than finishing
  // order.
  auto all = whenAll(std::move(tasks));
  clock.advance(3s);
  EXPECT_EQ(waitFor(std::move(all)), (std::vector<int>{1, 2}));

  std::vector<Task<int>> mixed;
  mixed.push_back(failAfter(1s, clock));
  mixed.push_back(valueAfter(2s, 2, clock));
  auto failed = whenAll(std::move(mixed));
  clock.advance(1s);
  // The first task failed at 1 s, but the other runs until 2 s and must be waited for.
  EXPECT_FALSE(failed.isReady());
  clock.advance(1s);
  EXPECT_THROW(waitFor(std::move(failed)), std::runtime_error);
}

TEST(TaskTest, WaitForRunsTheEventLoopAndRethrows) {
  EXPECT_EQ(waitFor(valueAfter(5ms, 3, Clock::system())), 3);
  EXPECT_THROW(waitFor(failAfter(5ms, Clock::system())), std::runtime_error);
}

// A global, because Qt takes the message handler as a plain function pointer, which cannot
// capture.
QStringList g_warnings;
void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) g_warnings << message;
}

Task<> failingJob(Clock& clock) {
  co_await delay(1s, clock);
  throw std::runtime_error("upload refused");
}

TEST(TaskTest, SpawnLogsAFailureWithItsDescription) {
  g_warnings.clear();
  auto previous = qInstallMessageHandler(captureWarnings);
  FakeClock clock;
  spawn(failingJob(clock), "sync roster");
  EXPECT_TRUE(g_warnings.isEmpty());
  clock.advance(1s);
  // Restored before the assertions: a failed ASSERT leaves the test at once and would keep the
  // capture installed.
  qInstallMessageHandler(previous);
  ASSERT_EQ(g_warnings.size(), 1);
  EXPECT_TRUE(g_warnings[0].contains("sync roster")) << g_warnings[0].toStdString();
  EXPECT_TRUE(g_warnings[0].contains("upload refused")) << g_warnings[0].toStdString();
}

}  // namespace
}  // namespace qv::platform::async
