/*
 * Checks the fake clock that other tests rely on to drive time by hand. Timers fire only inside
 * advance, which moves the time to each due moment in turn, and the handles returned by startTimer
 * must be kept for as long as the timer should stay pending.
 */
#include "platform/async/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::platform::async {
namespace {

using namespace std::chrono_literals;

TEST(FakeClockTest, FiresDueTimersInOrderAndReportsTheirDueTime) {
  const auto start = std::chrono::system_clock::time_point{} + 1000s;
  FakeClock clock(start);
  std::vector<std::pair<int, std::chrono::milliseconds>> fired;
  auto record = [&](int id) {
    return
        [&, id] { fired.emplace_back(id, std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start)); };
  };
  // Started out of due order, with two timers sharing 100 ms, so both the sorting and the
  // tie-break by start order show.
  auto late = clock.startTimer(300ms, record(3));
  auto early = clock.startTimer(100ms, record(1));
  auto tie = clock.startTimer(100ms, record(2));
  auto beyond = clock.startTimer(501ms, record(4));

  clock.advance(99ms);
  EXPECT_TRUE(fired.empty());
  // 99 + 401 = 500 ms in total, which leaves the 501 ms timer pending by one millisecond.
  clock.advance(401ms);
  EXPECT_EQ(fired, (std::vector<std::pair<int, std::chrono::milliseconds>>{{1, 100ms}, {2, 100ms}, {3, 300ms}}));
  EXPECT_EQ(clock.now(), start + 500ms);
  EXPECT_EQ(clock.pendingTimers(), 1);
}

TEST(FakeClockTest, CancelledTimersDoNotFireAndCallbacksMayStartOrCancelTimers) {
  FakeClock clock;
  std::vector<int> fired;
  TimerHandle chained;
  TimerHandle victim = clock.startTimer(200ms, [&] { fired.push_back(99); });
  auto first = clock.startTimer(100ms, [&] {
    fired.push_back(1);
    victim.cancel();
    // Started at 100 ms and so due at 150 ms, which falls within the same one-second advance.
    chained = clock.startTimer(50ms, [&] { fired.push_back(2); });
  });
  {
    // The handle dies with this block, which cancels the timer before time moves.
    auto dropped = clock.startTimer(10ms, [&] { fired.push_back(0); });
  }
  clock.advance(1s);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
  EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(FakeClockTest, HandleOutlivingTheClockIsSafe) {
  TimerHandle handle;
  {
    FakeClock clock;
    handle = clock.startTimer(1s, [] {});
  }
  handle.cancel();
  EXPECT_FALSE(handle.active());
}

}  // namespace
}  // namespace qv::platform::async
