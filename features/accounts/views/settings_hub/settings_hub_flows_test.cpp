// The hub's confirmed actions and the user's place in it while the user's
// document changes from elsewhere: the sheet open, the call under way, the
// password being typed.
#include <gmock/gmock.h>

#include <QApplication>
#include <QPointer>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_deletion_controller.h"
#include "features/accounts/views/account_security/delete_account_button.h"
#include "features/accounts/views/account_security/reauth_dialog.h"
#include "features/accounts/views/settings_frame/settings_fixture.h"
#include "features/accounts/views/settings_hub/profile_header_row.h"
#include "features/accounts/views/settings_hub/settings_hub.h"
#include "features/accounts/views/settings_hub/settings_screen.h"
#include "features/accounts/views/sign_out_button.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/testing/harness/render_moments.h"
#include "platform/testing/qt_printers.h"

namespace qv::accounts {
namespace {

// There is no team, and the options stay empty because the narrow layout calls none of their page
// builders.
std::unique_ptr<QWidget> hubScreen(const platform::router::RouteState&) {
  return std::make_unique<SettingsScreen>(std::nullopt, SettingsScreenOptions{});
}

// Each test starts signed in as ada with the hub open. The width of 600 is under the wide layout's
// minimum, so the screen builds a SettingsHub for page<SettingsHub>() to find.
class SettingsHubFlowsTest : public testing::SettingsTest {
 protected:
  SettingsHubFlowsTest() : SettingsTest({{"settings", &hubScreen}}) {
    uid = signInAs(QStringLiteral("ada"));
    resize(600);
    go("/account/settings");
  }
  SettingsHub* hub() const { return page<SettingsHub>(); }
  // A second session renames the user: the hub renders again.
  void renameElsewhere(const QString& name) {
    platform::testing::changeElsewhere(harness, "users/" + uid, {{"displayName", name}});
    // Seeing the new name in the header proves that the hub has rendered again before the test
    // goes on. A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(hub()->profileHeader()->name()->text(), name);
  }
  void confirm() {
    auto* asking = sheetContent<core::ui::ConfirmSheet>();
    ASSERT_NE(asking, nullptr);
    tap(asking->confirmButton());
  }
  bool deleting() { return harness.container().read(deleteAccountProvider).isLoading(); }

