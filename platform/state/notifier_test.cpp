/*
 * Drives notifier controllers through a container and checks the states their listeners see. Time
 * comes from a fake clock reached through g_clock, so an action or an asynchronous build stays
 * pending until a test advances it by the second its delay asks for. A test holds a subscription
 * where a controller must live on between steps, since one without listeners is dropped once the
 * event loop turns. The clock must be set before controller code reaches a delay.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/async/task.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/state/container.h"
#include "platform/state/notifier.h"

namespace qv::platform::state {
namespace {

using namespace std::chrono_literals;
using async::FakeClock;
using async::Task;

// Controllers are created by the container and are handed no clock, so they find it here; it must
// point at a live clock whenever save() or Profile::build() runs.
FakeClock* g_clock = nullptr;

class SaveController : public ActionController {
 public:
  Task<bool> save(bool fail) {
    // Captures live in the closure, not in the coroutine frame, and fail is read after the delay,
    // so the closure has to stay alive until its task ends.
    return runAction(*this, [fail]() -> Task<> {
      co_await async::delay(1s, *g_clock);
      if (fail) throw std::runtime_error("save refused");
    });
  }
};

inline const auto saveProvider = NotifierProvider<SaveController>("saveProvider");

class RunActionTest : public testing::Test {
 protected:
  void SetUp() override { g_clock = &clock; }
  void TearDown() override { g_clock = nullptr; }
  // Declared before container so that it is destroyed after it.
  FakeClock clock;
  Container container;
};

TEST_F(RunActionTest, LoadingWhileRunningThenDataAndTrueOrErrorAndFalse) {
  auto sub = container.listen(saveProvider, [](const AsyncValue<Empty>*, const AsyncValue<Empty>&) {});
  // Success comes first so that both passes start from data; loading then replaces it outright,
  // which is why isRefreshing() is false even on the second pass.
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    auto running = container.read(saveProvider.notifier())->save(fail);
    const AsyncValue<Empty> during = sub.read();
    EXPECT_TRUE(during.isLoading());
    EXPECT_FALSE(during.isRefreshing());
    EXPECT_FALSE(during.hasError());
    clock.advance(1s);
    ASSERT_TRUE(running.isReady());
    EXPECT_EQ(async::waitFor(std::move(running)), !fail);
    const AsyncValue<Empty> after = sub.read();
    EXPECT_FALSE(after.isLoading());
    EXPECT_EQ(after.hasError(), fail);
    EXPECT_EQ(after.hasValue(), !fail);
    if (fail) {
      EXPECT_EQ(after.error()->message(), "save refused");
      EXPECT_FALSE(after.error()->stackTrace.isEmpty());
    }
  }
}

TEST_F(RunActionTest, ControllerDisposedMidActionIgnoresTheOutcome) {
  std::optional<Task<bool>> running;
  {
    auto sub = container.listen(saveProvider, [](const AsyncValue<Empty>*, const AsyncValue<Empty>&) {});
    running.emplace(container.read(saveProvider.notifier())->save(true));
  }
  // The end of the block closed the only subscription, but the drop waits for this turn, while the
  // action is still inside its delay.
  QCoreApplication::processEvents();
  EXPECT_FALSE(container.exists(saveProvider));
  clock.advance(1s);  // the controller was kept alive; its write goes nowhere
  EXPECT_FALSE(async::waitFor(std::move(*running)));
  EXPECT_TRUE(container.read(saveProvider).hasValue());  // a fresh controller
}

class Filter : public Notifier<QString> {
 public:
  explicit Filter(const QString& scope) : m_scope(scope) {}
  QString build() override { return m_scope + ":all"; }
  void choose(const QString& value) { setState(m_scope + ":" + value); }

 private:
  QString m_scope;
};

TEST(NotifierTest, FamilyControllersAreBuiltFromTheirArgumentsAndNotifyListeners) {
  const auto filter = NotifierProvider<Filter>::family<QString>("filterProvider");
  Container container;
  QStringList seen;
  auto sub = container.listen(filter("roster"), [&](const QString* previous, const QString& next) {
    seen << (previous ? *previous : QString("-")) + ">" + next;
  });
  container.read(filter("roster").notifier())->choose("active");
  EXPECT_EQ(seen, QStringList{"roster:all>roster:active"});
  EXPECT_EQ(container.read(filter("events")), "events:all");
  EXPECT_EQ(filter("roster").toString(), "filterProvider(roster)");
}

class Profile : public AsyncNotifier<int> {
 public:
  Task<int> build() override {
    // The controller object survives invalidate(), so the count goes on: the first build gives 1 *
    // 100, the second 2 * 100.
    const int generation = ++m_builds;
    co_await async::delay(1s, *g_clock);
    co_return generation * 100;
  }

 private:
  int m_builds = 0;
};

TEST(NotifierTest, AsyncControllerLoadsThenRefreshesOnRebuild) {
  FakeClock clock;
  g_clock = &clock;
  const auto profile = NotifierProvider<Profile>("profileProvider");
  Container container;
  auto sub = container.listen(profile, [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  EXPECT_TRUE(sub.read().isLoading());
  clock.advance(1s);
  EXPECT_EQ(*sub.read().value(), 100);
  container.invalidate(profile);
  EXPECT_TRUE(sub.read().isRefreshing());
  EXPECT_EQ(*sub.read().value(), 100);
  clock.advance(1s);
  EXPECT_EQ(*sub.read().value(), 200);
  g_clock = nullptr;
}

}  // namespace
}  // namespace qv::platform::state
