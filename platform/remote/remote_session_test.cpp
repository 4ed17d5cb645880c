/*
 * Restarts an app on one session file and checks who is signed in afterwards. A restart is a new
 * LoopbackApp with the same path, against a server that keeps running. The tests cover a session
 * that is still good, one the server has ended in the meantime, and files that cannot be used, and
 * they look at the file itself for its permissions, contents and removal.
 */
#include <gtest/gtest.h>

#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QTemporaryDir>

#include "platform/auth/auth_exception.h"
#include "platform/remote/loopback_fixture.h"

namespace qv::platform::remote::testing {
namespace {

using async::waitFor;

// An app's sign-in on the server kept in its session file across restarts.
class RemoteSessionTest : public ::testing::Test {
 protected:
  std::unique_ptr<LoopbackApp> startApp() {
    return std::make_unique<LoopbackApp>(server.endpoint->url(), server.clock, QList<QSslCertificate>{}, sessionPath);
  }

  LoopbackServer server;
  QTemporaryDir folder;
  // Built from `folder`, so it has to be declared after it.
  QString sessionPath = folder.filePath(QStringLiteral("server-session"));
};

TEST_F(RemoteSessionTest, ASignInSurvivesARestartUntilSignOut) {
  std::unique_ptr<LoopbackApp> app = startApp();
  const QString uid =
      waitFor(app->accounts->createUserWithEmailAndPassword("keeper@example.com", "password123")).user.uid;
  const QString idToken = waitFor(app->accounts->getIdToken());
  QFile file(sessionPath);
  ASSERT_TRUE(file.exists());
  // Clears the owner's and user's read and write bits; what is left must be nothing. A file
  // readable by its group would leave ReadGroup and fail.
  EXPECT_EQ(file.permissions() &
                ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is base64, so it is decoded first; a search of the raw text would miss a token that
  // was there.
  EXPECT_FALSE(QByteArray::fromBase64(file.readAll()).contains(idToken.toLatin1())) << "an ID token is not kept";
  file.close();

  // The new app is built before the assignment destroys the old one, so both exist for a moment.
  app = startApp();
  ASSERT_TRUE(app->accounts->currentUser().has_value());
  EXPECT_EQ(app->accounts->currentUser()->uid, uid);
  // No ID token was kept, so this one has to be obtained anew with the restored session.
  const QString fresh = waitFor(app->accounts->getIdToken());
  EXPECT_EQ(server.accounts->verifyIdToken(fresh).uid, uid);

  waitFor(app->accounts->signOut());
  EXPECT_FALSE(QFile::exists(sessionPath));
  app = startApp();
  EXPECT_FALSE(app->accounts->currentUser().has_value());
}

TEST_F(RemoteSessionTest, ASessionTheServerEndedSignsTheRestartedAppOut) {
  std::unique_ptr<LoopbackApp> app = startApp();
  const QString uid =
      waitFor(app->accounts->createUserWithEmailAndPassword("keeper@example.com", "password123")).user.uid;
  // The app is gone before the account is deleted, so it can learn of it only after the restart.
  app.reset();
  server.accounts->deleteAccount(uid);

  app = startApp();
  // The restored session is refused here, and that refusal signs the app out and removes the file.
  EXPECT_THROW(waitFor(app->accounts->getIdToken()), auth::AuthException);
  EXPECT_FALSE(app->accounts->currentUser().has_value());
  EXPECT_FALSE(QFile::exists(sessionPath));
}

// A session whose time is past what a clock holds (it would wrap round).
QByteArray sessionFarInTheFuture() {
  auth::ClientSession session;
  session.credential.user.uid = QStringLiteral("u1");
  session.refreshToken = QStringLiteral("refresh");
  QCborMap map = auth::encodeClientSession(session);
  // Replaces the encoded time in an otherwise complete session, so the time is the only thing
  // wrong with it. The value still fits a qint64.
  map.insert(QStringLiteral("created"), qint64(1) << 62);
  return map.toCborValue().toCbor().toBase64();
}

TEST_F(RemoteSessionTest, ADamagedSessionFileStartsSignedOut) {
  for (const QByteArray& damaged :
       {QByteArray("not base64 at all!"), QByteArray("oWF4AQ=="), QByteArray(), sessionFarInTheFuture()}) {
    QFile file(sessionPath);
    // WriteOnly truncates, so each case replaces the whole file of the one before.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    std::unique_ptr<LoopbackApp> app = startApp();
    EXPECT_FALSE(app->accounts->currentUser().has_value()) << damaged.constData();
  }
}

}  // namespace
}  // namespace qv::platform::remote::testing
