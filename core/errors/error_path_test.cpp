/*
 * Checks the sentence chosen for each kind of failure, then the whole error path from exception to
 * snackbar, log and crash record. The ErrorMessagesTest cases call the mapping functions directly
 * with exceptions built by the small helpers. The ErrorPathTest cases share a fixture that puts a
 * recording crash sink behind the real reporter, a messenger on a real window and a listener on
 * the application log. Crash reports run as spawned tasks, so those tests call settle() before
 * they read the sink.
 */
#include "core/errors/error_path.h"

#include <gtest/gtest.h>

#include "core/errors/age_gate_refusal.h"
#include "core/errors/snackbar_messenger.h"
#include "core/records/record_errors.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/identity_stand_in.h"
#include "platform/crash/crash_reporter.h"
#include "platform/crash/testing/recording_crash_sink.h"
#include "platform/functions/functions_exception.h"
#include "platform/state/container.h"

namespace qv::core {
namespace {

namespace state = platform::state;
using platform::auth::AuthException;
using platform::functions::FunctionsException;

// Each auth exception carries the text "detail", which no expected sentence contains, so a match
// proves that the sentence came from the code.
std::exception_ptr authError(const char* code) {
  return std::make_exception_ptr(AuthException(QString::fromLatin1(code), QStringLiteral("detail")));
}
std::exception_ptr callableError(const char* code, const char* message) {
  return std::make_exception_ptr(FunctionsException(QString::fromLatin1(code), QString::fromUtf8(message)));
}

TEST(ErrorMessagesTest, EveryAuthCodeHasItsSentence) {
  // The last two rows are the fallbacks: "User-Not-Found" differs from a known code only in case,
  // and "quota-exceeded" has no sentence of its own, so both give the generic one.
  const std::pair<const char*, const char*> table[] = {
      {"wrong-password", "That email and password don't match."},
      {"user-not-found", "That email and password don't match."},
      {"invalid-credential", "That email and password don't match."},
      {"invalid-login-credentials", "That email and password don't match."},
      {"invalid-email", "That doesn't look like an email address."},
      {"missing-password", "Enter your password."},
      {"too-many-requests", "Too many attempts. Reset your password or try again later."},
      {"email-already-in-use", "An account already exists for that email. Log in instead."},
      {"weak-password", "Choose a stronger password - at least 8 characters."},
      {"account-exists-with-different-credential", "That email is already registered with a different sign-in method."},
      {"credential-already-in-use", "That email is already registered with a different sign-in method."},
      {"network-request-failed", "Couldn't reach the server. Check your connection and try again."},
      {"user-disabled", "This account has been disabled."},
      {"requires-recent-login", "For your security, log in again and retry."},
      {"user-mismatch", "That's a different account from the one you're signed in with."},
      {"popup-blocked", "Your browser blocked the sign-in window. Allow pop-ups for this site and try again."},
      {"operation-not-allowed", "That sign-in method isn't available right now."},
      {"User-Not-Found", "Something went wrong. Please try again."},
      {"quota-exceeded", "Something went wrong. Please try again."},
  };
  for (const auto& [code, sentence] : table) {
    // The code is streamed into the assertion so that a failing row can be told from the others in
    // the loop.
    EXPECT_EQ(authErrorMessage(authError(code)), QString::fromUtf8(sentence)) << code;
  }
}

TEST(ErrorMessagesTest, CallableAndOtherErrors) {
  EXPECT_EQ(authErrorMessage(callableError("permission-denied", "Only staff can do that.")),
            QStringLiteral("Only staff can do that."));
  // The messages under "internal" and "unknown" are not empty, so it is the code alone that keeps
  // them from the user.
  EXPECT_EQ(authErrorMessage(callableError("internal", "stack at line 3")), QString::fromLatin1(kGenericErrorMessage));
  EXPECT_EQ(authErrorMessage(callableError("unknown", "x")), QString::fromLatin1(kGenericErrorMessage));
  // An ordinary code with an empty message also falls back, otherwise the snackbar would be blank.
  EXPECT_EQ(authErrorMessage(callableError("not-found", "")), QString::fromLatin1(kGenericErrorMessage));
  EXPECT_EQ(authErrorMessage(std::make_exception_ptr(AgeGateRefusal())),
            QStringLiteral("Sorry - we can't create a Quorvale account for you."));
  EXPECT_EQ(authErrorMessage(std::make_exception_ptr(std::runtime_error("disk"))),
            QString::fromLatin1(kGenericErrorMessage));
  // A thrown int does not derive from std::exception, so this passes only if the mapping also
  // handles foreign types.
  EXPECT_EQ(authErrorMessage(std::make_exception_ptr(42)), QString::fromLatin1(kGenericErrorMessage));
}

// Signs in through the local stand-in whose sheet fails, and keeps the failure.
std::exception_ptr failedProviderSignIn(bool apple) {
  struct BrokenSheet final : platform::auth::AccountChooser {
    platform::async::Task<std::optional<platform::auth::ChosenAccount>> choose(
        QString, QList<platform::auth::ChosenAccount>) override {
      throw std::runtime_error("the sheet could not open");
      // Never reached, but the co_return makes this function a coroutine, so the exception is
      // raised inside the task and not by the plain call to choose.
      co_return std::nullopt;
    }
  };
  platform::auth::Auth auth{platform::auth::AuthOptions()};
  BrokenSheet sheet;
  platform::auth::IdentityStandIn standIn(auth, sheet);
  try {
    if (apple) {
      platform::async::waitFor(standIn.signInWithApple(QStringLiteral("00")));
    } else {
      platform::async::waitFor(standIn.signInWithGoogle());
    }
  } catch (...) {
    return std::current_exception();
  }
  // An empty pointer means that the sign-in raised nothing, which the callers do not expect.
  return {};
}

TEST(ErrorMessagesTest, ProviderSignInFailuresNameTheirProvider) {
  const std::exception_ptr google = failedProviderSignIn(false);
  const std::exception_ptr apple = failedProviderSignIn(true);
  EXPECT_EQ(authErrorMessage(google), QStringLiteral("Google sign-in didn't finish. Try again."));
  EXPECT_EQ(authErrorMessage(apple), QStringLiteral("Apple sign-in didn't finish. Try again."));
  // A sheet that breaks is a failure the user must hear about, unlike one they closed, so neither
  // provider's error may count as a cancellation.
  EXPECT_FALSE(isSignInCancelled(google));
  EXPECT_FALSE(isSignInCancelled(apple));
}

TEST(ErrorMessagesTest, OnlyClosedSignInWindowsAreCancellations) {
  EXPECT_TRUE(isSignInCancelled(authError("popup-closed-by-user")));
  EXPECT_TRUE(isSignInCancelled(authError("cancelled-popup-request")));
  EXPECT_TRUE(isSignInCancelled(authError("web-context-canceled")));
  // A blocked window was never closed by the person, so it stays a visible error.
  EXPECT_FALSE(isSignInCancelled(authError("popup-blocked")));
  // The exception type matters as well as the code: a callable's "cancelled" is not a closed
  // sign-in window.
  EXPECT_FALSE(isSignInCancelled(callableError("cancelled", "x")));
}

// Member order matters here. The sink comes before the reporter built on it, and the reporter
// before the container that holds its address, so each is destroyed after its user.
class ErrorPathTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::crash::RecordingCrashSink> sink = std::make_shared<platform::crash::RecordingCrashSink>();
  platform::crash::CrashReporter crash{sink};
  state::Container container{{firebaseCrashlyticsProvider.overrideWithValue(&crash)}};
  QWidget window;
  // Declared after its parent window and so destroyed first; in the other order the window would
  // try to delete a child that is not on the heap.
  SnackbarMessenger messenger{&window};
  // Must exist before the listener below, which appends to it.
  std::vector<LogEntry> log;
  platform::async::Subscription logging =
      AppLogger::instance().entries().listen([this](const LogEntry& e) { log.push_back(e); });

