/*
 * Checks the mapping from linked providers to sign-in methods with a table of users, then the
 * nonce's length, alphabet and hash. Both tests call plain functions, so they need no fixture.
 */
#include "features/accounts/data/sign_in_methods.h"

#include <gtest/gtest.h>

#include "features/accounts/data/nonce.h"
#include "platform/auth/auth_user.h"

namespace qv::accounts {
namespace {

using platform::auth::AuthUser;

// The provider's own uid is the same "x" throughout, as the functions under test look just at the
// provider id.
AuthUser withProviders(const QStringList& providerIds, bool anonymous = false) {
  AuthUser user{.uid = "u1", .isAnonymous = anonymous};
  for (const QString& id : providerIds) user.providerData.append({.providerId = id, .uid = "x"});
  return user;
}

TEST(SignInMethodsTest, MethodsFollowTheProvidersAndThePrimaryOnePrefersThePassword) {
  struct Case {
    AuthUser user;
    SignInMethods methods;
    std::optional<SignInMethod> primary;
  };
  const std::vector<Case> cases{
      {withProviders({}, true), {SignInMethod::anonymous}, std::nullopt},
      {withProviders({"google.com", "password"}),
       {SignInMethod::google, SignInMethod::password},
       SignInMethod::password},
      {withProviders({"apple.com", "google.com"}), {SignInMethod::apple, SignInMethod::google}, SignInMethod::google},
      {withProviders({"apple.com"}), {SignInMethod::apple}, SignInMethod::apple},
      {withProviders({"github.com", "phone", "password"}),
       {SignInMethod::other, SignInMethod::password},
       SignInMethod::password},
      {withProviders({"phone"}), {SignInMethod::other}, std::nullopt},
      {withProviders({}), {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(signInMethodsOf(c.user), c.methods);
    // Starts from the expected list rather than the computed one, so a fault in signInMethodsOf
    // doesn't show up here as well.
    EXPECT_EQ(primarySignInMethod(c.methods), c.primary);
  }
  EXPECT_EQ(core::printEnum(SignInMethod::anonymous), QStringLiteral("SignInMethod.anonymous"));
}

TEST(NonceTest, ThirtyTwoCharactersOfTheAlphabetAndTheirSha256InHex) {
  const QString alphabet = QString::fromLatin1(kNonceAlphabet);
  EXPECT_EQ(alphabet.size(), 64);
  EXPECT_FALSE(alphabet.contains(u'W'));
  const QString first = generateNonce();
  EXPECT_EQ(first.size(), 32);
  for (const QChar c : first) EXPECT_TRUE(alphabet.contains(c)) << int(c.unicode());
  // Two draws of 32 from 64 characters match with a chance of 1 in 2^192, so equal nonces would
  // mean a broken random source.
  EXPECT_NE(generateNonce(), first);
  // The standard SHA-256 example for "abc", which also pins the lower-case digits.
  EXPECT_EQ(hashedNonce(QStringLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

}  // namespace
}  // namespace qv::accounts
