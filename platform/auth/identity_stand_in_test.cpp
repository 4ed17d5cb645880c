/*
 * Checks how sign-in failures reach the caller, using one chooser that throws and one that replays
 * queued answers. Each attempt is reduced to a small record of exception kind, provider and code,
 * so that the expectations can compare plain values.
 */
#include "platform/auth/identity_stand_in.h"

#include <gtest/gtest.h>

#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/auth_user.h"
#include "platform/auth/provider_sign_in_exception.h"
#include "platform/auth/testing/scripted_account_chooser.h"

namespace qv::platform::auth {
namespace {

using async::waitFor;

class BrokenChooser final : public AccountChooser {
 public:
  async::Task<std::optional<ChosenAccount>> choose(QString, QList<ChosenAccount>) override {
    throw std::runtime_error("the sheet could not open");
    // Never reached, but the co_return makes this function a coroutine, so the throw is delivered
    // through the task instead of escaping from the call itself.
    co_return std::nullopt;
  }
};

struct Failure {
  QString kind;  // "provider" or "auth"
  QString providerId;
  QString code;
};

// Waits for the task and returns an empty record if it succeeds, which fails the expectations on
// kind. Exceptions of other types pass through to the test framework.
template <class T>
Failure failureOf(async::Task<T> task) {
  try {
    waitFor(std::move(task));
  } catch (const ProviderSignInException& e) {
    return {"provider", e.providerId(), e.code()};
  } catch (const AuthException& e) {
    return {"auth", {}, e.code()};
  }
  return {};
}

TEST(IdentityStandInTest, ProviderFailuresHaveTheirOwnKindAndCancellationStaysAUserCancellation) {
  Auth auth{AuthOptions()};
  BrokenChooser broken;
  IdentityStandIn failing(auth, broken);
  const Failure google = failureOf(failing.signInWithGoogle());
  EXPECT_EQ(google.kind, "provider");
  EXPECT_EQ(google.providerId, kGoogleProviderId);
  EXPECT_EQ(google.code, "sign-in-failed");
  // The nonce's value is irrelevant here, as the chooser fails before a token is issued.
  const Failure apple = failureOf(failing.signInWithApple(QStringLiteral("00")));
  EXPECT_EQ(apple.kind, "provider");
  EXPECT_EQ(apple.providerId, kAppleProviderId);

  ScriptedAccountChooser scripted;
  IdentityStandIn standIn(auth, scripted);
  // Nothing follows the @, so normalization refuses it, and the code must survive the change of
  // exception type.
  scripted.queue(ChosenAccount{"not an address@", std::nullopt, std::nullopt});
  const Failure badAddress = failureOf(standIn.signInWithGoogle());
  EXPECT_EQ(badAddress.kind, "provider");
  EXPECT_EQ(badAddress.code, "invalid-email");
  scripted.queue(std::nullopt);
  const Failure cancelled = failureOf(standIn.signInWithApple(QStringLiteral("00")));
  EXPECT_EQ(cancelled.kind, "auth");
  EXPECT_EQ(cancelled.code, "popup-closed-by-user");
}

}  // namespace
}  // namespace qv::platform::auth