  // Runs the pending events once, giving a spawned crash report its turn before a test looks at
  // the sink.
  void settle() { QCoreApplication::processEvents(); }
};

TEST_F(ErrorPathTest, ReportLogsRecordsAndShowsRed) {
  window.resize(800, 600);
  reportError(container, &window, authError("user-not-found"));
  settle();
  // An assertion that stops the test, because the next lines dereference the optional.
  ASSERT_TRUE(messenger.current());
  EXPECT_EQ(messenger.current()->text, QStringLiteral("That email and password don't match."));
  EXPECT_EQ(messenger.current()->type, SnackBarType::error);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, LogLevel::error);
  ASSERT_EQ(sink->records.size(), 1u);
  EXPECT_EQ(sink->records[0].reason, QStringLiteral("That email and password don't match."));
  // An auth error is not a callable's error, so the key must be absent and not merely empty.
  EXPECT_FALSE(sink->records[0].customKeys.contains(QStringLiteral("functionsErrorCode")));
  EXPECT_FALSE(sink->records[0].stackTrace.isEmpty());  // the current stack stands in
}

// The callable's own "No." would be shown if no sentence were passed. With one, the caller's
// sentence wins while the code still reaches the crash report as a custom key.
TEST_F(ErrorPathTest, CallableErrorsCarryTheirCodeAndCallersSentenceWins) {
  reportError(container, &window, callableError("permission-denied", "No."), QString(),
              QStringLiteral("Couldn't upload that photo"));
  settle();
  EXPECT_EQ(messenger.current()->text, QStringLiteral("Couldn't upload that photo"));
  ASSERT_EQ(sink->records.size(), 1u);
  EXPECT_EQ(sink->records[0].customKeys.value(QStringLiteral("functionsErrorCode")),
            QStringLiteral("permission-denied"));
}

