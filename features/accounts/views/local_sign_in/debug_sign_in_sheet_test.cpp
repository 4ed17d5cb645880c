/*
 * Opens the debug sign-in sheet in a shown window over the accounts fixture and clicks its pills
 * and rows. The base fixture has the sheet open before a test body starts; the derived one also
 * installs the codes server and stores codes for the sheet to find. seed creates an account, tap
 * clicks and waits for the sign-in to end, and the tests then read the texts, the signed-in user
 * and the snackbar. What shows only during a sign-in is caught by a listener on its provider.
 */
#include "features/accounts/views/local_sign_in/debug_sign_in_sheet.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include "backend/accounts/shortcut_codes_server.h"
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
#include "platform/testing/input/real_input.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

// Ends only when showAdaptiveSheet's task does, so the fixture spawns it and goes on instead of
// awaiting it.
platform::async::Task<> openSheet(QWidget* window) {
  core::ui::SheetContentBuilder builder = [] { return new DebugSignInSheet; };
  platform::async::Task<std::optional<QVariant>> showing = core::ui::showAdaptiveSheet(window, std::move(builder));
  co_await showing;
}

class DebugSignInSheetTest : public testing::AccountsTest {
 protected:
  // `seededCodes`: the local server list, with the codes stored as the seed
  // stores them, before the sheet opens.
  explicit DebugSignInSheetTest(std::optional<docdb::Map> seededCodes = std::nullopt)
      : AccountsTest({}, seededCodes ? std::vector{&backend::accounts::installShortcutCodesServer}
                                     : std::vector<backend::ServerFeature>{}),
        messenger(new core::SnackbarMessenger(&harness.root(), harness.clock())) {
    // The codes have to be stored before the sheet opens, because it asks for them once, at its
    // first render.
    if (seededCodes) {
      const QString path = QString::fromLatin1(backend::accounts::kShortcutInviteCodesPath);
      harness.await(harness.trusted().doc(path).set(*seededCodes));
    }
    // The window is sized and shown first, so that the clicks land on widgets that have been laid
    // out.
    harness.root().resize(900, 800);
    harness.root().show();
    platform::async::spawn(openSheet(&harness.root()), "sheet under test");
    harness.settle();
  }
  core::ui::SheetHost* host() const { return core::ui::SheetHost::topmost(&harness.root()); }
  // Null when no sheet is up, so tests that expect an open sheet assert on it before using it.
  DebugSignInSheet* sheet() const { return host() ? host()->findChild<DebugSignInSheet*>() : nullptr; }
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }
  static QString email(const QString& key) { return seedAccountEmail(key, shortcutMailDomain()); }
  void seed(const QString& key) {
    harness.await(harness.auth().createUserWithEmailAndPassword(email(key), shortcutPassword()));
    // Signing out again means that a user found after the tap comes from the sheet and not from
    // the seeding.
    harness.signOut();
  }
  // Taps and waits until the sign-in it started has ended.
  void tap(core::ui::Pressable* control) {
    platform::testing::click(control);
    harness.settle();
    // Ten seconds is the ceiling: a sign-in that never ends stops the wait, and the test's own
    // checks then run instead of hanging. Each round settles the harness so that pending work can
    // move on.
    QDeadlineTimer deadline(10000);
    while (harness.container().read(debugSignInProvider).isLoading() && !deadline.hasExpired()) {
      QThread::msleep(1);
      harness.settle();
    }
  }

  // Finds the row by the account's place in seedAccounts(), which the rows follow. An unknown key
  // fails the test and gives null.
  core::ui::PavListRow* rowOf(const QString& key) const {
    for (size_t i = 0; i < seedAccounts().size(); ++i) {
      if (seedAccounts()[i].key == key) return sheet()->rows()[i];
    }
    ADD_FAILURE() << "no row " << qPrintable(key);
    return nullptr;
  }
  QString subtitleOf(const QString& key) const { return rowOf(key)->valueText()->text(); }

  core::SnackbarMessenger* messenger;
};

// The order of the invitee's codes matters: the first is shown as valid, the second as expired.
// The two resend accounts share one code and differ only in the words after it. league-invitee has
// no entry on purpose, to cover an account for which no code comes back.
class SeededCodesSheetTest : public DebugSignInSheetTest {
 protected:
  SeededCodesSheetTest()
      : DebugSignInSheetTest(docdb::Map{{"invitee", docdb::Array{"VALID234", "EXPIRED7"}},
                                        {"claimer", docdb::Array{"CLAIMED9"}},
                                        {"mgmt-resend-old", docdb::Array{"RESEND42"}},
                                        {"mgmt-resend-new", docdb::Array{"RESEND42"}},
                                        // Too many codes for the row: it keeps its plain text.
                                        {"coadmin", docdb::Array{"ADMIN123", "EXTRA456"}}}) {}
};

TEST_F(DebugSignInSheetTest, SixteenPillsAndOneRowPerSeededAccount) {
  ASSERT_NE(sheet(), nullptr);
  ASSERT_EQ(sheet()->pills().size(), 16u);
  EXPECT_EQ(sheet()->pills().front()->label(), "1");
  EXPECT_EQ(sheet()->pills().back()->label(), "16");
  ASSERT_EQ(sheet()->rows().size(), seedAccounts().size());
  EXPECT_EQ(sheet()->rows()[1]->label()->text(), seedAccounts()[1].displayName);
  // The tests below take the admin's row by this index, so a change in the seeded order shows up
  // here too.
  EXPECT_EQ(sheet()->rows()[1]->valueText()->text(), "Admin · Northside");
}

