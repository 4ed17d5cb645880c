/*
 * Checks the path from environment name to settings to token, and the rules for reusing or
 * renewing a token. Most cases use a fake clock, so an hour's lifetime passes without waiting, and
 * waitFor turns each coroutine into a plain result or exception.
 */
#include "platform/appcheck/app_check.h"

#include <gtest/gtest.h>

#include "config/build_settings.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::platform::appcheck {
namespace {

using namespace std::chrono_literals;
using async::waitFor;

TEST(AppCheckTest, ProductionUsesThePlatformProviderAndTheOthersTheDebugToken) {
  const ActivationSettings prod = activationFor("prod");
  EXPECT_EQ(prod.provider, AttestationProvider::platform);
  EXPECT_TRUE(prod.debugToken.isEmpty());
  for (const char* environment : {"local", "dev"}) {
    const ActivationSettings other = activationFor(environment);
    EXPECT_EQ(other.provider, AttestationProvider::debug) << environment;
    EXPECT_EQ(other.debugToken, qv::build::kAttestationDebugToken) << environment;
  }
}

TEST(AppCheckTest, EachEnvironmentGetsTokensOnceActivated) {
  for (const char* environment : {"prod", "dev", "local"}) {
    async::FakeClock clock;
    AppCheck appCheck(clock);
    EXPECT_THROW(waitFor(appCheck.getToken()), AppCheckError) << environment;
    waitFor(appCheck.activate(activationFor(environment)));
    const AppCheckToken token = waitFor(appCheck.getToken());
    // Unpadded base64 needs 43 characters for 32 bytes: 256 bits at 6 bits a character, rounded
    // up.
    EXPECT_EQ(token.token.size(), 43) << "32 random bytes";
    EXPECT_FALSE(token.token.contains(qv::build::kAttestationDebugToken));
    EXPECT_EQ(token.expireTime, clock.now() + 1h);
  }
}

TEST(AppCheckTest, ATokenIsReusedUntilCloseToItsExpiryOrAForcedRefresh) {
  async::FakeClock clock;
  AppCheck appCheck(clock);
  waitFor(appCheck.activate({AttestationProvider::platform, {}}));
  const QString first = waitFor(appCheck.getToken()).token;
  // Six minutes remain, just outside the five-minute renewal margin.
  clock.advance(54min);
  EXPECT_EQ(waitFor(appCheck.getToken()).token, first);
  const QString forced = waitFor(appCheck.getToken(true)).token;
  EXPECT_NE(forced, first);
  // The forced token got its own full hour, so exactly five minutes remain here and the inclusive
  // bound renews it.
  clock.advance(55min);
  EXPECT_NE(waitFor(appCheck.getToken()).token, forced);
}

TEST(AppCheckTest, TheDebugProviderRejectsAMissingOrMalformedTokenWithoutShowingIt) {
  AppCheck appCheck;
  // The second value is 36 characters long, so it passes the length check and is refused only by
  // the UUID parse.
  for (const QString& token : {QString(), QString("not-a-uuid-secret-value-0123456789ab")}) {
    try {
      waitFor(appCheck.activate({AttestationProvider::debug, token}));
      ADD_FAILURE() << "accepted a bad debug token";
    } catch (const AppCheckError& error) {
      EXPECT_EQ(error.code(), "invalid-argument");
      // Every string contains the empty string, so the empty token has to be let through
      // separately.
      EXPECT_TRUE(token.isEmpty() || !QString(error.what()).contains(token));
    }
  }
  EXPECT_FALSE(appCheck.provider().has_value());
}

}  // namespace
}  // namespace qv::platform::appcheck
