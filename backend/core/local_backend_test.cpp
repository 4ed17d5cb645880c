/*
 * Tests a whole LocalBackend with in-memory databases, a temporary data folder and a fake clock.
 * The account tests ask auth for a mail, read it from the outbox folder, take the link out of its
 * text and use the page behind it over real HTTP. Others call a role-checked callable and send
 * pushes through a gateway owned by the test. The last test builds its own backend, because it
 * needs a different listening address and a public origin.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/membership_checks.h"
#include "backend/core/push_sender.h"
#include "backend/core/request_fields.h"
#include "backend/files/file_server.h"
#include "backend/files/loopback_http_server.h"
#include "backend/mail/outbox.h"
#include "config/build_settings.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/messaging/push_gateway.h"
#include "platform/testing/browser/headless_browser.h"
#include "platform/testing/support/front_door.h"
#include "platform/testing/support/http_request.h"

namespace qv::backend {
namespace {

using platform::async::Task;
using platform::async::waitFor;
namespace docdb = platform::docdb;

using platform::testing::HttpAnswer;
using platform::testing::postForm;
using platform::testing::sendHttp;

// Encoded as a browser sends a form: "+" stands for a space, so a literal
// "+" travels as %2B.
QByteArray formBody(const QList<std::pair<QString, QString>>& fields) {
  // "Brand+New Pass 1" becomes "Brand%2BNew+Pass+1": percent-encoding deals with the literal plus
  // first, so the later swap touches only spaces. Names are not encoded and must need no escaping.
  QByteArrayList parts;
  for (const auto& [name, value] : fields)
    parts.append(name.toUtf8() + '=' + QUrl::toPercentEncoding(value).replace("%20", "+"));
  return parts.join('&');
}

class LocalBackendTest : public testing::Test {
 protected:
  // Returns the text of the single mail in the outbox. It uses EXPECT because ASSERT works only in
  // functions that return void, so after a wrong count it still goes on to read the first file.
  QString onlyMail() {
    const QDir outbox(data.filePath("outbox"));
    const QStringList mails = outbox.entryList({"*.eml"}, QDir::Files);
    EXPECT_EQ(mails.size(), 1);
    QFile file(outbox.filePath(mails.value(0)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }

  // Writes through the trusted session, so the access rules do not apply. `path` is the full path
  // of the member document.
  void setMember(const QString& path, const QString& role) {
    waitFor(local.services().database.doc(path).set({{"role", docdb::Value(role)}}));
  }

  // The order of these members matters. `local` keeps files in the folder and clears its mailer
  // from auth when destroyed, so both must be declared before it and outlive it.
  QTemporaryDir data;
  platform::async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  platform::auth::Auth auth{{":memory:", {}, platform::auth::PasswordHasher::Strength::minimal, &clock}};
  std::shared_ptr<docdb::Database> database = docdb::Database::open({":memory:", nullptr, &clock});
  platform::messaging::PushGateway gateway;
  // Filled by position: folder, auth, database, push, clock. The HTTP options keep their defaults,
  // so the pages listen on loopback at a free port.
  LocalBackend local{{data.path(), &auth, database, &gateway, &clock}};
  platform::functions::Functions functions{local.callables(), auth, clock};
};

TEST_F(LocalBackendTest, ResetLinkInTheOutboxSetsANewPasswordOnce) {
  waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77"));
  waitFor(auth.signOut());
  waitFor(auth.sendPasswordResetEmail("ada@example.com"));

  const QString mail = onlyMail();
  EXPECT_TRUE(mail.contains("To: ada@example.com"));
  // The port differs from run to run, so the pattern accepts any number. The query runs up to the
  // next white space.
  const QRegularExpressionMatch link = QRegularExpression(R"(http://127\.0\.0\.1:\d+/auth/action\?\S+)").match(mail);
  ASSERT_TRUE(link.hasMatch()) << mail.toStdString();
  const QUrl url(link.captured(0));
  // Decoded fully here because formBody encodes it again for the post.
  const QString code = QUrlQuery(url).queryItemValue("oobCode", QUrl::FullyDecoded);

  const HttpAnswer formPage = sendHttp("GET", url);
  EXPECT_EQ(formPage.status, 200);
  EXPECT_TRUE(formPage.body.contains("name=\"newPassword\""));

  const QUrl action = local.actionPageUrl();
  // A refused password must not use up the code, which the next post sends again and expects to
  // work.
  EXPECT_EQ(postForm(action, formBody({{"mode", "resetPassword"}, {"oobCode", code}, {"newPassword", "short"}})).status,
            400)
      << "weak password";
  // The plus and the spaces test the form decoding: the sign-in below succeeds only if the server
  // stored exactly this text.
  const QByteArray form = formBody({{"mode", "resetPassword"}, {"oobCode", code}, {"newPassword", "Brand+New Pass 1"}});
  const HttpAnswer done = postForm(action, form);
  EXPECT_EQ(done.status, 200);
  EXPECT_TRUE(done.body.contains("Password changed"));

  EXPECT_NO_THROW(waitFor(auth.signInWithEmailAndPassword("ada@example.com", "Brand+New Pass 1")));
  // The same form a second time must fail, since the code was spent by the first success.
  const HttpAnswer again = postForm(action, form);
  EXPECT_EQ(again.status, 400);
  EXPECT_TRUE(again.body.contains("already used"));
}

TEST_F(LocalBackendTest, EmailChangeLinkSwitchesTheAddress) {
  waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77"));
  // The mail must go to the new address, and the account changes over once the link's form is
  // posted.
  waitFor(auth.verifyBeforeUpdateEmail("ada.new@example.com"));
  const QString mail = onlyMail();
  EXPECT_TRUE(mail.contains("To: ada.new@example.com"));
  const QUrl url(QRegularExpression(R"(http://127\.0\.0\.1:\d+/auth/action\?\S+)").match(mail).captured(0));
  EXPECT_TRUE(sendHttp("GET", url).body.contains("Use this email"));
  const QString code = QUrlQuery(url).queryItemValue("oobCode", QUrl::FullyDecoded);
  EXPECT_EQ(postForm(local.actionPageUrl(), formBody({{"mode", "verifyAndChangeEmail"}, {"oobCode", code}})).status,
            200);
  // Read from the session that was open all along, without signing in again.
  EXPECT_EQ(auth.currentUser()->email, QString("ada.new@example.com"));
}

TEST_F(LocalBackendTest, RoleChecksReadTheTrustedDatabase) {
  local.callables().registerCallable("sampleStaffOnly", [this](CallableRequest request) -> Task<QVariantMap> {
    const CallerIdentity caller = requireSignedIn(request);
    const QString teamId = requireDocumentId(request.data, "teamId");
    const QString role = co_await requireTeamRole(local.services().database, teamId, caller.uid, kTeamStaffRoles);
    co_return QVariantMap{{"role", role}};
  });
  const QString uid = waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77")).user.uid;
  setMember("teams/coached/members/" + uid, "coach");
  setMember("teams/played/members/" + uid, "player");
  // "wizard" is not a role requireTeamRole knows, so it reads as "player", which is not among the
  // staff roles.
  setMember("teams/odd/members/" + uid, "wizard");

  // Returns either the role or the error code, so success and refusal can be compared in the same
  // way.
  const auto outcome = [&](const QString& teamId) -> QString {
    try {
      return waitFor(functions.httpsCallable("sampleStaffOnly").call({{"teamId", teamId}})).value("role").toString();
    } catch (const platform::functions::FunctionsException& error) {
      return error.code();
    }
  };
  EXPECT_EQ(outcome("coached"), "coach");
  EXPECT_EQ(outcome("played"), "permission-denied");
  EXPECT_EQ(outcome("odd"), "permission-denied") << "an unknown role counts as player";
  EXPECT_EQ(outcome("elsewhere"), "permission-denied");
  // requireDocumentId refuses the slashes before the role is looked up. requireTeamRole alone
  // would have answered "permission-denied".
  EXPECT_EQ(outcome("coached/members/x"), "invalid-argument");
}

struct Inbox : platform::messaging::PushReceiver {
  QList<platform::messaging::PushMessage> received;
  void receive(const platform::messaging::PushMessage& message) override { received.append(message); }
};

TEST_F(LocalBackendTest, PushesReachLiveTokensAndDropStaleOnes) {
  Inbox inbox;
  // Only this token has a receiver. "stale-token", stored beside it below, has none.
  gateway.attach("live-token", &inbox);
  waitFor(
      local.services()
          .database.doc("users/u1")
          .set({{"fcmTokens", docdb::Value(docdb::Array{docdb::Value("live-token"), docdb::Value("stale-token")})}}));
  platform::messaging::PushMessage message;
  message.data = {{"type", "poll_created"}, {"teamId", "t1"}};
  // The result counts the deliveries: one of the user's two tokens. A user without a document
  // gives 0 rather than an error.
  EXPECT_EQ(waitFor(local.services().push.sendToUser("u1", message)), 1);
  EXPECT_EQ(waitFor(local.services().push.sendToUser("nobody", message)), 0);

  const docdb::DocumentSnapshot user = waitFor(local.services().database.doc("users/u1").get());
  // Sending also rewrote the user's document, leaving only the token that was reached.
  EXPECT_EQ(*user.get("fcmTokens"), docdb::Value(docdb::Array{docdb::Value("live-token")}));
  // Lets queued events run while the inbox still exists. It is then detached, because the gateway
  // belongs to the fixture and outlives this local object.
  QEventLoop().processEvents();
  gateway.detach("live-token");
}

// On a server machine the pages listen at a named address behind a front
// door, and the settings name its origin: the mailed link starts with it,
// keeps the way back into the app, and the form it opens in a real browser
// is accepted from that origin, not from what the request says.
TEST(LocalBackendBehindAFrontDoorTest, TheResetLinkWorksInARealBrowserAtThePublicOrigin) {
  platform::testing::FrontDoor door;
  // The origin names the door's port, so the door must exist before the backend is configured.
  const QUrl origin(QStringLiteral("http://localhost:%1").arg(door.port()));
  QTemporaryDir data;
  platform::async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  platform::auth::Auth auth{{":memory:", {}, platform::auth::PasswordHasher::Strength::minimal, &clock}};
  platform::messaging::PushGateway gateway;
  LocalBackend local{{.dataFolder = data.path(),
                      .auth = &auth,
                      .database = docdb::Database::open({":memory:", nullptr, &clock}),
                      .push = &gateway,
                      .clock = &clock,
                      .httpAddress = QHostAddress(QStringLiteral("127.0.0.2")),
                      .httpOrigin = origin}};
  // No port was set, so the real one is known only after construction, and the door can be pointed
  // at it only now.
  const quint16 pagesPort = quint16(local.services().fileServer.http().port());
  door.forwardTo(QHostAddress(QStringLiteral("127.0.0.2")), pagesPort);

  waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77"));
  waitFor(auth.signOut());
  // arg() with one value replaces only the lowest marker, %1, so the "%2" of the encoded slash
  // stays as written.
  const QString back = QStringLiteral("https://%1/login?redirect=%2Fteams").arg(build::kWebAppHost);
  waitFor(auth.sendPasswordResetEmail("ada@example.com", back));
  const QDir outbox(data.filePath("outbox"));
  QFile mail(outbox.filePath(outbox.entryList({"*.eml"}, QDir::Files).value(0)));
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  const QRegularExpressionMatch link =
      QRegularExpression(QRegularExpression::escape(origin.toString()) + R"(/auth/action\?\S+)").match(text);
  ASSERT_TRUE(link.hasMatch()) << "the link starts with the front door's origin: " << text.toStdString();
  EXPECT_TRUE(link.captured(0).contains("continueUrl=")) << link.captured(0).toStdString();

  platform::testing::HeadlessBrowser browser;
  browser.open(QUrl(link.captured(0)));
  // Stops here if the form did not open, since the steps below need its field and button.
  ASSERT_EQ(browser.title(), "Choose a new password") << browser.bodyText().toStdString();
  browser.typeInto(QStringLiteral("input[name=newPassword]"), QStringLiteral("Brand-New-1"));
  browser.clickAndWaitForPage(QStringLiteral("button[type=submit]"));
  EXPECT_EQ(browser.title(), "Password changed") << browser.bodyText().toStdString();
  // Without a link on the page the expression gives null, so the comparison fails instead of the
  // script throwing.
  EXPECT_EQ(browser.evaluate(QStringLiteral("document.querySelector('a') && document.querySelector('a').href")),
            QJsonValue(back));
  // Shows that the password typed in the browser reached the auth service, not just that the page
  // reported success.
  waitFor(auth.signInWithEmailAndPassword("ada@example.com", "Brand-New-1"));
}

}  // namespace
}  // namespace qv::backend
