// Edges of the container's bookkeeping: dependencies changing between
// builds, listeners coming and going while a change is being told, and the
// order in which dependants of one provider are rebuilt.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <random>

#include "platform/state/container.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"
#include "platform/state/test_support.h"

namespace qv::platform::state {
namespace {

using testing_support::nextTurn;
using testing_support::Source;

TEST(PropagationTest, DependenciesFollowWhatTheLastBuildWatched) {
  const auto pick = NotifierProvider<Source>("pickProvider");
  const auto a = NotifierProvider<Source>("aProvider");
  const auto b = NotifierProvider<Source>("bProvider");
  const auto left = Provider<int>("leftProvider", [&](Ref& ref) { return ref.watch(a) * 10; });
  const auto right = Provider<int>("rightProvider", [&](Ref& ref) { return ref.watch(b) * 100; });
  int builds = 0;
  // pick 1: left then right; 2: right, left and right again; 3: right only.
  const auto chosen = Provider<int>("chosenProvider", [&](Ref& ref) {
    ++builds;
    switch (ref.watch(pick)) {
      case 1: return ref.watch(left) + ref.watch(right);
      // right is watched twice in one build but must count as a single dependency, or letting it
      // go later could leave an edge behind.
      case 2: return ref.watch(right) + ref.watch(left) + ref.watch(right);
      default: return ref.watch(right);
    }
  });
  Container container;
  std::vector<int> seen;
  auto sub = container.listen(chosen, [&](const int*, const int& next) { seen.push_back(next); });
  // Every branch watches pick, so it lives as long as sub and this pointer stays usable to the
  // end.
  auto pickNotifier = container.read(pick.notifier());
  pickNotifier->set(2);
  container.read(a.notifier())->set(2);
  nextTurn();
  // The first build's 110 is not told. pick at 2 gives 100 + 10 + 100 = 210, then a at 2 makes
  // left 20 and the sum 220.
  EXPECT_EQ(seen, (std::vector<int>{210, 220}));
  EXPECT_TRUE(container.exists(left));

  pickNotifier->set(3);
  // The new value is told at once, but left is dropped only in the turn that follows; a goes with
  // it, since only left watched it.
  EXPECT_EQ(seen.back(), 100);
  nextTurn();
  EXPECT_FALSE(container.exists(left));
  EXPECT_FALSE(container.exists(a));
  EXPECT_TRUE(container.exists(right));
  const int buildsBefore = builds;
  container.read(a.notifier())->set(5);  // no longer watched: dropped again after the turn
  nextTurn();
  EXPECT_EQ(builds, buildsBefore);

  // a restarts at 1 as well, so the sum is 10 + 100 = 110; had the 5 survived, it would be 150.
  pickNotifier->set(1);  // left again, created anew
  EXPECT_EQ(seen.back(), 110);
  // b at 3 gives 10 + 300 = 310, and a at 4 then gives 40 + 300 = 340. With the switch of pick
  // that makes three builds.
  container.read(b.notifier())->set(3);
  EXPECT_EQ(seen.back(), 310);
  container.read(a.notifier())->set(4);
  EXPECT_EQ(seen.back(), 340);
  EXPECT_EQ(builds, buildsBefore + 3);
}

TEST(PropagationTest, DependenciesLetGoTogetherAreDisposedInOnePass) {
  const auto pick = NotifierProvider<Source>("pickProvider");
  QStringList disposed;
  auto make = [&](const QString& name) {
    // name is copied because the parameter may be gone by the time the provider builds; disposed
    // outlives the container and is held by reference.
    return Provider<int>(name, [&disposed, name](Ref& ref) {
      ref.onDispose([&disposed, name] { disposed << name; });
      return 1;
    });
  };
  const auto x = make("x");
  const auto y = make("y");
  const auto z = make("z");
  const auto user = Provider<int>("userProvider", [&](Ref& ref) {
    if (ref.watch(pick) == 1) return ref.watch(x) + ref.watch(y) + ref.watch(z);
    return ref.watch(y);
  });
  Container container;
  auto sub = container.listen(user, [](const int*, const int&) {});
  container.read(pick.notifier())->set(2);
  nextTurn();
  // y is still watched and stays. The other two go in the reverse of the order in which user names
  // them.
  EXPECT_EQ(disposed, (QStringList{"z", "x"}));
  disposed.clear();
  // x and z are created again while y is older than both, yet the order expected below is z, y, x:
  // it follows the last build's watches, not age.
  container.read(pick.notifier())->set(1);
  sub.close();
  nextTurn();
  EXPECT_EQ(disposed, (QStringList{"z", "y", "x"}));
}

TEST(PropagationTest, ManyRebuildsStillRebuildADependantOncePerChange) {
  const auto root = NotifierProvider<Source>("rootProvider");
  int builds = 0;
  const auto twice = Provider<int>("twiceProvider", [&](Ref& ref) {
    ++builds;
    // Watching twice must leave one edge: a second could rebuild this twice per change or keep
    // root alive after sub closes.
    return ref.watch(root) + ref.watch(root);
  });
  Container container;
  auto sub = container.listen(twice, [](const int*, const int&) {});
  auto notifier = container.read(root.notifier());
  for (int value = 2; value <= 50; ++value) notifier->set(value);
  // One build for listen() plus 49 for the values 2 to 50; the last gives 50 + 50 = 100.
  EXPECT_EQ(builds, 50);
  EXPECT_EQ(sub.read(), 100);
  sub.close();
  nextTurn();
  EXPECT_FALSE(container.exists(twice));
  EXPECT_FALSE(container.exists(root));
}

TEST(PropagationTest, DependantsOfOneProviderRebuildInTheOrderTheyFirstWatched) {
  const auto root = NotifierProvider<Source>("rootProvider");
  const auto other = NotifierProvider<Source>("otherProvider");
  QStringList order;
  auto make = [&](const QString& name, bool watchOther) {
    return Provider<int>(name, [&order, &root, &other, name, watchOther](Ref& ref) {
      order << name;
      return ref.watch(root) + (watchOther ? ref.watch(other) : 0);
    });
  };
  const auto first = make("first", true);
  const auto second = make("second", false);
  const auto third = make("third", true);
  Container container;
  QStringList told;
  auto a = container.listen(first, [&](const int*, const int&) { told << "first"; });
  auto b = container.listen(second, [&](const int*, const int&) { told << "second"; });
  auto c = container.listen(third, [&](const int*, const int&) { told << "third"; });
  container.read(other.notifier())->set(4);  // first and third rebuild alone
  order.clear();
  told.clear();
  // All three sums change, so all three listeners are told. The earlier rebuild of first and third
  // must not have moved them behind second among root's dependants.
  container.read(root.notifier())->set(7);
  EXPECT_EQ(order, (QStringList{"first", "second", "third"}));
  EXPECT_EQ(told, (QStringList{"first", "second", "third"}));
}

TEST(PropagationTest, ListenersComingAndGoingWhileAChangeIsTold) {
  const auto root = NotifierProvider<Source>("rootProvider");
  Container container;
  QStringList told;
  std::optional<ProviderSubscription<int>> late;
  // Declared ahead of first, whose callback closes it, and filled in afterwards.
  ProviderSubscription<int> second;
  auto first = container.listen(root, [&](const int*, const int& next) {
    told << QString("first %1").arg(next);
    second.close();  // not told this change
    // A listener added during delivery waits for the next change, so late misses 2. The check
    // keeps the second change from adding another.
    if (!late) late = container.listen(root, [&](const int*, const int& n) { told << QString("late %1").arg(n); });
  });
  second = container.listen(root, [&](const int*, const int& next) { told << QString("second %1").arg(next); });
  ProviderSubscription<int> third;
  third = container.listen(root, [&](const int*, const int& next) {
    told << QString("third %1").arg(next);
    // The callback removes its own listener while it is running, so delivery has to carry on past
    // an entry that goes away in the middle.
    third.close();  // closes itself: told this once
  });
  auto notifier = container.read(root.notifier());
  notifier->set(2);
  EXPECT_EQ(told, (QStringList{"first 2", "third 2"}));
  told.clear();
  notifier->set(3);
  EXPECT_EQ(told, (QStringList{"first 3", "late 3"}));
  // second and third are closed already, so these are the last holds on root; the notifier pointer
  // does not count as one.
  first.close();
  late->close();
  nextTurn();
  EXPECT_FALSE(container.exists(root));
}

TEST(PropagationTest, AStateSetWhileListenersAreToldReachesEveryoneInOrder) {
  const auto root = NotifierProvider<Source>("rootProvider");
  Container container;
  std::vector<std::pair<int, int>> firstSeen, secondSeen;
  auto notifier = container.read(root.notifier());
  auto first = container.listen(root, [&](const int* previous, const int& next) {
    // previous is not null here: root has a state before either listener is added, and neither
    // asks to be fired immediately.
    firstSeen.emplace_back(*previous, next);
    // The nested set runs a whole delivery before the outer one goes on; the test for 2 stops it
    // from recurring.
    if (next == 2) notifier->set(3);
  });
  auto second =
      container.listen(root, [&](const int* previous, const int& next) { secondSeen.emplace_back(*previous, next); });
  notifier->set(2);
  EXPECT_EQ(firstSeen, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
  // second hears the nested change first, as 2 to 3. The outer delivery then reaches it with its
  // own previous value, 1, but with the state as it now is, 3, so 2 does not show up as a next
  // value.
  EXPECT_EQ(secondSeen, (std::vector<std::pair<int, int>>{{2, 3}, {1, 3}}));
}

TEST(PropagationTest, FamilyMembersComeAndGoInBulk) {
  int disposed = 0;
  const auto member = Provider<int>::family<int>("memberProvider", [&](Ref& ref, const int& id) {
    ref.onDispose([&] { ++disposed; });
    return id * 2;
  });
  Container container;
  for (int round = 0; round < 3; ++round) {
    std::vector<ProviderSubscription<int>> subs;
    for (int id = 0; id < 500; ++id) subs.push_back(container.listen(member(id), [](const int*, const int&) {}));
    EXPECT_EQ(subs[321].read(), 642);
    // Closing all 500 and letting the turn pass makes the next round build them anew, hence 3 *
    // 500 = 1500 disposals.
    subs.clear();
    nextTurn();
  }
  EXPECT_EQ(disposed, 1500);
  EXPECT_FALSE(container.exists(member(0)));
}

TEST(PropagationTest, FamilyMembersComeAndGoInAnyOrder) {
  const auto member = Provider<int>::family<int>("memberProvider", [](Ref&, const int& id) { return id * 2; });
  Container container;
  constexpr int ids = 300;
  std::vector<std::optional<ProviderSubscription<int>>> subs(ids);
  // The fixed seed makes each run take the same steps, so a failure can be repeated.
  std::mt19937 random(7);
  for (int step = 1; step <= 4000; ++step) {
    const int id = static_cast<int>(random() % ids);
    if (subs[id]) {
      subs[id].reset();
    } else {
      subs[id] = container.listen(member(id), [](const int*, const int&) {});
    }
    // Subscriptions are toggled 250 times between turns, so a member may be closed and listened to
    // again, or the reverse, before disposal looks at it.
    if (step % 250 != 0) continue;
    nextTurn();
    for (int each = 0; each < ids; ++each) {
      ASSERT_EQ(container.exists(member(each)), subs[each].has_value()) << each;
      if (subs[each]) {
        ASSERT_EQ(subs[each]->read(), each * 2);
      }
    }
  }
}

}  // namespace
}  // namespace qv::platform::state
