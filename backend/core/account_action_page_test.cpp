/*
 * Drives the account action page over HTTP on a loopback server, with an in-memory auth service
 * behind it. Most tests write raw requests by hand, to send heads, origins and hosts a browser
 * would not; the last uses a headless browser. A mailer that only records codes takes the place of
 * mail, and signing in tells whether a password really changed.
 */
#include "backend/core/account_action_page.h"

#include <gmock/gmock.h>

#include <QUrl>

#include "backend/files/loopback_http_server.h"
#include "backend/files/raw_http_client.h"
#include "config/build_settings.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/auth/auth_exception.h"
#include "platform/testing/browser/headless_browser.h"

namespace qv::backend {
namespace {

using files::testing::BodyMode;
using files::testing::peakMemoryKiB;
using files::testing::rawRequest;
using platform::async::waitFor;

// Both kinds of mail add to one list, so codes.last() belongs to the latest mail of either kind.
struct Mailer : platform::auth::AuthActionMailer {
  QStringList codes;
  void sendPasswordReset(const QString&, const QString& code, const std::optional<QString>&) override {
    codes.append(code);
  }
  void sendEmailChangeConfirmation(const QString&, const QString& code) override { codes.append(code); }
};

class AccountActionPageTest : public testing::Test {
 protected:
  AccountActionPageTest() {
    auth.setActionMailer(&mailer);
    addAccountActionPage(http, auth);
  }

  // Each extra header must bring its own line end, because the blank line that closes the head
  // follows directly.
  QByteArray post(const QByteArray& body, const QByteArray& extraHeaders = {}, const QByteArray& host = {}) {
    return "POST /auth/action HTTP/1.1\r\nHost: " + (host.isEmpty() ? http.hostHeader() : host) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n" + extraHeaders + "\r\n" + body;
  }

  // Creates the account, asks for a reset and returns the form body that would set Brand-New-1. A
  // test calls it at most once, since it registers the same address each time. The code is
  // percent-encoded so that a + in it is not read as a space.
  QByteArray resetForm() {
    waitFor(auth.createUserWithEmailAndPassword("ada@example.com", "Correct-Horse-77"));
    waitFor(auth.sendPasswordResetEmail("ada@example.com"));
    return "mode=resetPassword&oobCode=" + QUrl::toPercentEncoding(mailer.codes.last()) + "&newPassword=Brand-New-1";
  }

  // Returns the error code when sign-in fails and an empty string when it works, signing out again
  // so that the check leaves no one signed in.
  QString failureOf(const QString& password) {
    try {
      waitFor(auth.signInWithEmailAndPassword("ada@example.com", password));
      waitFor(auth.signOut());
      return {};
    } catch (const platform::auth::AuthException& error) {
      return error.code();
    }
  }

