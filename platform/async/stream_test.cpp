/*
 * Checks cold streams, broadcast controllers and the operators built on them. Events are delivered
 * synchronously, so each expectation can follow directly on the add or close that causes it, with
 * no event loop. Subscriptions are kept in named variables because dropping one cancels its
 * listener, and some tests use a block's end for just that.
 */
#include "platform/async/stream.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

namespace qv::platform::async {
namespace {

// Records what a listener received.
template <class T>
struct Recorder {
  std::vector<T> values;
  QList<QString> errors;
  int done = 0;

  // The callbacks capture this, so the recorder must stay in place and outlive the subscription;
  // the tests declare it first.
  Subscription listenTo(const Stream<T>& stream) {
    return stream.listen([this](const T& value) { values.push_back(value); },
                         [this](std::exception_ptr error) {
                           try {
                             // Rethrowing is the way to read an exception_ptr; only the message is
                             // kept, so that errors compare as strings.
                             std::rethrow_exception(error);
                           } catch (const std::exception& e) {
                             errors << e.what();
                           }
                         },
                         [this] { ++done; });
  }
};

TEST(StreamTest, ColdStreamRunsItsSubscribeForEachListenAndStopsOnCancel) {
  int subscribed = 0;
  int stopped = 0;
  std::vector<Sink<int>> sinks;
  Stream<int> stream([&](Sink<int> sink) {
    ++subscribed;
    // A kept copy of the sink lets the test act as the producer after listen has returned, and
    // even after the listener has gone.
    sinks.push_back(sink);
    return Subscription([&] { ++stopped; });
  });
  Recorder<int> a, b;
  auto subA = a.listenTo(stream);
  {
    auto subB = b.listenTo(stream);
    sinks[1].add(5);
  }
  EXPECT_EQ(subscribed, 2);
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(sinks[1].isCancelled());
  // The listener has cancelled, so this value goes nowhere and b keeps only the 5.
  sinks[1].add(6);
  sinks[0].add(1);
  sinks[0].close();
  sinks[0].add(2);
  EXPECT_EQ(a.values, std::vector<int>{1});
  EXPECT_EQ(a.done, 1);
  EXPECT_EQ(b.values, std::vector<int>{5});
}

TEST(StreamTest, ListenerCancelledDuringDeliveryReceivesNothingMore) {
  StreamController<int> controller;
  std::vector<int> first, second;
  // Declared ahead of the first listener, whose callback captures it by reference, and filled in
  // afterwards.
  Subscription subSecond;
  auto subFirst = controller.stream().listen([&](int value) {
    first.push_back(value);
    // The list copied for this delivery still holds the second sink, so it is its cancelled flag
    // that keeps the value out.
    subSecond.cancel();  // another listener, mid-delivery
  });
  subSecond = controller.stream().listen([&](int value) { second.push_back(value); });
  Subscription self;
  std::vector<int> selfCancelling;
  self = controller.stream().listen([&](int value) {
    selfCancelling.push_back(value);
    // The assignment cancels the old handle while the callback is running; the callback and its
    // captures survive until it returns.
    self = Subscription();  // drops its own callback while it runs
  });
  controller.add(1);
  controller.add(2);
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(selfCancelling, std::vector<int>{1});
}

TEST(StreamTest, ControllerBroadcastsAndItsSubscriptionsMayOutliveIt) {
  Recorder<int> early, late;
  Subscription subEarly, subLate;
  {
    StreamController<int> controller;
    EXPECT_FALSE(controller.hasListener());
    subEarly = early.listenTo(controller.stream());
    EXPECT_TRUE(controller.hasListener());
    controller.add(1);
    controller.addError(std::make_exception_ptr(std::runtime_error("offline")));
    controller.close();
    controller.add(2);
    // Joining after close brings only the done event; the earlier 1 is not replayed.
    subLate = late.listenTo(controller.stream());
  }
  // The controller is already destroyed, so the stop action finds its weak pointer expired and
  // does nothing.
  subEarly.cancel();
  EXPECT_EQ(early.values, std::vector<int>{1});
  EXPECT_EQ(early.errors, QList<QString>{"offline"});
  EXPECT_EQ(early.done, 1);
  EXPECT_EQ(late.done, 1);
  EXPECT_TRUE(late.values.empty());
}

TEST(StreamTest, MapAndDistinctTransformAndDropRepeats) {
  StreamController<int> controller;
  Recorder<QString> recorder;
  auto sub = recorder.listenTo(controller.stream()
                                   .map([](int value) {
                                     if (value < 0) throw std::invalid_argument("negative");
                                     return value / 10;
                                   })
                                   .distinct()
                                   .map([](int value) { return QString::number(value); }));
  // After the division 10 and 11 both give 1, and the second is dropped. 25 gives 2, -1 becomes an
  // error that leaves the remembered 2 untouched, so 29 is dropped as another 2. The last 10
  // passes, because only the directly preceding value counts.
  for (int value : {10, 11, 25, -1, 29, 10}) controller.add(value);
  controller.close();
  EXPECT_EQ(recorder.values, (std::vector<QString>{"1", "2", "1"}));
  EXPECT_EQ(recorder.errors, QList<QString>{"negative"});
  EXPECT_EQ(recorder.done, 1);
}

TEST(StreamTest, CombineLatestWaitsForBothAndEndsWhenBothEnd) {
  StreamController<int> numbers;
  StreamController<QString> names;
  Recorder<QString> recorder;
  auto sub = recorder.listenTo(combineLatest(numbers.stream(), names.stream(),
                                             [](int n, const QString& name) { return name + QString::number(n); }));
  numbers.add(1);
  // Overwrites the 1 before any name exists, so the first combined value is "a2" and 1 never
  // appears.
  numbers.add(2);
  EXPECT_TRUE(recorder.values.empty());
  names.add("a");
  numbers.add(3);
  names.add("b");
  // One of the two sources has ended, so the combined stream must stay open.
  numbers.close();
  EXPECT_EQ(recorder.done, 0);
  names.close();
  EXPECT_EQ(recorder.values, (std::vector<QString>{"a2", "a3", "b3"}));
  EXPECT_EQ(recorder.done, 1);
  sub.cancel();
  EXPECT_FALSE(numbers.hasListener());
}

TEST(StreamTest, SwitchMapCancelsTheOldInnerStream) {
  StreamController<QString> teamIds;
  StreamController<int> teamA, teamB;
  Recorder<int> recorder;
  auto sub = recorder.listenTo(
      teamIds.stream().switchMap([&](const QString& id) { return id == "a" ? teamA.stream() : teamB.stream(); }));
  teamIds.add("a");
  teamA.add(1);
  teamIds.add("b");
  // The old inner stream is left as soon as the new id arrives, so the 2 added next reaches
  // nobody.
  EXPECT_FALSE(teamA.hasListener());
  teamA.add(2);
  teamB.add(3);
  teamIds.close();
  EXPECT_EQ(recorder.done, 0);  // inner still open
  // The outer stream has already ended, so the end of the current inner one completes the whole.
  teamB.close();
  EXPECT_EQ(recorder.values, (std::vector<int>{1, 3}));
  EXPECT_EQ(recorder.done, 1);

  Recorder<int> cancelled;
  StreamController<QString> ids;
  auto sub2 = cancelled.listenTo(ids.stream().switchMap([&](const QString&) { return teamA.stream(); }));
  ids.add("a");
  EXPECT_TRUE(teamA.hasListener());
  // Neither source has closed here; cancelling the result has to detach from both the outer and
  // the inner stream.
  sub2.cancel();
  EXPECT_FALSE(teamA.hasListener());
  EXPECT_FALSE(ids.hasListener());
}

TEST(StreamTest, ValueStreamGivesOneValueThenDone) {
  Recorder<int> recorder;
  // Value and done both arrive inside listen, before sub is even assigned.
  auto sub = recorder.listenTo(Stream<int>::value(4));
  EXPECT_EQ(recorder.values, std::vector<int>{4});
  EXPECT_EQ(recorder.done, 1);
}

}  // namespace
}  // namespace qv::platform::async
