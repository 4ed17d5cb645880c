/*
 * Tests the token cache against a real Auth on a fake clock. Two tests cache a token, then revoke
 * it, delete its account or let it expire, and verify the same text again. The third overfills the
 * cache and then tries forged tokens.
 */
#include "platform/remote/verified_tokens.h"

#include <gtest/gtest.h>

#include "platform/async/task.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"

namespace qv::platform::remote {
namespace {

using async::waitFor;

class VerifiedTokensTest : public ::testing::Test {
 protected:
  static auth::AuthOptions options(async::FakeClock& clock) {
    auth::AuthOptions result;
    result.hashStrength = auth::PasswordHasher::Strength::minimal;
    result.clock = &clock;
    return result;
  }

  auth::ClientSession signUp(const char* email) {
    return waitFor(accounts.signUpClient(QString::fromLatin1(email), QStringLiteral("password123")));
  }

  // The code the token is refused with, "ok" when it is taken.
  std::string failureOf(const QString& token) {
    try {
      tokens.verify(token);
      return "ok";
    } catch (const auth::AuthException& error) {
      return error.code().toStdString();
    }
  }

  // Declared first because accounts takes its address and tokens a reference: it is built before
  // them and destroyed after them.
  async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  auth::Auth accounts{options(clock)};
  // Room for two tokens, so a third live one forces an eviction.
  VerifiedTokens tokens{accounts, clock, 2};
};

TEST_F(VerifiedTokensTest, ACachedTokenIsRefusedOnceRevokedOrItsAccountIsGone) {
  const auth::ClientSession keeper = signUp("keeper@example.com");
  const auth::ClientSession coach = signUp("coach@example.com");
  EXPECT_EQ(tokens.verify(keeper.idToken).uid, keeper.credential.user.uid);
  EXPECT_EQ(failureOf(coach.idToken), "ok");

  // Both tokens are cached by now, so the refusals below come from the recheck that a changed
  // revocation count sets off.
  accounts.signOutClient(keeper.refreshToken);
  accounts.deleteAccount(coach.credential.user.uid);
  EXPECT_EQ(failureOf(keeper.idToken), "id-token-revoked");
  EXPECT_EQ(failureOf(coach.idToken), "user-not-found");
}

TEST_F(VerifiedTokensTest, ACachedTokenExpiresWithItsClaims) {
  const auth::ClientSession keeper = signUp("keeper@example.com");
  EXPECT_EQ(failureOf(keeper.idToken), "ok");
  clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(auth::IdTokens::kLifetime) -
                std::chrono::milliseconds(1));
  EXPECT_EQ(failureOf(keeper.idToken), "ok");
  // Now expiresAt equals the clock's time, which verify no longer counts as valid.
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(failureOf(keeper.idToken), "id-token-expired");
}

TEST_F(VerifiedTokensTest, AFullCacheMakesRoomAndStillChecksEveryToken) {
  const auth::ClientSession first = signUp("first@example.com");
  const auth::ClientSession second = signUp("second@example.com");
  const auth::ClientSession third = signUp("third@example.com");
  // The third token finds two live entries, so evict clears the map; the first is then verified
  // anew and cached beside the third.
  for (const auth::ClientSession* session : {&first, &second, &third, &first}) {
    EXPECT_EQ(tokens.verify(session->idToken).uid, session->credential.user.uid);
  }
  QString forged = first.idToken;
  // An A becomes B and anything else becomes A, so the text differs from the cached token and
  // misses the map.
  forged[forged.size() - 2] = forged[forged.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_EQ(failureOf(forged), "invalid-id-token");
  EXPECT_EQ(failureOf(QStringLiteral("forged.token.value")), "invalid-id-token");
}

}  // namespace
}  // namespace qv::platform::remote
