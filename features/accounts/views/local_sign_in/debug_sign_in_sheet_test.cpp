#include "features/accounts/views/local_sign_in/debug_sign_in_sheet.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include "core/errors/snackbar_messenger.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/accounts/state/debug_sign_in_controller.h"
#include "platform/auth/auth_exception.h"
#include "platform/docdb/error.h"
#include "platform/functions/functions_exception.h"

namespace qv::accounts {
namespace {

platform::async::Task<> openSheet(QWidget* window) {
  core::ui::SheetContentBuilder builder = [] { return new DebugSignInSheet; };
  platform::async::Task<std::optional<QVariant>> showing = core::ui::showAdaptiveSheet(window, std::move(builder));
  co_await showing;
}

class DebugSignInSheetTest : public testing::AccountsTest {
 protected:
  DebugSignInSheetTest() : messenger(new core::SnackbarMessenger(&harness.root(), harness.clock())) {
    harness.root().resize(900, 800);
    harness.root().show();
    platform::async::spawn(openSheet(&harness.root()), "sheet under test");
    harness.settle();
  }
  core::ui::SheetHost* host() const { return core::ui::SheetHost::topmost(&harness.root()); }
  DebugSignInSheet* sheet() const { return host() ? host()->findChild<DebugSignInSheet*>() : nullptr; }
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }
  static QString email(const QString& key) { return seedAccountEmail(key, shortcutMailDomain()); }
  void seed(const QString& key) {
    harness.await(harness.auth().createUserWithEmailAndPassword(email(key), shortcutPassword()));
    harness.signOut();
  }
  // Taps and waits until the sign-in it started has ended.
  void tap(core::ui::Pressable* control) {
    control->activate();
    harness.settle();
    QDeadlineTimer deadline(10000);
    while (harness.container().read(debugSignInProvider).isLoading() && !deadline.hasExpired()) {
      QThread::msleep(1);
      harness.settle();
    }
  }

  core::SnackbarMessenger* messenger;
};

TEST_F(DebugSignInSheetTest, SixteenPillsAndOneRowPerSeededAccount) {
  ASSERT_NE(sheet(), nullptr);
  ASSERT_EQ(sheet()->pills().size(), 16u);
  EXPECT_EQ(sheet()->pills().front()->label(), "1");
  EXPECT_EQ(sheet()->pills().back()->label(), "16");
  ASSERT_EQ(sheet()->rows().size(), seedAccounts().size());
  EXPECT_EQ(sheet()->rows()[1]->label()->text(), seedAccounts()[1].displayName);
  EXPECT_EQ(sheet()->rows()[1]->valueText()->text(), "Admin · Northside");
}

TEST_F(DebugSignInSheetTest, AnAccountNotSeededKeepsTheSheetOpenWithItsAddress) {
  tap(sheet()->pills().back());
  EXPECT_EQ(snackbar(), "No debug account debug16@quorvale.test - seed it from firebase/scripts (Scenarios).");
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->pills().back()->label(), "16");
  EXPECT_FALSE(harness.auth().currentUser());
}

TEST_F(DebugSignInSheetTest, ASeededAccountSignsInAndTheSheetCloses) {
  seed("debug16");
  tap(sheet()->pills().back());
  ASSERT_TRUE(harness.auth().currentUser());
  EXPECT_EQ(harness.auth().currentUser()->email, "debug16@quorvale.test");
  EXPECT_EQ(host(), nullptr);
  EXPECT_TRUE(storedUser(currentUser().uid).exists());
}

TEST_F(DebugSignInSheetTest, WhileASignInRunsItsRowShowsTheMarkAndOtherTapsWait) {
  seed("admin");
  core::ui::PavListRow* admin = sheet()->rows()[1];
  core::ui::PavListRow* coach = sheet()->rows()[2];
  QString shownWhileLoading;
  std::optional<QString> pendingAfterSecondTap;
  const auto watching = harness.container().listen(debugSignInProvider, [&](const auto*, const auto& next) {
    if (!next.isLoading() || pendingAfterSecondTap) return;
    shownWhileLoading = admin->valueText()->text();
    coach->activate();
    pendingAfterSecondTap = sheet()->pendingEmail();
  });
  tap(admin);
  EXPECT_EQ(shownWhileLoading, "…");
  EXPECT_EQ(pendingAfterSecondTap, email("admin"));
  EXPECT_EQ(harness.auth().currentUser()->email, email("admin"));
}

TEST_F(DebugSignInSheetTest, ErrorTexts) {
  using platform::auth::AuthException;
  using platform::functions::FunctionsException;
  const QString address = "coach@quorvale.test";
  const QString missing = "No debug account coach@quorvale.test - seed it from firebase/scripts (Scenarios).";
  const struct {
    std::exception_ptr error;
    QString shown;
  } cases[] = {
      {std::make_exception_ptr(AuthException("user-not-found", "gone")), missing},
      {std::make_exception_ptr(AuthException("invalid-credential", "wrong")), missing},
      {std::make_exception_ptr(AuthException("too-many-requests", "Slow down.")), "Slow down."},
      {std::make_exception_ptr(FunctionsException("unavailable", "")), "Sign-in failed (unavailable)."},
      {std::make_exception_ptr(FunctionsException("unavailable", "The backend is away.")), "The backend is away."},
      {std::make_exception_ptr(platform::docdb::DocDbError(platform::docdb::ErrorCode::Unavailable, "")),
       "Sign-in failed (unavailable)."},
      {std::make_exception_ptr(std::runtime_error("odd")), "Sign-in failed."},
  };
  for (const auto& c : cases) EXPECT_EQ(debugSignInErrorMessage(c.error, address), c.shown) << qPrintable(c.shown);
}

}  // namespace
}  // namespace qv::accounts