  // Declared before auth, which is built with its address and so needs it to exist first and go
  // last.
  platform::async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  platform::auth::Auth auth{{":memory:", {}, platform::auth::PasswordHasher::Strength::minimal, &clock}};
  Mailer mailer;
  files::LoopbackHttpServer http;
};

TEST_F(AccountActionPageTest, AnOversizedFormIsRefusedBeforeItIsRead) {
  const QByteArray head = "POST /auth/action HTTP/1.1\r\nHost: " + http.hostHeader() +
                          "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 1073741824\r\n\r\n";
  const qint64 before = peakMemoryKiB(true);
  // The head announces 1 GiB and 128 << 20 is 128 MiB; growth below 32 * 1024 KiB, which is 32
  // MiB, shows that no such body was held in memory.
  const auto answer = rawRequest(http.port(), head, BodyMode::Plain, 128 << 20);
  const qint64 growth = peakMemoryKiB() - before;
  EXPECT_EQ(answer.status, 413) << answer.text.toStdString();
  EXPECT_LT(growth, 32 * 1024) << "peak memory grew by " << growth << " KiB";
  // Just over the bound is refused too; a real form fits well within it.
  EXPECT_EQ(rawRequest(http.port(), post(QByteArray(kMaxActionFormBytes + 1, 'a'))).status, 413);
  // With no Content-Length the head does not tell the size, so the bound has to hold while chunks
  // arrive.
  const auto chunked =
      rawRequest(http.port(),
                 "POST /auth/action HTTP/1.1\r\nHost: " + http.hostHeader() + "\r\nTransfer-Encoding: chunked\r\n\r\n",
                 BodyMode::Chunked, 64 << 20);
  EXPECT_EQ(chunked.status, 413);
}

TEST_F(AccountActionPageTest, AFormFromAnotherOriginIsRefused) {
  const QByteArray form = resetForm();
  // Another site, the "null" origin, and the right port under a host name that baseUrl does not
  // use, which fails because origins are compared as text.
  for (const QByteArray& origin : {QByteArray("https://evil.example"), QByteArray("null"),
                                   "http://localhost:" + QByteArray::number(http.port())}) {
    const auto answer = rawRequest(http.port(), post(form, "Origin: " + origin + "\r\n"));
    EXPECT_EQ(answer.status, 403) << origin.toStdString();
  }
  EXPECT_EQ(failureOf("Brand-New-1"), "invalid-credential") << "the refused forms changed nothing";
  // The same form with the same code now goes through, so the refusals had not used the code up.
  const auto own = rawRequest(http.port(), post(form, "Origin: " + http.baseUrl().toString().toUtf8() + "\r\n"));
  EXPECT_EQ(own.status, 200) << own.text.toStdString();
  EXPECT_EQ(failureOf("Brand-New-1"), "");
}

// The page's own code does not look at Host; the server it is added to answers 421, for POST and
// GET alike.
TEST_F(AccountActionPageTest, AForeignHostIsRefused) {
  const QByteArray form = resetForm();
  EXPECT_EQ(rawRequest(http.port(), post(form, {}, "attacker.example")).status, 421);
  EXPECT_EQ(rawRequest(http.port(), "GET /auth/action?mode=resetPassword&oobCode=x HTTP/1.1\r\nHost: a.example\r\n\r\n")
                .status,
            421);
  EXPECT_EQ(failureOf("Brand-New-1"), "invalid-credential");
}

TEST_F(AccountActionPageTest, AChangedPasswordLeadsBackOnlyToTheAppsOwnPages) {
  // arg fills the lowest marker, %1, and leaves %2Fteams alone. Encoding makes that %252Fteams,
  // which the page decodes once, back to the %2Fteams that the last check looks for.
  const QByteArray ours =
      QUrl::toPercentEncoding(QStringLiteral("https://%1/login?redirect=%2Fteams").arg(build::kWebAppHost));
  // The code c was never issued; showing the form does not look it up.
  const auto shown = rawRequest(http.port(), "GET /auth/action?mode=resetPassword&oobCode=c&continueUrl=" + ours +
                                                 " HTTP/1.1\r\nHost: " + http.hostHeader() + "\r\n\r\n");
  EXPECT_TRUE(shown.text.contains("name=\"continueUrl\"")) << shown.text.toStdString();

  for (const QByteArray& foreign :
       {QByteArray("https%3A%2F%2Fevil.example%2Flogin"), QByteArray("javascript%3Aalert(1)"),
        QByteArray("http%3A%2F%2F") + QByteArray(build::kWebAppHost) + "%2Flogin"}) {
    const auto page = rawRequest(http.port(), "GET /auth/action?mode=resetPassword&oobCode=c&continueUrl=" + foreign +
                                                  " HTTP/1.1\r\nHost: " + http.hostHeader() + "\r\n\r\n");
    EXPECT_FALSE(page.text.contains("continueUrl")) << foreign.toStdString();
  }

  const auto changed = rawRequest(http.port(), post(resetForm() + "&continueUrl=" + ours));
  EXPECT_EQ(changed.status, 200);
  EXPECT_TRUE(changed.text.contains(">Back to Quorvale</a>")) << changed.text.toStdString();
  EXPECT_TRUE(
      changed.text.contains(QStringLiteral("https://%1/login?redirect=%2Fteams").arg(build::kWebAppHost).toUtf8()));
}

// The links as a mail carries them, opened and sent in a real browser: the
// browser names the page's own origin on the form it sends, and only that.
TEST_F(AccountActionPageTest, TheLinksWorkInARealBrowser) {
  platform::testing::HeadlessBrowser browser;
  const QString base = http.baseUrl().toString() + QStringLiteral("/auth/action?mode=");
  // Called for the mail it causes; the body it returns is not used, as the browser sends the
  // page's own form.
  resetForm();
  browser.open(QUrl(base + QStringLiteral("resetPassword&oobCode=") + QUrl::toPercentEncoding(mailer.codes.last())));
  ASSERT_EQ(browser.title(), "Choose a new password") << browser.bodyText().toStdString();
  browser.typeInto(QStringLiteral("input[name=newPassword]"), QStringLiteral("Brand-New-1"));
  browser.clickAndWaitForPage(QStringLiteral("button[type=submit]"));
  EXPECT_EQ(browser.title(), "Password changed") << browser.bodyText().toStdString();
  EXPECT_EQ(failureOf("Brand-New-1"), "");

  // Asking for a new email is done signed in; the sign-out before the link is opened shows that
  // applying the code needs no session.
  waitFor(auth.signInWithEmailAndPassword("ada@example.com", "Brand-New-1"));
  waitFor(auth.verifyBeforeUpdateEmail("ada.new@example.com"));
  waitFor(auth.signOut());
  browser.open(
      QUrl(base + QStringLiteral("verifyAndChangeEmail&oobCode=") + QUrl::toPercentEncoding(mailer.codes.last())));
  ASSERT_EQ(browser.title(), "Confirm your new email") << browser.bodyText().toStdString();
  browser.clickAndWaitForPage(QStringLiteral("button[type=submit]"));
  EXPECT_EQ(browser.title(), "Email changed") << browser.bodyText().toStdString();
  // Throws, and so fails the test, unless the account now answers to the new address with its
  // password unchanged.
  waitFor(auth.signInWithEmailAndPassword("ada.new@example.com", "Brand-New-1"));
}

}  // namespace
}  // namespace qv::backend
