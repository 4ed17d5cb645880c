/*
 * Opens the forgot-password route, types addresses, sends them and checks what the page shows and
 * which mails reached the outbox folder. The fixture signs ada in and out again first, so each
 * test starts signed out. The outbox is read from the mail files themselves, so the tests can tell
 * a notice on the screen from a mail that was really written.
 */
#include "features/accounts/views/reset/forgot_password_screen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "core/backend/backend_app.h"
#include "core/ui/fields/field_editors.h"
#include "features/accounts/views/reset/reset_link_sent_notice.h"
#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "features/accounts/views/sign_in/sign_in_pages_fixture.h"

namespace qv::accounts {
namespace {

class ForgotPasswordScreenTest : public testing::SignInPagesTest {
 protected:
  ForgotPasswordScreenTest()
      : SignInPagesTest({{"forgot-password", [] { return std::make_unique<ForgotPasswordScreen>(); }}}) {
    signInWithPassword("ada");
    harness.signOut();
  }
  ForgotPasswordScreen* screen() const { return page<ForgotPasswordScreen>(); }
  // The recipients of the mails in the outbox.
  QStringList mailedTo() const {
    QStringList to;
    const QDir outbox(harness.app().backend().services().outbox.folder());
    for (const QString& name : outbox.entryList({"*.eml"}, QDir::Files, QDir::Name)) {
      QFile mail(outbox.filePath(name));
      mail.open(QIODevice::ReadOnly);
      for (const QByteArray& line : mail.readAll().split('\n')) {
        if (line.startsWith("To: ")) to << QString::fromUtf8(line.mid(4)).trimmed();
      }
    }
    return to;
  }
};

TEST_F(ForgotPasswordScreenTest, TheNoticeNamesTheTrimmedAddressAndOutlivesALaterFailure) {
  go("/login/forgot-password");
  EXPECT_EQ(screen()->notice(), nullptr);
  EXPECT_FALSE(enabled(screen()->sendButton()));
  type(screen()->emailField(), "  ada@example.com  ");
  press(screen()->sendButton());
  ASSERT_NE(screen()->notice(), nullptr);
  EXPECT_EQ(screen()->notice()->text(),
            "If an account exists for ada@example.com, a reset link is on its way. Check spam if it hasn't arrived "
            "in a few minutes.");
  EXPECT_EQ(mailedTo(), QStringList{"ada@example.com"});

  // Malformed text ends in a snackbar message, and the notice keeps the address of the last link
  // that went out.
  type(screen()->emailField(), "not an address");
  press(screen()->sendButton());
  EXPECT_EQ(snackbar(), "That doesn't look like an email address.");
  EXPECT_TRUE(screen()->notice()->text().contains("ada@example.com"));

  // The wording is the same for an address without an account; no mail goes.
  type(screen()->emailField(), "nobody@example.com");
  press(screen()->sendButton());
  EXPECT_TRUE(screen()->notice()->text().startsWith("If an account exists for nobody@example.com,"));
  EXPECT_EQ(mailedTo(), QStringList{"ada@example.com"});
}

TEST_F(ForgotPasswordScreenTest, TheDoneKeySendsAndTheBackArrowReturnsToLogin) {
  // The redirect is percent-encoded in the query: %2Fteams%2Ft1 stands for /teams/t1.
  go("/login/forgot-password?redirect=%2Fteams%2Ft1");
  EXPECT_EQ(screen()->frame()->footer(), nullptr);
  ASSERT_NE(screen()->frame()->backButton(), nullptr);
  type(screen()->emailField(), "ada@example.com");
  QTest::keyClick(screen()->emailField()->lineEdit(), Qt::Key_Return);
  harness.settle();
  EXPECT_NE(screen()->notice(), nullptr);

  press(screen()->frame()->backButton());
  EXPECT_EQ(routeName(), "login");
}

}  // namespace
}  // namespace qv::accounts
