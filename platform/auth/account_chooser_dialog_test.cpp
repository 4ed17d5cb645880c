/*
 * Drives the real sign-in sheet through its object names and checks the account it yields. The
 * sheet is open by the time choose returns its task, so a test finds it at once, fills it in and
 * queues the closing action for the event loop that waitFor runs. The 5 s limit makes a sheet that
 * never answers fail the test instead of hanging it.
 */
#include "platform/auth/account_chooser_dialog.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "platform/auth/auth_exception.h"
#include "platform/auth/auth_user.h"

namespace qv::platform::auth {
namespace {

using namespace std::chrono_literals;

// Skips hidden windows, so a closed sheet that has not been deleted yet is not mistaken for an
// open one. Gives null when none is open.
QDialog* openChooser() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "identity_chooser_dialog" && widget->isVisible()) return qobject_cast<QDialog*>(widget);
  }
  return nullptr;
}

TEST(AccountChooserDialogTest, GoogleNeedsTheClientIdentifierFirst) {
  AccountChooserDialog chooser;
  EXPECT_THROW(async::waitFor(chooser.choose(kGoogleProviderId, {})), AuthException);
  EXPECT_EQ(openChooser(), nullptr);
}

TEST(AccountChooserDialogTest, OffersKnownAccountsAndReturnsTheTypedOne) {
  AccountChooserDialog chooser;
  // Any text will do, as choose only tests that an identifier was set.
  chooser.initialize(QStringLiteral("client-1"));
  auto choice = chooser.choose(kGoogleProviderId, {{"known@example.com", "Known", std::nullopt}});
  QDialog* dialog = openChooser();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Sign in with Google");
  auto* email = dialog->findChild<QComboBox*>("identity_chooser_email");
  EXPECT_EQ(email->itemText(0), "known@example.com");
  QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);

  email->setEditText("typed");
  EXPECT_FALSE(ok->isEnabled()) << "no address yet";
  // The outer spaces must be gone from the result; the untouched last name must come back as
  // nullopt, not as an empty string.
  email->setEditText(" new@example.com ");
  dialog->findChild<QLineEdit*>("identity_chooser_given_name")->setText("Ann");
  // Clicked from inside the event loop, as a person clicks: the fields are
  // read after the dialog has closed.
  QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
  EXPECT_EQ(async::waitFor(async::withTimeout(std::move(choice), 5s)),
            (ChosenAccount{"new@example.com", "Ann", std::nullopt}));
}

TEST(AccountChooserDialogTest, ClosingTheSheetCancels) {
  AccountChooserDialog chooser;
  auto choice = chooser.choose(kAppleProviderId, {});
  QDialog* dialog = openChooser();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Sign in with Apple");
  // The dialog is the timer's context object, so the call is dropped if the dialog goes first.
  QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
  EXPECT_EQ(async::waitFor(async::withTimeout(std::move(choice), 5s)), std::nullopt);
}

}  // namespace
}  // namespace qv::platform::auth
