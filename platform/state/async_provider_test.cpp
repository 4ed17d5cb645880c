/*
 * Checks how future and stream providers turn asynchronous work into loading, data and error
 * values. Time moves only through a fake clock, and stream events are added by hand, so each test
 * fixes the order in which outcomes arrive. Changing the input notifier makes the watching
 * provider recompute, and a listener records the values that follow. Clocks and stream controllers
 * are declared before the container, so they outlive the computations and subscriptions that refer
 * to them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/state/container.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"
#include "platform/state/test_support.h"

namespace qv::platform::state {
namespace {

using namespace std::chrono_literals;
using async::FakeClock;
using async::Task;

using testing_support::Source;

Task<int> answerAfter(FakeClock& clock, std::chrono::milliseconds wait, int value) {
  co_await async::delay(wait, clock);
  // Thrown after the wait, so the failure arrives through the task and not from the call that
  // starts it. The clock is held by reference and must outlive the task.
  if (value < 0) throw std::runtime_error("lookup failed");
  co_return value;
}

// loading / data / error, and whether refreshing.
QString describe(const AsyncValue<int>& value) {
  QString text =
      value.when([](int v) { return QString("data %1").arg(v); },
                 [](const AsyncError& e) { return "error " + e.message(); }, [] { return QString("loading"); });
  return value.isRefreshing() ? text + " refreshing" : text;
}

TEST(FutureProviderTest, LoadsThenKeepsEarlierDataWhileRecomputingAndDropsStaleOutcomes) {
  FakeClock clock;
  const auto input = NotifierProvider<Source>("inputProvider");
  const auto lookup = FutureProvider<int>("lookupProvider", [&](Ref& ref) {
    const int n = ref.watch(input);
    // Input 2 takes 5 s and the others 1 s, so a computation started later can finish first.
    return answerAfter(clock, n == 2 ? 5s : 1s, n * 10);
  });
  Container container;
  QStringList seen;
  auto sub =
      container.listen(lookup, [&](const AsyncValue<int>*, const AsyncValue<int>& next) { seen << describe(next); },
                       {.fireImmediately = true});
  clock.advance(1s);
  container.read(input.notifier())->set(2);  // slow computation
  container.read(input.notifier())->set(3);  // replaces it
  clock.advance(1s);
  // On the fake clock, the input becomes 2 and then 3 at 1 s, so the results fall due at 6 s and 2
  // s. The value 30 arrives at 2 s; this step moves to 7 s, past the time when the stale 20 would
  // appear.
  clock.advance(5s);  // the replaced computation ends: ignored
  container.read(input.notifier())->set(-1);
  clock.advance(1s);
  // The two quick changes share one "data 10 refreshing" entry, and 20 never shows. The failure
  // replaces the earlier 30 instead of keeping it beside the error.
  EXPECT_EQ(seen, (QStringList{"loading", "data 10", "data 10 refreshing", "data 30", "data 30 refreshing",
                               "error lookup failed"}));
  const AsyncValue<int> last = sub.read();
  const AsyncError* error = last.error();
  ASSERT_NE(error, nullptr);
  EXPECT_FALSE(error->stackTrace.isEmpty());
}

TEST(FutureProviderTest, DisposedWhileRunningDropsTheOutcome) {
  FakeClock clock;
  int built = 0;
  const auto lookup = FutureProvider<int>("lookupProvider", [&](Ref&) {
    ++built;
    return answerAfter(clock, 1s, 1);
  });
  Container container;
  {
    auto sub = container.listen(lookup, [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  }
  // Closing the subscription leaves the provider without listeners; events are processed before
  // the check that it is gone.
  QCoreApplication::processEvents();
  EXPECT_FALSE(container.exists(lookup));
  clock.advance(1s);  // must not touch the dropped state
  // Reading builds the provider afresh, hence loading and a second build. Had the first outcome
  // been kept, this would be data 1.
  EXPECT_TRUE(container.read(lookup).isLoading());
  EXPECT_EQ(built, 2);
  // The second computation began at 1 s, so it falls due here, at 2 s, while the container still
  // exists.
  clock.advance(1s);
}

TEST(FutureProviderTest, OverrideWithValueIsDataAtOnce) {
  // The original body throws, so getting 4 shows that the override took its place.
  const auto lookup = FutureProvider<int>("lookupProvider", [](Ref&) -> Task<int> { throw std::logic_error("real"); });
  Container container({lookup.overrideWithValue(4)});
  EXPECT_EQ(*container.read(lookup).value(), 4);
}

TEST(FutureProviderTest, FutureOfAnotherProviderWaitsForItsSettledData) {
  FakeClock clock;
  const auto input = NotifierProvider<Source>("inputProvider");
  const auto base = FutureProvider<int>("baseProvider", [&](Ref& ref) {
    const int n = ref.watch(input);
    return answerAfter(clock, 1s, n);
  });
  const auto plusOne = FutureProvider<int>("plusOneProvider", [&](Ref& ref) -> Task<int> {
    Task<int> pending = ref.watch(base.future());
    // co_await binds tighter than +, so 1 is added to the awaited result: input 1 gives 2. When
    // the base fails, the await throws, the addition is skipped and the same error becomes this
    // provider's value.
    co_return co_await pending + 1;
  });
  Container container;
  auto sub = container.listen(plusOne, [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  EXPECT_TRUE(sub.read().isLoading());
  clock.advance(1s);
  EXPECT_EQ(*sub.read().value(), 2);
  container.read(input.notifier())->set(-1);
  clock.advance(1s);
  ASSERT_TRUE(sub.read().hasError());
  EXPECT_EQ(sub.read().error()->message(), "lookup failed");
}

TEST(StreamProviderTest, FollowsEventsAndErrorsAndCancelsTheOldSubscription) {
  async::StreamController<int> first;
  async::StreamController<int> second;
  const auto input = NotifierProvider<Source>("inputProvider");
  // Input 1 selects the first stream and any other value the second, so changing the input swaps
  // the source.
  const auto latest = StreamProvider<int>(
      "latestProvider", [&](Ref& ref) { return ref.watch(input) == 1 ? first.stream() : second.stream(); });
  Container container;
  QStringList seen;
  auto sub =
      container.listen(latest, [&](const AsyncValue<int>*, const AsyncValue<int>& next) { seen << describe(next); },
                       {.fireImmediately = true});
  first.add(1);
  first.addError(std::make_exception_ptr(std::runtime_error("denied")));
  first.add(2);
  container.read(input.notifier())->set(2);
  // The old subscription is already gone right after the change, with no events processed in
  // between.
  EXPECT_FALSE(first.hasListener());
  second.add(3);
  // An error does not end the subscription, as 2 still arrives after "denied". After the switch,
  // the old 2 stays visible as refreshing until the new stream delivers 3.
  EXPECT_EQ(seen, (QStringList{"loading", "data 1", "error denied", "data 2", "data 2 refreshing", "data 3"}));
  sub.close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(second.hasListener());
}

TEST(StreamProviderTest, AStreamThatFailsToStartIsAnError) {
  const auto broken = StreamProvider<int>("brokenProvider", [](Ref&) {
    // The stream object is created normally; the throw happens on subscribing. The provider must
    // catch it there, so that the read returns an error value and does not throw.
    return async::Stream<int>([](async::Sink<int>) -> async::Subscription { throw std::runtime_error("no socket"); });
  });
  Container container;
  const AsyncValue<int> value = container.read(broken);
  ASSERT_TRUE(value.hasError());
  EXPECT_EQ(value.error()->message(), "no socket");
}

TEST(StreamProviderTest, FamilyMembersHaveTheirOwnStreams) {
  // A std::map creates a controller on first use of an id and never moves existing ones when
  // others are added, so earlier streams keep their source.
  std::map<QString, async::StreamController<int>> teams;
  const auto team =
      StreamProvider<int>::family<QString>("teamProvider", [&](Ref&, const QString& id) { return teams[id].stream(); });
  Container container;
  auto a = container.listen(team("a"), [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  auto b = container.listen(team("b"), [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  teams["a"].add(1);
  EXPECT_EQ(*a.read().value(), 1);
  EXPECT_TRUE(b.read().isLoading());
  // Refreshing means recomputing with an earlier value at hand; this member has had none, so it is
  // only loading.
  EXPECT_FALSE(b.read().isRefreshing());
}

}  // namespace
}  // namespace qv::platform::state
