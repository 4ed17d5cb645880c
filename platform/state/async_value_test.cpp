/*
 * Checks the three AsyncValue states with their refreshing forms, the path of a thrown exception
 * through guard(), and when two BoundCallback objects are equal. One table drives the accessors,
 * when() and maybeWhen() over the same values, so a state's expected answers stand in one row.
 * Shell records its open() calls, which lets the last test see the arguments a bound call
 * delivers.
 */
#include "platform/state/async_value.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/state/bound_callback.h"

namespace qv::platform::state {
namespace {

TEST(AsyncValueTest, StatesAndTheirAccessors) {
  const auto error = AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("gone")));
  struct Case {
    const char* name;
    AsyncValue<int> value;
    bool loading, refreshing;
    QString when, maybeWhenDataOnly;
  };
  const Case cases[] = {
      {"loading", AsyncValue<int>::loading(), true, false, "loading", "else"},
      {"data", AsyncValue<int>::data(3), false, false, "data 3", "data 3"},
      {"error", error, false, false, "error gone", "else"},
      {"refreshing data", AsyncValue<int>::data(3).refreshing(), true, true, "data 3", "data 3"},
      {"refreshing error", error.refreshing(), true, true, "error gone", "else"},
      {"refreshed loading", AsyncValue<int>::loading().refreshing(), true, false, "loading", "else"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.isLoading(), c.loading);
    EXPECT_EQ(c.value.isRefreshing(), c.refreshing);
    EXPECT_EQ(
        c.value.when([](int v) { return QString("data %1").arg(v); },
                     [](const AsyncError& e) { return "error " + e.message(); }, [] { return QString("loading"); }),
        c.when);
    // Only the data handler is set, so error and loading values both come out as "else"; a
    // refreshing data value still reaches the handler.
    EXPECT_EQ(c.value.maybeWhen<QString>([] { return QString("else"); },
                                         {.data = [](const int& v) { return QString("data %1").arg(v); }}),
              c.maybeWhenDataOnly);
  }
}

async::Task<int> failing() {
  throw std::invalid_argument("bad input");
  // Never reached, but it makes the function a coroutine: without it the throw would leave the
  // failing() call itself, before guard() is entered.
  co_return 0;
}

TEST(AsyncValueTest, GuardTurnsAThrowIntoAnErrorWithStackTrace) {
  const AsyncValue<int> outcome = async::waitFor(guard(failing()));
  ASSERT_TRUE(outcome.hasError());
  EXPECT_EQ(outcome.error()->message(), "bad input");
  EXPECT_FALSE(outcome.error()->stackTrace.isEmpty());
}

struct Shell {
  QStringList opened;
  void open(const QString& teamId, int tab) { opened << teamId + "/" + QString::number(tab); }
  void other(const QString&, int) {}
};

TEST(BoundCallbackTest, EqualOnlyForTheSameFunctionAndEqualBoundValues) {
  Shell shell;
  using OpenTab = BoundCallback<void(int)>;
  const OpenTab a(&Shell::open, &shell, QString("t1"));
  EXPECT_EQ(a, OpenTab(&Shell::open, &shell, QString("t1")));
  EXPECT_NE(a, OpenTab(&Shell::open, &shell, QString("t2")));
  // other has the same type as open, so the holders' types match and the comparison of the member
  // pointers is what tells them apart.
  EXPECT_NE(a, OpenTab(&Shell::other, &shell, QString("t1")));
  EXPECT_NE(a, OpenTab());
  a(2);
  EXPECT_EQ(shell.opened, QStringList{"t1/2"});
}

}  // namespace
}  // namespace qv::platform::state
