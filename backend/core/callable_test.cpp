/*
 * Runs callables in process, from the client side to the handler and back. Functions passes a call
 * to the Backend registry, the handler reads its caller and fields from the request, and the
 * answer or a FunctionsException comes back through the task. Auth and Functions share one fake
 * clock, so the timeout test moves time by hand. The later suites need none of this and test the
 * field readers and the invite code generator directly.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QStringList>

#include "backend/core/backend.h"
#include "backend/core/caller_checks.h"
#include "backend/core/invite_codes.h"
#include "backend/core/request_fields.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend {
namespace {

using namespace std::chrono_literals;
using platform::async::Task;
using platform::async::waitFor;
using platform::functions::FunctionsException;

// Qt takes a plain function pointer as its message handler, which can carry no state, so the
// captured messages go to a global. The test that reads it clears it first.
QStringList g_logged;
void recordLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_logged.append(message); }

class CallableTest : public testing::Test {
 protected:
  CallableTest() {
    // A sample callable: only the caller named as "ownerUid" may read the
    // doubled "count".
    backend.registerCallable("sampleDouble", [](CallableRequest request) -> Task<QVariantMap> {
      // The reference points into `request`, which the coroutine holds by value, so it stays valid
      // until the handler ends.
      const CallerIdentity& caller = requireSignedIn(request);
      // The owner is compared before "count" is read, so a stranger gets "permission-denied"
      // whatever "count" holds.
      if (caller.uid != requireString(request.data, "ownerUid")) {
        throw FunctionsException("permission-denied", "Only the owner may do that.");
      }
      co_return QVariantMap{{"doubled", requireInt(request.data, "count") * 2}, {"email", caller.email.value_or("")}};
    });
  }

  // Runs a call that must fail and returns its error for the test to inspect. If the call
  // succeeds, the test is marked failed and the empty code returned makes the caller's comparison
  // fail as well. Other exception types pass through.
  FunctionsException failure(Task<QVariantMap> task) {
    try {
      waitFor(std::move(task));
    } catch (const FunctionsException& error) {
      return error;
    }
    ADD_FAILURE() << "the call succeeded";
    return FunctionsException("", "");
  }

  QString signIn() {
    return waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77")).user.uid;
  }

  // Declaration order matters from here on: auth keeps to this clock, the backend is built from
  // auth, and functions from all three. They are destroyed in reverse. The starting time is a
  // fixed 500000 hours, about 57 years, after the epoch.
  platform::async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  platform::auth::Auth auth{{":memory:", {}, platform::auth::PasswordHasher::Strength::minimal, &clock}};
  Backend backend{auth};
  platform::functions::Functions functions{backend, auth, clock};
};

TEST_F(CallableTest, AnswersTheHandlersMapForItsCaller) {
  const QString uid = signIn();
  Task<QVariantMap> call = functions.httpsCallable("sampleDouble").call({{"ownerUid", uid}, {"count", 21}});
  EXPECT_FALSE(call.isReady()) << "a call must not complete inside call()";
  const QVariantMap response = waitFor(std::move(call));
  EXPECT_EQ(response.value("doubled").toLongLong(), 42);
  EXPECT_EQ(response.value("email").toString(), "ada@example.com");
  EXPECT_EQ(functions.region(), "us-central1");
}

TEST_F(CallableTest, RefusalsCarryTheirCodes) {
  const QString uid = signIn();
  // Each row but the last is the good call with one field wrong or missing. The fraction 2.5 is
  // refused, while RequestFieldsTest shows that a whole 4.0 is accepted.
  const struct {
    const char* what;
    QString name;
    QVariantMap data;
    QString code;
  } cases[] = {
      {"someone else's", "sampleDouble", {{"ownerUid", "other"}, {"count", 1}}, "permission-denied"},
      {"missing field", "sampleDouble", {{"ownerUid", uid}}, "invalid-argument"},
      {"text for a number", "sampleDouble", {{"ownerUid", uid}, {"count", "3"}}, "invalid-argument"},
      {"fraction for a number", "sampleDouble", {{"ownerUid", uid}, {"count", 2.5}}, "invalid-argument"},
      {"number for a text", "sampleDouble", {{"ownerUid", 7}, {"count", 1}}, "invalid-argument"},
      {"unknown callable", "noSuchCallable", {}, "not-found"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(functions.httpsCallable(c.name).call(c.data)).code(), c.code) << c.what;

  // Comes after the table because its rows need a signed-in caller. The data sent next would
  // succeed with one, so the refusal can only come from the missing identity.
  waitFor(auth.signOut());
  EXPECT_EQ(failure(functions.httpsCallable("sampleDouble").call({{"ownerUid", uid}, {"count", 1}})).code(),
            "unauthenticated");
}

TEST_F(CallableTest, InternalFailureIsLoggedButNotSent) {
  backend.registerCallable("sampleBroken", [](CallableRequest) -> Task<QVariantMap> {
    throw std::runtime_error("disk /srv/secret-path is full");
    // Never reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // handler's call directly instead of travelling in the task.
    co_return QVariantMap{};
  });
  g_logged.clear();
  // The handler is process-wide, so the previous one goes back before the checks below, whose own
  // messages should not be captured.
  const QtMessageHandler previous = qInstallMessageHandler(recordLog);
  const FunctionsException error = failure(functions.httpsCallable("sampleBroken").call());
  qInstallMessageHandler(previous);
  EXPECT_EQ(error.code(), "internal");
  EXPECT_FALSE(error.message().contains("secret"));
  EXPECT_TRUE(error.details().isEmpty());
  EXPECT_TRUE(g_logged.join('\n').contains("secret-path")) << g_logged.join('\n').toStdString();
}

TEST_F(CallableTest, TimesOutAfterSixtySeconds) {
  backend.registerCallable("sampleSlow", [this](CallableRequest) -> Task<QVariantMap> {
    // The delay runs on the fake clock, so it ends only when the test has advanced that clock by
    // five minutes.
    co_await platform::async::delay(5min, clock);
    co_return QVariantMap{{"late", true}};
  });
  Task<QVariantMap> call = functions.httpsCallable("sampleSlow").call();
  QCoreApplication::processEvents();
  // At 59 s the call is still open, and one more second reaches the 60 s limit exactly.
  clock.advance(59s);
  EXPECT_FALSE(call.isReady());
  clock.advance(1s);
  ASSERT_TRUE(call.isReady());
  EXPECT_EQ(failure(std::move(call)).code(), "deadline-exceeded");
  // The abandoned handler still finishes; its late answer is dropped.
  clock.advance(4min);
  // 59 s, 1 s and 4 min add up to the handler's five minutes, so its delay has run out while the
  // fixture still exists.
  QCoreApplication::processEvents();
}

TEST(RequestFieldsTest, ReadsEachKindAndRefusesOthers) {
  const QVariantMap data{{"name", "Ada"},
                         {"blank", "  "},
                         {"count", 3},
                         {"whole", 4.0},
                         {"flag", true},
                         {"list", QVariantList{1, 2}},
                         {"names", QStringList{"a"}},
                         {"nothing", QVariant()}};
  EXPECT_EQ(requireString(data, "name"), "Ada");
  EXPECT_EQ(requireInt(data, "count"), 3);
  EXPECT_EQ(requireInt(data, "whole"), 4);
  EXPECT_TRUE(requireBool(data, "flag"));
  EXPECT_EQ(requireList(data, "list").size(), 2);
  EXPECT_EQ(requireList(data, "names"), QVariantList{"a"});
  // Covers blank text, a wrong kind, a null value and an absent key. A bool does not pass as a
  // number, nor a number as a bool.
  const std::function<void()> refused[] = {
      [&] { requireString(data, "blank"); }, [&] { requireString(data, "count"); },
      [&] { requireInt(data, "flag"); },     [&] { requireBool(data, "count"); },
      [&] { requireList(data, "name"); },    [&] { requireString(data, "nothing"); },
      [&] { requireInt(data, "absent"); },
  };
  for (const auto& read : refused) {
    try {
      read();
      ADD_FAILURE() << "accepted";
    } catch (const FunctionsException& error) {
      EXPECT_EQ(error.code(), "invalid-argument");
    }
  }
}

TEST(InviteCodeTest, UsesOnlyTheUnambiguousAlphabet) {
  const QString alphabet = QString::fromLatin1(kInviteCodeAlphabet);
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString code = generateInviteCode();
    ASSERT_EQ(code.size(), kInviteCodeLength);
    for (QChar c : code) ASSERT_TRUE(alphabet.contains(c)) << code.toStdString();
    seen.insert(code);
  }
  // The alphabet has 32 characters, so eight of them give 2^40 codes. With an even draw, a repeat
  // among 200 has a chance of about one in 55 million.
  EXPECT_EQ(seen.size(), 200);
}

}  // namespace
}  // namespace qv::backend