  QString uid;
};

// The sheet is opened first and the rename comes after it, so the confirmation has to work
// although the hub rendered between the tap and the answer.
TEST_F(SettingsHubFlowsTest, SignOutConfirmedAfterTheNameChangedSignsOut) {
  tap(findWidget<SignOutButton>(hub())->button());
  renameElsewhere(QStringLiteral("Ada L."));
  // The question names what it is about, not the sheet's tier.
  auto* asking = sheetContent<core::ui::ConfirmSheet>();
  ASSERT_NE(asking, nullptr);
  QStringList texts;
  for (QWidget* widget : asking->findChildren<QWidget*>()) {
    // The cast goes by the C++ type, so the search does not depend on ThemedText having a
    // meta-object of its own.
    if (auto* text = dynamic_cast<core::ui::ThemedText*>(widget)) texts << text->text();
  }
  EXPECT_THAT(texts, ::testing::Contains(QStringLiteral("ACCOUNT")));
  EXPECT_THAT(texts, ::testing::Not(::testing::Contains(QStringLiteral("NEUTRAL"))));
  confirm();
  EXPECT_TRUE(waitUntil([this] { return !harness.auth().currentUser(); }));
}

// Two renames hit the flow at different steps: one while the confirmation is open, one while the
// password is typed. Neither may end the flow or reset the dialog.
TEST_F(SettingsHubFlowsTest, DeletionAsksForThePasswordThroughRendersAndDeletes) {
  harness.advance(std::chrono::minutes(6));  // an old sign-in: the deletion asks again
  tap(findWidget<DeleteAccountButton>(hub())->button());
  renameElsewhere(QStringLiteral("Ada L."));
  confirm();
  ASSERT_TRUE(waitUntil([this] { return sheetContent<ReauthDialog>() != nullptr; }));
  // The QPointer turns null if the dialog is destroyed, so the check after the second rename shows
  // that this very dialog survived, not that a new one took its place.
  QPointer<ReauthDialog> dialog = sheetContent<ReauthDialog>();
  dialog->passwordField()->setText(QString::fromLatin1(testing::kSettingsPassword));
  renameElsewhere(QStringLiteral("Ada Lovelace"));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->passwordField()->text(), QString::fromLatin1(testing::kSettingsPassword));
  tap(dialog->continueButton());
  // The result of the wait is not checked; the two expectations below decide. They use the stored
  // uid, as there is no current user left to ask.
  waitUntil([this] { return !deleting(); });
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_FALSE(stored("users/" + uid).exists());
}

TEST_F(SettingsHubFlowsTest, TheRowsAndTheFocusStayWhileTheValuesChange) {
  QPointer<core::ui::PavListRow> blocked = hub()->row(QStringLiteral("Blocked users"));
  QPointer<SignOutButton> signOut = findWidget<SignOutButton>(hub());
  ASSERT_TRUE(blocked);
  // A widget gets the keyboard focus only in the active window, so without this the hasFocus()
  // checks would fail whatever the hub does.
  QApplication::setActiveWindow(&harness.root());
  blocked->setFocus();
  ASSERT_TRUE(blocked->hasFocus());
  // Two blocked ids must turn the row's value into "2" while the row object and its focus stay the
  // same.
  platform::testing::changeElsewhere(harness, "users/" + uid, {{"blockedUids", platform::docdb::Array{"x1", "x2"}}});
  ASSERT_TRUE(blocked);
  EXPECT_EQ(blocked->valueText()->text(), "2");
  EXPECT_TRUE(blocked->hasFocus());
  EXPECT_TRUE(signOut);
}

// A new e-mail is confirmed through the mailed link, away from the app: the
// hub learns of it the next time it shows, and the user document keeps it.
TEST_F(SettingsHubFlowsTest, AnEmailConfirmedThroughItsLinkReachesTheHeaderWhenTheHubShowsAgain) {
  // Stands in for the mail: it keeps the code of an e-mail change, so the test can follow the link
  // without an inbox.
  struct ChangeCodes final : platform::auth::AuthActionMailer {
    void sendPasswordReset(const QString&, const QString&, const std::optional<QString>&) override {}
    void sendEmailChangeConfirmation(const QString&, const QString& code) override { codes.append(code); }
    QStringList codes;
  } mailer;
  harness.auth().setActionMailer(&mailer);
  const QString address = QStringLiteral("ada.new@example.com");
  harness.await(harness.auth().verifyBeforeUpdateEmail(address));
  // value(0) yields an empty string when no code was recorded, where at(0) would be out of range.
  harness.await(harness.auth().applyActionCode(mailer.codes.value(0)));
  // The mailer lives on this test's stack, so it is taken out of the auth object before it goes
  // out of scope.
  harness.auth().setActionMailer(nullptr);
  ASSERT_NE(hub()->profileHeader()->subtitle(), nullptr);
  // The change is already applied, but the hub has not been shown again, so the header must not
  // have the new address yet.
  EXPECT_NE(hub()->profileHeader()->subtitle()->text(), address);

  // Hiding and showing triggers showEvent, which is where the hub picks up the change.
  hub()->hide();
  hub()->show();
  EXPECT_TRUE(waitUntil([&] { return hub()->profileHeader()->subtitle()->text() == address; }));
  // The snapshot is kept in a named variable because the pointer read from it below must not
  // outlive it.
  const platform::docdb::DocumentSnapshot user = stored("users/" + uid);
  const platform::docdb::Value* email = user.get(QStringLiteral("email"));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->toString(), address);
}

}  // namespace
}  // namespace qv::accounts
