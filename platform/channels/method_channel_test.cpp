/*
 * Drives MethodChannel against a real ChannelRegistry and checks what a caller gets for an answer,
 * an error, an unknown method and an absent handler. The fixture registers updaterHandler, which
 * picks its branch by method name; a test that needs other behaviour replaces or removes it
 * through the shared registry. async::waitFor runs a call to its end and rethrows its failure, so
 * the tests can catch channel errors directly. The last test covers Value alone.
 */
#include "platform/channels/method_channel.h"

#include <gtest/gtest.h>
#include "platform/async/task.h"

#include <chrono>

#include "platform/channels/channel_error.h"
#include "platform/channels/channel_registry.h"

namespace qv::platform::channels {
namespace {

using namespace std::chrono_literals;

const QString kChannel = QStringLiteral("test/updater");

// A host handler in the shape of the updater's: one method with a text
// argument, one answering later, anything else unknown.
async::Task<Value> updaterHandler(MethodCall call) {
  if (call.method == QStringLiteral("setFeedURL")) {
    const QString* url = call.arguments.asString();
    // asString() gives nullptr for a null argument as well as for another kind, so both get the
    // same error.
    if (!url) throw PlatformError(QStringLiteral("bad_args"), QStringLiteral("setFeedURL requires a String url"));
    co_return Value(Value::Map{{QStringLiteral("stored"), *url}});
  }
  if (call.method == QStringLiteral("later")) {
    // The wait makes the call suspend, which the replacement test relies on.
    co_await async::delay(5ms);
    co_return Value(Value::List{1, 2.5, true, nullptr});
  }
  // Not a ChannelError, so invokeMethod converts it to "handler_failed".
  if (call.method == QStringLiteral("crash")) throw std::logic_error("handler broke");
  throw NotImplementedError(call);
}

class MethodChannelTest : public testing::Test {
 protected:
  MethodChannelTest() { registry.setHandler(kChannel, updaterHandler); }
  // Declared before channel, which is constructed with a reference to it and keeps a pointer.
  ChannelRegistry registry;
  MethodChannel channel{kChannel, registry};
};

TEST_F(MethodChannelTest, HandledCallsAnswerWithTheHandlersValue) {
  EXPECT_EQ(async::waitFor(channel.invokeMethod(QStringLiteral("setFeedURL"), QStringLiteral("https://x/appcast.xml"))),
            Value(Value::Map{{QStringLiteral("stored"), QStringLiteral("https://x/appcast.xml")}}));
  EXPECT_EQ(async::waitFor(channel.invokeMethod(QStringLiteral("later"))), Value(Value::List{1, 2.5, true, nullptr}));
}

TEST_F(MethodChannelTest, ErrorAnswerCarriesCodeMessageAndDetails) {
  registry.setHandler(kChannel, [](MethodCall) -> async::Task<Value> {
    throw PlatformError(QStringLiteral("denied"), QStringLiteral("no access"), Value::Map{{QStringLiteral("n"), 3}});
    // Never reached, but its presence makes the lambda a coroutine, so the throw is carried by the
    // returned task.
    co_return Value();
  });
  try {
    async::waitFor(channel.invokeMethod(QStringLiteral("any")));
    FAIL() << "expected a platform error";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.code(), QStringLiteral("denied"));
    EXPECT_EQ(error.message(), QStringLiteral("no access"));
    EXPECT_EQ(error.details(), Value(Value::Map{{QStringLiteral("n"), 3}}));
  }
}

TEST_F(MethodChannelTest, WrongArgumentKindIsAnErrorAnswer) {
  // Null, an Int and a List holding a text: none is itself a String, and the handler must not look
  // inside the list.
  for (const Value& argument : {Value(), Value(42), Value(Value::List{QStringLiteral("u")})}) {
    try {
      async::waitFor(channel.invokeMethod(QStringLiteral("setFeedURL"), argument));
      ADD_FAILURE() << "accepted " << argument.toDebugString().toStdString();
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.code(), QStringLiteral("bad_args"));
      EXPECT_EQ(error.message(), QStringLiteral("setFeedURL requires a String url"));
      EXPECT_TRUE(error.details().isNull());
    }
  }
}

TEST_F(MethodChannelTest, UnknownMethodIsNotImplemented) {
  try {
    // Method names are compared with case, so this spelling of setFeedURL falls through to
    // NotImplementedError.
    async::waitFor(channel.invokeMethod(QStringLiteral("SETFEEDURL")));
    FAIL() << "expected not-implemented";
  } catch (const NotImplementedError& error) {
    EXPECT_EQ(error.channel(), kChannel);
    EXPECT_EQ(error.method(), QStringLiteral("SETFEEDURL"));
  }
}

TEST_F(MethodChannelTest, ChannelWithoutHandlerFailsAsMissingPlugin) {
  MethodChannel other(QStringLiteral("test/absent"), registry);
  try {
    async::waitFor(other.invokeMethod(QStringLiteral("ping")));
    FAIL() << "expected a missing plugin error";
  } catch (const MissingPluginError& error) {
    EXPECT_EQ(error.channel(), QStringLiteral("test/absent"));
    EXPECT_STREQ(error.what(),
                 "No implementation found for method ping on channel test/absent: no handler is registered");
  }
  // The existing channel object notices the removal because invokeMethod looks the handler up at
  // each call.
  registry.removeHandler(kChannel);
  EXPECT_THROW(async::waitFor(channel.invokeMethod(QStringLiteral("later"))), MissingPluginError);
}

TEST_F(MethodChannelTest, HandlerFailureReachesTheCallerAsErrorAnswer) {
  try {
    async::waitFor(channel.invokeMethod(QStringLiteral("crash")));
    FAIL() << "expected a platform error";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.code(), QStringLiteral("handler_failed"));
    EXPECT_EQ(error.message(), QStringLiteral("handler broke"));
  }
}

TEST_F(MethodChannelTest, CallInFlightSurvivesHandlerReplacement) {
  auto call = channel.invokeMethod(QStringLiteral("later"));
  // The first call is still waiting in its delay and holds its own copy of the old handler, so the
  // swap must not turn its answer into null.
  registry.setHandler(kChannel, [](MethodCall) -> async::Task<Value> { co_return Value(); });
  EXPECT_EQ(async::waitFor(std::move(call)), Value(Value::List{1, 2.5, true, nullptr}));
}

TEST(ValueTest, KindsAreDistinctAndCompareByContent) {
  EXPECT_EQ(Value(1).kind(), Value::Kind::Int);
  // 2^40 needs more than 32 bits and must still be an Int, as integers are stored as int64_t.
  EXPECT_EQ(Value(std::int64_t{1} << 40).kind(), Value::Kind::Int);
  EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
  EXPECT_EQ(Value("a").kind(), Value::Kind::String);
  EXPECT_EQ(Value(QByteArray("a")).kind(), Value::Kind::Bytes);
  // 1 and 1.0 sit in different variant alternatives, so they differ although numerically equal.
  EXPECT_FALSE(Value(1) == Value(1.0));
  EXPECT_FALSE(Value("a") == Value(QByteArray("a")));
  EXPECT_EQ(Value(Value::List{Value::Map{{QStringLiteral("k"), nullptr}}}).toDebugString(),
            QStringLiteral("[{\"k\": null}]"));
  EXPECT_EQ(Value(1).asString(), nullptr);
}

}  // namespace
}  // namespace qv::platform::channels
