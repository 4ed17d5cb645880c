// The signing key of ID tokens kept sealed by a sealing key (the backend
// server's key file): never stored plain, opened only by the same key, and a
// key stored plain until now sealed on the next open with no copy left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/async/task.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/sqlite/sqlite.h"

namespace qv::platform::auth {
namespace {

using async::waitFor;

const QByteArray kSealingKey(32, '\x21');

class SealedSigningKeyTest : public testing::Test {
 protected:
  AuthOptions options(const QByteArray& sealingKey) {
    AuthOptions result;
    result.accountsPath = accountsPath();
    result.hashStrength = PasswordHasher::Strength::minimal;
    result.clock = &clock;
    result.sealingKey = sealingKey;
    return result;
  }
  QString accountsPath() const { return dir.filePath(QStringLiteral("accounts.sqlite")); }

  // An ID token of a signed-in account, as a server signs one for an app.
  QString tokenFrom(Auth& auth) {
    waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77"));
    return waitFor(auth.getIdToken());
  }

  QString openingCode(const QByteArray& sealingKey) {
    try {
      Auth auth(options(sealingKey));
      return {};
    } catch (const AuthException& error) {
      return error.code();
    }
  }

  // Every byte the store's files hold.
  QByteArray filesOfTheStore() const {
    QByteArray all;
    for (const char* suffix : {"", "-wal", "-journal"}) {
      QFile file(accountsPath() + QLatin1String(suffix));
      if (file.open(QIODevice::ReadOnly)) all += file.readAll();
    }
    return all;
  }

  QByteArray storedValue(const char* name) const {
    sqlite::Connection db(accountsPath());
    sqlite::Statement select(db, "SELECT value FROM installation WHERE name = ?1");
    select.bind(1, name);
    return select.step() ? select.blob(0) : QByteArray();
  }

  QTemporaryDir dir;
  async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
};

TEST_F(SealedSigningKeyTest, ASealedKeyOpensOnlyWithItsSealingKey) {
  QString token;
  {
    Auth server(options(kSealingKey));
    token = tokenFrom(server);
  }
  EXPECT_TRUE(storedValue("signingKey").isEmpty());
  EXPECT_FALSE(storedValue("sealedSigningKey").isEmpty());

  Auth reopened(options(kSealingKey));
  EXPECT_FALSE(reopened.verifyIdToken(token).uid.isEmpty());

  EXPECT_EQ(openingCode(QByteArray(32, '\x22')), "wrong-sealing-key");
  EXPECT_EQ(openingCode({}), "sealing-key-required");
}

TEST_F(SealedSigningKeyTest, APlainKeyIsSealedOnTheFirstOpenWithASealingKeyAndErased) {
  QString token;
  {
    Auth before(options({}));
    token = tokenFrom(before);
  }
  const QByteArray plainKey = storedValue("signingKey");
  ASSERT_EQ(plainKey.size(), 32);
  ASSERT_TRUE(filesOfTheStore().contains(plainKey));

  {
    Auth sealed(options(kSealingKey));
    // Tokens signed before the key was sealed still verify.
    EXPECT_FALSE(sealed.verifyIdToken(token).uid.isEmpty());
    EXPECT_FALSE(filesOfTheStore().contains(plainKey));
  }
  EXPECT_TRUE(storedValue("signingKey").isEmpty());
  EXPECT_FALSE(filesOfTheStore().contains(plainKey));
  EXPECT_EQ(openingCode(QByteArray(32, '\x22')), "wrong-sealing-key");
}

}  // namespace
}  // namespace qv::platform::auth
