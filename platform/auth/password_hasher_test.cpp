/*
 * Checks that a shared password changes only how often hashing runs, not what verifies. The first
 * test compares a hasher that has a shared password with one that has none; the second creates two
 * accounts through an Auth with the shared password and signs in through another Auth without it.
 * Both use the minimal strength to stay quick.
 */
#include "platform/auth/password_hasher.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/testing/test_password.h"

namespace qv::platform::auth {
namespace {

using Strength = PasswordHasher::Strength;

// The limits part of libsodium's string: "$argon2id$v=19$m=...,t=...,p=1".
QString limitsOf(const QString& hash) { return hash.section(QLatin1Char('$'), 0, 3); }

TEST(PasswordHasherTest, TheSharedPasswordIsHashedOnceAtTheSameStrength) {
  const QString shared = QStringLiteral("Shortcut-Pass-1");
  const PasswordHasher bulk(Strength::minimal, shared);
  const PasswordHasher plain(Strength::minimal);

  const QString first = bulk.hash(shared);
  EXPECT_EQ(bulk.hash(shared), first) << "one hash serves every account of the shared password";
  // The two salts differ, so only the part of the string before the salt can be compared.
  EXPECT_EQ(limitsOf(first), limitsOf(plain.hash(shared)));
  EXPECT_TRUE(plain.verify(first, shared)) << "a process without the shared password verifies it in full";
  EXPECT_TRUE(bulk.verify(first, shared));
  EXPECT_FALSE(bulk.verify(first, QStringLiteral("Shortcut-Pass-2")));

  // Any other password keeps a salt of its own.
  EXPECT_NE(bulk.hash(kTestPassword), bulk.hash(kTestPassword));
  EXPECT_TRUE(bulk.verify(bulk.hash(kTestPassword), kTestPassword));
  // This stored hash is not the shared one, so verify skips its shortcut and the full check turns
  // the shared password down.
  EXPECT_FALSE(bulk.verify(bulk.hash(kTestPassword), shared));
}

TEST(PasswordHasherTest, AccountsCreatedWithTheSharedPasswordSignInFromAnotherProcess) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  async::FakeClock clock;
  AuthOptions options = AuthOptions::inFolder(folder.path());
  options.hashStrength = Strength::minimal;
  options.clock = &clock;
  {
    // Works on a copy, so `options` keeps no shared password and the later Auth has to verify the
    // stored hash in full.
    AuthOptions seeding = options;
    seeding.sharedPassword = kTestPassword;
    Auth auth(seeding);
    async::waitFor(auth.createUserWithEmailAndPassword(QStringLiteral("a@example.test"), kTestPassword));
    async::waitFor(auth.createUserWithEmailAndPassword(QStringLiteral("b@example.test"), kTestPassword));
    async::waitFor(auth.signOut());
  }
  // The seeding Auth has been destroyed by now; this one finds the accounts through the same
  // folder.
  Auth auth(options);
  const UserCredential signedIn =
      async::waitFor(auth.signInWithEmailAndPassword(QStringLiteral("b@example.test"), kTestPassword));
  EXPECT_EQ(signedIn.user.email, QStringLiteral("b@example.test"));
  EXPECT_THROW(async::waitFor(
                   auth.signInWithEmailAndPassword(QStringLiteral("a@example.test"), QStringLiteral("Wrong-Horse-77"))),
               AuthException);
}

}  // namespace
}  // namespace qv::platform::auth
