// The typing throttle on a clock the test moves.
#include <gtest/gtest.h>

#include "features/chat/state/typing_throttle.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::chat {
namespace {

// Types a letter every 100 ms for ten seconds, then empties the field and types again, counting
// the writes and clears along the way.
TEST(TypingThrottleTest, TypingForTenSecondsWritesAboutFiveTimesAndClearingDeletesAtOnce) {
  platform::async::FakeClock clock;
  int writes = 0;
  int clears = 0;
  TypingThrottle throttle(
      clock, [&] { ++writes; }, [&] { ++clears; });
  QString text;
  for (int tenth = 0; tenth < 100; ++tenth) {
    text += QLatin1Char('a');
    throttle.textChanged(text);
    // The change at 2.4 s leaves a wait of 100 ms, so this step to 2.5 s sets off the second
    // write; the step to 10 s sets off the fifth.
    clock.advance(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(writes, 5) << "at 0, 2.5, 5, 7.5 and 10 s, not once a keystroke";
  EXPECT_EQ(clears, 0);

  // Comes right after the write at 10 s, so it only starts a timer, which the empty text must then
  // cancel.
  throttle.textChanged("a");
  throttle.textChanged("");
  EXPECT_EQ(clears, 1) << "an empty field clears at once";
  // Twice the interval, so a timer that had survived would have fired by now.
  clock.advance(std::chrono::seconds(5));
  EXPECT_EQ(writes, 5) << "the pending write went with it";
  throttle.textChanged("b");
  EXPECT_EQ(writes, 6) << "after a stop the next change writes at once";
}

}  // namespace
}  // namespace qv::chat
