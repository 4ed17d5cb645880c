/*
 * Checks when a provider's function runs, who shares its result and when the result is dropped. A
 * value is built on first read or listen; a change at a source then passes through the dependants
 * to the listeners before set() returns, and stops where a rebuilt value equals the old one.
 * Disposal is put off until the event loop turns, so tests call nextTurn() before asking whether
 * something still exists. Counters and lists captured by the create functions record each build
 * and cleanup.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include "platform/state/container.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"
#include "platform/state/test_support.h"

namespace qv::platform::state {
namespace {

using testing_support::nextTurn;

using testing_support::Source;

TEST(ProviderTest, DiamondRecomputesOnceWithConsistentValues) {
  // root -> left, right -> sum: one change at root rebuilds sum once, and it
  // never sees a new left with an old right.
  const auto root = NotifierProvider<Source>("rootProvider");
  int leftBuilds = 0;
  int sumBuilds = 0;
  // Filled inside the build, so a pass that mixed a new left with an old right would show up as
  // {20, 100}.
  std::vector<std::pair<int, int>> seen;
  const auto left = Provider<int>("leftProvider", [&](Ref& ref) {
    ++leftBuilds;
    return ref.watch(root) * 10;
  });
  const auto right = Provider<int>("rightProvider", [&](Ref& ref) { return ref.watch(root) * 100; });
  const auto sum = Provider<int>("sumProvider", [&](Ref& ref) {
    ++sumBuilds;
    const int l = ref.watch(left);
    const int r = ref.watch(right);
    seen.emplace_back(l, r);
    return l + r;
  });
  Container container;
  std::vector<int> sums;
  auto sub = container.listen(sum, [&](const int*, const int& next) { sums.push_back(next); });
  EXPECT_EQ(sub.read(), 110);
  // Everything is rebuilt when set() returns: left 20, right 200, sum 220. Both counters stand at
  // 2, one build for listen() and one for this change.
  container.read(root.notifier())->set(2);
  EXPECT_EQ(sumBuilds, 2);
  EXPECT_EQ(leftBuilds, 2);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 100}, {20, 200}}));
  EXPECT_EQ(sums, std::vector<int>{220});
  // An equal state changes nothing downstream.
  container.read(root.notifier())->set(2);
  EXPECT_EQ(sumBuilds, 2);
}

TEST(ProviderTest, UnchangedValueStopsPropagation) {
  const auto root = NotifierProvider<Source>("rootProvider");
  const auto parity = Provider<int>("parityProvider", [&](Ref& ref) { return ref.watch(root) % 2; });
  int builds = 0;
  const auto label = Provider<QString>("labelProvider", [&](Ref& ref) {
    ++builds;
    return ref.watch(parity) ? QString("odd") : QString("even");
  });
  Container container;
  auto sub = container.listen(label, [](const QString*, const QString&) {});
  // 3 is odd like the initial 1, so parity keeps its value and label is left alone; 4 turns parity
  // to 0 and causes the second build.
  container.read(root.notifier())->set(3);
  EXPECT_EQ(builds, 1);
  container.read(root.notifier())->set(4);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(sub.read(), "even");
}

TEST(ProviderTest, ListenFiresOnChangesOnlyUnlessAskedToFireAtOnce) {
  const auto root = NotifierProvider<Source>("rootProvider");
  Container container;
  std::vector<std::pair<std::optional<int>, int>> quiet, eager;
  auto record = [](auto& into) {
    // into is held by reference, so the vectors must outlive the subscriptions that write to them.
    return [&into](const int* previous, const int& next) {
      into.emplace_back(previous ? std::optional<int>(*previous) : std::nullopt, next);
    };
  };
  auto a = container.listen(root, record(quiet));
  auto b = container.listen(root, record(eager), {.fireImmediately = true});
  container.read(root.notifier())->set(5);
  EXPECT_EQ(quiet, (std::vector<std::pair<std::optional<int>, int>>{{1, 5}}));
  EXPECT_EQ(eager, (std::vector<std::pair<std::optional<int>, int>>{{std::nullopt, 1}, {1, 5}}));
  // b still holds root, so the 6 is a real change that quiet no longer hears.
  a.close();
  container.read(root.notifier())->set(6);
  EXPECT_EQ(quiet.size(), 1u);
}

TEST(ProviderTest, PrintedForms) {
  const auto plain = Provider<int>("plainProvider", [](Ref&) { return 0; });
  const auto preferences =
      Provider<int>::family<QString>("preferencesProvider", [](Ref&, const QString&) { return 0; });
  const auto pair =
      Provider<int>::family<QString, int>("pairProvider", [](Ref&, const QString&, const int&) { return 0; });
  const auto flag = Provider<int>::family<bool>("flagProvider", [](Ref&, const bool&) { return 0; });
  // Arguments follow the name in parentheses, joined by a comma and a space; strings are printed
  // without quotes and a bool as a word.
  const QStringList printed{plain.toString(), preferences("team_t1").toString(), pair("a", 2).toString(),
                            flag(true).toString()};
  EXPECT_EQ(printed,
            (QStringList{"plainProvider", "preferencesProvider(team_t1)", "pairProvider(a, 2)", "flagProvider(true)"}));
}

TEST(ProviderTest, FamilyMembersEqualByValueShareOneStateOthersAreSeparate) {
  struct Count : Notifier<int> {
    // The length of the id is the starting state: "ab" gives 2 and "xyz" gives 3.
    explicit Count(const QString& id) : start(id.size()) {}
    int build() override { return start; }
    void bump() { setState(state() + 1); }
    int start;
  };
  const auto counts = NotifierProvider<Count>::family<QString>("countProvider");
  Container container;
  auto keepA = container.listen(counts("ab"), [](const int*, const int&) {});
  auto keepB = container.listen(counts("xyz"), [](const int*, const int&) {});
  // Put together at run time, so it reaches the state of "ab" only if the family compares
  // arguments by their characters.
  QString sameCharacters = QString("a") + "b";
  container.read(counts(sameCharacters).notifier())->bump();
  EXPECT_EQ(container.read(counts("ab")), 3);
  EXPECT_EQ(container.read(counts("xyz")), 3);
  container.read(counts("xyz").notifier())->bump();
  EXPECT_EQ(container.read(counts("ab")), 3);
  EXPECT_EQ(container.read(counts("xyz")), 4);
  EXPECT_EQ(container.read(counts("ab").notifier()), container.read(counts(sameCharacters).notifier()));
}

TEST(ProviderTest, AutoDisposeDropsAnUnlistenedMemberAfterTheTurnKeepAliveStays) {
  int builds = 0;
  int disposed = 0;
  // Both providers share this function and its counters: transient is build 1, kept is build 2,
  // and transient created again is build 3.
  auto create = [&](Ref& ref) {
    ++builds;
    ref.onDispose([&] { ++disposed; });
    return builds;
  };
  const auto transient = Provider<int>("transientProvider", create);
  const auto kept = Provider<int>("keptProvider", create, Lifetime::keepAlive);
  Container container;
  {
    auto a = container.listen(transient, [](const int*, const int&) {});
    auto b = container.listen(kept, [](const int*, const int&) {});
  }
  // Re-listened within the same turn (a view re-rendering): nothing dropped.
  auto again = container.listen(transient, [](const int*, const int&) {});
  nextTurn();
  EXPECT_TRUE(container.exists(transient));
  again.close();
  nextTurn();
  EXPECT_FALSE(container.exists(transient));
  EXPECT_TRUE(container.exists(kept));
  EXPECT_EQ(disposed, 1);
  EXPECT_EQ(container.read(kept), 2);       // the same value as before
  EXPECT_EQ(container.read(transient), 3);  // created again
}

TEST(ProviderTest, DisposalCascadesToDependenciesNoLongerWatched) {
  int sourceDisposed = 0;
  const auto source = Provider<int>("sourceProvider", [&](Ref& ref) {
    ref.onDispose([&] { ++sourceDisposed; });
    return 1;
  });
  const auto derived = Provider<int>("derivedProvider", [&](Ref& ref) { return ref.watch(source) + 1; });
  Container container;
  {
    auto sub = container.listen(derived, [](const int*, const int&) {});
  }
  // One turn clears both levels: dropping derived releases source, which nothing else watched.
  nextTurn();
  EXPECT_FALSE(container.exists(derived));
  EXPECT_FALSE(container.exists(source));
  EXPECT_EQ(sourceDisposed, 1);
}

TEST(ProviderTest, KeepAliveLinkHoldsAMemberUntilReleased) {
  std::optional<KeepAliveLink> link;
  const auto held = Provider<int>("heldProvider", [&](Ref& ref) {
    // The link is carried out of the build because it holds the provider only while it exists;
    // read() leaves no listener behind that could do so.
    link.emplace(ref.keepAlive());
    return 1;
  });
  Container container;
  container.read(held);
  nextTurn();
  EXPECT_TRUE(container.exists(held));
  link.reset();
  nextTurn();
  EXPECT_FALSE(container.exists(held));
}

TEST(ProviderTest, InvalidateRebuildsAndRunsOnDispose) {
  int builds = 0;
  int cleanups = 0;
  const auto counter = Provider<int>("counterProvider", [&](Ref& ref) {
    ref.onDispose([&] { ++cleanups; });
    return ++builds;
  });
  Container container;
  std::vector<int> seen;
  auto sub = container.listen(counter, [&](const int*, const int& next) { seen.push_back(next); });
  // With a listener present the rebuild happens at once: the first build's onDispose callback runs
  // and the new value, 2, is told.
  container.invalidate(counter);
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_EQ(cleanups, 1);
  EXPECT_EQ(container.refresh(counter), 3);
}

TEST(ProviderTest, FailureIsKeptWithoutRetryUntilInvalidated) {
  int attempts = 0;
  const auto flaky = Provider<int>("flakyProvider", [&](Ref&) -> int {
    if (++attempts == 2) throw std::runtime_error("offline");
    return 7;
  });
  // watch() rethrows flaky's stored failure, so dependant fails with the same exception and its
  // own listeners get it through onError.
  const auto dependant = Provider<int>("dependantProvider", [&](Ref& ref) { return ref.watch(flaky) + 1; });
  Container container;
  QStringList errors;
  auto sub = container.listen(dependant, [](const int*, const int&) {}, {.onError = [&](std::exception_ptr e) {
                                try {
                                  // An exception_ptr gives no direct access to its exception;
                                  // rethrowing is the way to reach the message.
                                  std::rethrow_exception(e);
                                } catch (const std::exception& error) {
                                  errors << error.what();
                                }
                              }});
  container.invalidate(flaky);
  EXPECT_EQ(errors, QStringList{"offline"});
  EXPECT_THROW(container.read(dependant), std::runtime_error);
  EXPECT_THROW(container.read(flaky), std::runtime_error);
  // The reads above rethrow the stored exception without running the function again, or attempts
  // would have passed 2.
  EXPECT_EQ(attempts, 2);
  // The third attempt returns 7, and that recovery rebuilds dependant to 8 although only flaky was
  // invalidated.
  container.invalidate(flaky);
  EXPECT_EQ(container.read(dependant), 8);
  EXPECT_EQ(sub.read(), 8);
}

TEST(ProviderTest, CircularDependencyIsAnError) {
  // a has to reach b before b is defined, so the call goes through a slot that is filled in
  // afterwards.
  struct Cycle {
    std::function<int(Ref&)> other;
  } cycle;
  const auto a = Provider<int>("aProvider", [&](Ref& ref) { return cycle.other(ref); });
  const auto b = Provider<int>("bProvider", [&](Ref& ref) { return ref.watch(a); });
  // Must be set before the first read, since calling an empty std::function throws
  // std::bad_function_call instead of the expected error.
  cycle.other = [&](Ref& ref) { return ref.watch(b); };
  Container container;
  // a's build watches b, whose build watches a while a is still being built. The error comes out
  // through both builds with its type intact.
  EXPECT_THROW(container.read(a), CircularDependencyError);
}

TEST(ProviderTest, OverridesReplaceValuesAndCreateFunctions) {
  const auto environment =
      Provider<QString>("environmentProvider", [](Ref&) -> QString { throw std::logic_error("set at start-up"); });
  const auto title = Provider<QString>("titleProvider", [&](Ref& ref) { return "Quorvale " + ref.watch(environment); });
  const auto member = Provider<int>::family<int>("memberProvider", [](Ref&, const int& n) { return n; });
  const auto doubled = Provider<int>::family<int>("doubledProvider", [](Ref&, const int& n) { return n; });
  // Overrides work at three widths here: a plain provider, one family member, and the function of
  // a whole family. environment's own function throws, so title can be read only because the
  // override keeps it from running.
  Container container({environment.overrideWithValue(QString("dev")), member(2).overrideWithValue(20),
                       doubled.overrideWith([](Ref&, const int& n) { return n * 2; })});
  EXPECT_EQ(container.read(title), "Quorvale dev");
  EXPECT_EQ(container.read(member(1)), 1);
  EXPECT_EQ(container.read(member(2)), 20);
  EXPECT_EQ(container.read(doubled(4)), 8);
  EXPECT_EQ(member(2).toString(), "memberProvider(2)");
}

TEST(ProviderTest, RefListenLastsUntilRebuild) {
  const auto root = NotifierProvider<Source>("rootProvider");
  const auto trigger = NotifierProvider<Source>("triggerProvider");
  std::vector<int> heard;
  const auto watcher = Provider<int>("watcherProvider", [&](Ref& ref) {
    // Listening, unlike watching, makes no dependency: a change of root calls the callback but
    // does not rebuild watcher.
    ref.listen(root, [&](const int*, const int& next) { heard.push_back(next); });
    return ref.watch(trigger);
  });
  Container container;
  auto sub = container.listen(watcher, [](const int*, const int&) {});
  container.read(root.notifier())->set(2);
  container.read(trigger.notifier())->set(9);  // rebuild: one listener replaces the other
  container.read(root.notifier())->set(3);
  // Had the first build's listener stayed after the rebuild, 3 would be heard twice: {2, 3, 3}.
  EXPECT_EQ(heard, (std::vector<int>{2, 3}));
}

TEST(ProviderTest, SubscriptionsAndRefsOutlivingTheContainerAreSafe) {
  const auto leaky = Provider<int>("leakyProvider", [](Ref&) { return 1; });
  ProviderSubscription<int> sub;
  {
    Container container;
    sub = container.listen(leaky, [](const int*, const int&) {});
  }
  // Once its container is gone the subscription turns inactive: read() throws because there is no
  // state left to return, while close() can still be called.
  EXPECT_FALSE(sub.active());
  EXPECT_THROW(sub.read(), std::logic_error);
  sub.close();
}

}  // namespace
}  // namespace qv::platform::state