TEST_F(SeededCodesSheetTest, TheInviteRowsShowTheSeededCodes) {
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(subtitleOf("invitee"), "Invite codes: VALID234 valid, EXPIRED7 expired");
  EXPECT_EQ(subtitleOf("claimer"), "Joined via CLAIMED9");
  EXPECT_EQ(subtitleOf("mgmt-resend-old"), "Invite code RESEND42 · original email");
  EXPECT_EQ(subtitleOf("mgmt-resend-new"), "Invite code RESEND42 · resent-to email");
  EXPECT_EQ(subtitleOf("coadmin"), "Invite code for the admin role");
  // Without an entry in the stored codes the row keeps the subtitle it was built with.
  EXPECT_EQ(subtitleOf("league-invitee"), "League admin invite code");
  EXPECT_EQ(subtitleOf("admin"), "Admin · Northside");
  // No warning means that the codes call succeeded and the plain texts above are not the result of
  // a failed request.
  EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));

  // The pending mark comes and goes over the code.
  seed("claimer");
  // The row is fetched before the tap, since a successful sign-in closes the sheet and rowOf could
  // no longer reach it.
  core::ui::PavListRow* claimer = rowOf("claimer");
  QString shownWhileLoading;
  const auto watching = harness.container().listen(debugSignInProvider, [&](const auto*, const auto& next) {
    // Reads the text at the moment of loading; after tap returns the mark would be gone. The sheet
    // subscribed earlier, so its own listener has set the mark by then.
    if (next.isLoading()) shownWhileLoading = claimer->valueText()->text();
  });
  tap(claimer);
  EXPECT_EQ(shownWhileLoading, "…");
  EXPECT_EQ(harness.auth().currentUser()->email, email("claimer"));
}

// The shared fixture has no local server list: the codes call fails.
TEST_F(DebugSignInSheetTest, WithoutTheCodesTheRowsKeepTheirTextAndStillSignIn) {
  // The exact text shows that the failed call was caught and logged once, and did not reach the
  // person as an error.
  EXPECT_EQ(warnings(), QStringList{"The seeded invite codes could not be read: [functions/not-found] No callable "
                                    "named shortcutInviteCodes."});
  EXPECT_EQ(subtitleOf("invitee"), "Invite codes: one valid, one expired");
  seed("invitee");
  tap(rowOf("invitee"));
  EXPECT_EQ(harness.auth().currentUser()->email, email("invitee"));
}

TEST_F(DebugSignInSheetTest, AnAccountNotSeededKeepsTheSheetOpenWithItsAddress) {
  // Nothing was seeded in this test, so the last pill, number 16, asks for an account that does
  // not exist.
  tap(sheet()->pills().back());
  EXPECT_EQ(
      snackbar(),
      "No debug account debug16@quorvale.test in the local data: seed the demo data (quorvale-seed) and try again.");
  ASSERT_NE(sheet(), nullptr);
  // The number is back, so the pending mark was cleared after the failure as well.
  EXPECT_EQ(sheet()->pills().back()->label(), "16");
  EXPECT_FALSE(harness.auth().currentUser());
}

TEST_F(DebugSignInSheetTest, ASeededAccountSignsInAndTheSheetCloses) {
  seed("debug16");
  tap(sheet()->pills().back());
  ASSERT_TRUE(harness.auth().currentUser());
  EXPECT_EQ(harness.auth().currentUser()->email, "debug16@quorvale.test");
  // No host is left: the sheet closed by itself after the sign-in.
  EXPECT_EQ(host(), nullptr);
  // The sign-in also has to leave a stored user document, beyond the auth account that seed made.
  EXPECT_TRUE(storedUser(currentUser().uid).exists());
}

TEST_F(DebugSignInSheetTest, WhileASignInRunsItsRowShowsTheMarkAndOtherTapsWait) {
  seed("admin");
  core::ui::PavListRow* admin = sheet()->rows()[1];
  core::ui::PavListRow* coach = sheet()->rows()[2];
  QString shownWhileLoading;
  std::optional<QString> pendingAfterSecondTap;
  const auto watching = harness.container().listen(debugSignInProvider, [&](const auto*, const auto& next) {
    // Acts on the first loading state only, so the click below is made once and a later state
    // cannot overwrite what was recorded.
    if (!next.isLoading() || pendingAfterSecondTap) return;
    shownWhileLoading = admin->valueText()->text();
    // Clicked from inside the listener, while the admin's sign-in is certain to be running.
    // signInAs must return before it touches the pending email, which is why the admin's address
    // is expected below.
    platform::testing::click(coach);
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
  const QString missing =
      "No debug account coach@quorvale.test in the local data: seed the demo data (quorvale-seed) and try again.";
  // The first two cases carry messages that must not be shown. The "unavailable" cases come with
  // and without a message, to cover both the message itself and the fallback that names the code.
  // The last is a type the function does not know, whose "odd" must not appear.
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
  // The expected text is printed with a failure, to tell which case of the table it was.
  for (const auto& c : cases) EXPECT_EQ(debugSignInErrorMessage(c.error, address), c.shown) << qPrintable(c.shown);
}

}  // namespace
}  // namespace qv::accounts