TEST_F(ErrorPathTest, CancelledSignInLeavesNoTrace) {
  reportError(container, &window, authError("popup-closed-by-user"));
  settle();
  // All three outputs are checked, since the early return for a cancellation has to come before
  // the first of them.
  EXPECT_FALSE(messenger.current());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sink->records.empty());
}

TEST_F(ErrorPathTest, GoneScreenGetsNoSnackbarButIsStillRecorded) {
  auto* screen = new QWidget(&window);
  QPointer<QWidget> guard(screen);
  // Deleting the widget clears the QPointer while the window and its messenger live on, so the
  // absent snackbar can only come from the guard.
  delete screen;
  reportError(errorPathServices(container), guard, authError("weak-password"));
  settle();
  EXPECT_FALSE(messenger.current());
  EXPECT_EQ(sink->records.size(), 1u);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ErrorPathTest, ShowErrorToUserSkipsRefreshingValues) {
  const auto failed = state::AsyncValue<state::Empty>::error(authError("invalid-email"));
  // The refreshing copy is made from the same failed value that is shown further down, so the
  // refresh alone explains the silence.
  showErrorToUser(failed.refreshing(), &window, container);
  EXPECT_FALSE(messenger.current());
  showErrorToUser(state::AsyncValue<state::Empty>::loading(), &window, container);
  EXPECT_FALSE(messenger.current());
  showErrorToUser(failed, &window, container);
  ASSERT_TRUE(messenger.current());
  EXPECT_EQ(messenger.current()->text, QStringLiteral("That doesn't look like an email address."));
  // Three calls were made but one entry is expected: the refreshing and loading values must not be
  // logged either.
  ASSERT_EQ(log.size(), 1u);
  // A backend error is folded into the text, not attached.
  EXPECT_TRUE(log[0].message.startsWith(QStringLiteral("Showing error to user: ")));
  EXPECT_FALSE(log[0].hasError());
  // Showing a held error is not a report, so this path leaves the crash sink untouched.
  EXPECT_TRUE(sink->records.empty());
}

// A feature's own refusal reaches the screen in its own words, on both paths.
TEST_F(ErrorPathTest, AFeaturesOwnSentenceReachesTheScreen) {
  // The first argument is a code and the second the sentence; only the second may reach the
  // screen.
  const auto refusal = std::make_exception_ptr(
      UserError(QStringLiteral("already-exists"), QStringLiteral("That player is already on this request.")));
  EXPECT_EQ(authErrorMessage(refusal), QStringLiteral("That player is already on this request."));
  showErrorToUser(state::AsyncValue<state::Empty>::error(refusal), &window, container);
  ASSERT_TRUE(messenger.current());
  EXPECT_EQ(messenger.current()->text, QStringLiteral("That player is already on this request."));
  // With an empty sentence and no caller's fallback in play, the mapping ends at the generic text.
  EXPECT_EQ(authErrorMessage(std::make_exception_ptr(UserError(QStringLiteral("x"), QString()))),
            QString::fromLatin1(kGenericErrorMessage));
}

// A screen's fallback sentence stands for the failures it cannot tell
// apart, never over a feature's own; a callable's message still gives way
// to it (CallableErrorsCarryTheirCodeAndCallersSentenceWins).
TEST_F(ErrorPathTest, AScreensFallbackNeverHidesAFeaturesOwnSentence) {
  const QString fallback = QStringLiteral("Couldn't send reminders");
  reportError(container, &window,
              std::make_exception_ptr(UserError(QStringLiteral("already-exists"),
                                                QStringLiteral("That player is already on this request."))),
              QString(), fallback);
  settle();
  ASSERT_TRUE(messenger.current());
  EXPECT_EQ(messenger.current()->text, QStringLiteral("That player is already on this request."));
  // An empty sentence must not win over the fallback, or the user would see a blank message.
  reportError(container, &window, std::make_exception_ptr(UserError(QStringLiteral("x"), QString())), QString(),
              fallback);
  reportError(container, &window, std::make_exception_ptr(std::runtime_error("disk full")), QString(), fallback);
  settle();
  // The later two messages wait behind the first in the messenger, so the sentences are compared
  // through the crash records, which follow the order of the calls.
  ASSERT_EQ(sink->records.size(), 3u);
  EXPECT_EQ(sink->records[0].reason, QStringLiteral("That player is already on this request."));
  EXPECT_EQ(sink->records[1].reason, fallback) << "a UserError without a sentence";
  EXPECT_EQ(sink->records[2].reason, fallback);
}

}  // namespace
}  // namespace qv::core
