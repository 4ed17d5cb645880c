/*
 * Drives the account section through its widgets: changing the email address, changing the
 * password and deleting the account. Each fixture test starts signed in on a page holding the
 * sign-in methods and the delete button, taps a button, finds the opened sheet by its type and
 * acts in it. Work that ends later is waited for with waitUntil before its results are checked.
 * Moving the harness clock forward ages the sign-in.
 */
#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_deletion_controller.h"
#include "features/accounts/views/account_security/change_email_sheet.h"
#include "features/accounts/views/account_security/change_password_sheet.h"
#include "features/accounts/views/account_security/delete_account_button.h"
#include "features/accounts/views/account_security/reauth_dialog.h"
#include "features/accounts/views/account_security/sign_in_methods_section.h"
#include "features/accounts/views/settings_frame/settings_fixture.h"
#include "platform/testing/qt_printers.h"

namespace qv::accounts {
namespace {

// The account section's pieces on one page.
class AccountPage : public QWidget {
 public:
  // Both widgets are made without a parent; adding them to the layout hands them to this page,
  // which then deletes them.
  AccountPage() : methods(new SignInMethodsSection()), deletion(new DeleteAccountButton()) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methods);
    layout->addWidget(deletion);
    layout->addStretch(1);
  }
  SignInMethodsSection* methods;
  DeleteAccountButton* deletion;
};

class AccountSecurityTest : public testing::SettingsTest {
 protected:
  AccountSecurityTest() : SettingsTest({{"settings", [](const auto&) { return std::make_unique<AccountPage>(); }}}) {
    // Signing in comes first, so the page is opened with a user and its sections have an account
    // to show.
    uid = signInAs(QStringLiteral("ada"));
    go("/account/settings");
  }
  AccountPage* account() const { return page<AccountPage>(); }
  bool deleting() { return harness.container().read(deleteAccountProvider).isLoading(); }
  QString uid;
};

TEST(ReauthLabelTest, GoogleAndAppleAreNamedAndPasswordsAreNot) {
  EXPECT_EQ(reauthProviderLabel(SignInMethod::google), std::optional<QString>("Google"));
  EXPECT_EQ(reauthProviderLabel(SignInMethod::apple), std::optional<QString>("Apple"));
  EXPECT_EQ(reauthProviderLabel(SignInMethod::password), std::nullopt);
}

TEST_F(AccountSecurityTest, TheEmailSheetSendsToTheTrimmedAddressAndShowsWhereItWent) {
  tap(account()->methods->changeEmailButton());
  auto* sheet = sheetContent<ChangeEmailSheet>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->passwordField(), nullptr);
  sheet->emailField()->setText(QStringLiteral("  new-ada.example.com "));
  sheet->passwordField()->setText(QString::fromLatin1(testing::kSettingsPassword));
  harness.settle();
  // A password is already filled in, so the missing @ alone keeps the button off.
  EXPECT_FALSE(enabled(sheet->button()));
  sheet->emailField()->setText(QStringLiteral("  new-ada@example.com "));
  harness.settle();
  ASSERT_TRUE(enabled(sheet->button()));
  tap(sheet->button());
  waitUntil([&] { return sheet->sentTo().has_value(); });
  EXPECT_EQ(sheet->sentTo(), std::optional<QString>("new-ada@example.com"));
  EXPECT_EQ(sheet->message()->text(),
            "We sent a confirmation link to new-ada@example.com. The change takes effect once you tap it.");
  EXPECT_EQ(sheet->button()->label(), "Done");
  // Only the link was sent; the account keeps its old address until the link is tapped.
  EXPECT_EQ(harness.auth().currentUser()->email, std::optional<QString>("ada@example.com"));
}

TEST_F(AccountSecurityTest, SaveNeedsTheCurrentPasswordAndEightCharacters) {
  tap(account()->methods->changePasswordButton());
  auto* passwordSheet = sheetContent<ChangePasswordSheet>();
  ASSERT_NE(passwordSheet, nullptr);
  passwordSheet->currentField()->setText(QString::fromLatin1(testing::kSettingsPassword));
  // Seven characters are one short of the limit of eight; the next value meets it exactly.
  passwordSheet->newField()->setText(QStringLiteral("1234567"));
  harness.settle();
  EXPECT_FALSE(enabled(passwordSheet->button()));
  passwordSheet->newField()->setText(QStringLiteral("12345678"));
  harness.settle();
  ASSERT_TRUE(enabled(passwordSheet->button()));
  tap(passwordSheet->button());
  EXPECT_TRUE(waitUntil([this] { return sheet() == nullptr; }));
}

TEST_F(AccountSecurityTest, AnOldSignInIsConfirmedThroughTheDialogAndTheAccountGoes) {
  // Six minutes on, the sign-in is too old for a deletion, which is what brings up the identity
  // dialog after the confirm sheet.
  harness.advance(std::chrono::minutes(6));
  tap(account()->deletion->button());
  ASSERT_NE(sheetContent<core::ui::ConfirmSheet>(), nullptr);
  tap(sheetContent<core::ui::ConfirmSheet>()->confirmButton());
  ASSERT_TRUE(waitUntil([this] { return sheetContent<ReauthDialog>() != nullptr; }));
  auto* dialog = sheetContent<ReauthDialog>();
  EXPECT_EQ(dialog->message()->text(), "Enter your password to continue.");
  EXPECT_FALSE(enabled(dialog->continueButton()));
  dialog->passwordField()->setText(QString::fromLatin1(testing::kSettingsPassword));
  ASSERT_TRUE(enabled(dialog->continueButton()));
  tap(dialog->continueButton());
  waitUntil([this] { return !deleting(); });
  // The deletion has two effects to check: nobody is signed in, and the user's document is gone.
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_FALSE(stored("users/" + uid).exists());
}

TEST_F(AccountSecurityTest, CancellingTheDialogKeepsTheAccountAndShowsNothing) {
  harness.advance(std::chrono::minutes(6));
  tap(account()->deletion->button());
  tap(sheetContent<core::ui::ConfirmSheet>()->confirmButton());
  ASSERT_TRUE(waitUntil([this] { return sheetContent<ReauthDialog>() != nullptr; }));
  tap(sheetContent<ReauthDialog>()->cancelButton());
  waitUntil([this] { return !deleting(); });
  // Cancelling is an answer, not an error: the provider ends with a value of false, so the
  // button's error listener has nothing to show and the snackbar stays empty.
  const auto state = harness.container().read(deleteAccountProvider);
  ASSERT_TRUE(state.value());
  EXPECT_FALSE(*state.value());
  EXPECT_TRUE(harness.auth().currentUser().has_value());
  EXPECT_EQ(snackbar(), "");
}

}  // namespace
}  // namespace qv::accounts
