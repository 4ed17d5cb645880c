// The pending-invites list on the real view against the database and
// backend: its rows' texts and actions per role, copying, resending,
// cancelling, and rows leaving once an invite is used up.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "core/formatting/date_format.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_side_panel.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/team_repository_providers.h"
#include "features/teams/views/members/membership_fixture.h"
#include "features/teams/views/pending_invites/pending_invite_row.h"
#include "features/teams/views/pending_invites/pending_invites_list.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

// Each test puts invites straight into the database, opens the list with showList() and then looks
// at rows by their code. The row helpers read `list`, so they need a page to be shown first.
class PendingInvitesTest : public testing::MembershipScreenTest {
 protected:
  // An hour in microseconds, 3,600,000,000. That is too large for 32 bits, so the cast comes
  // before the multiplication.
  static constexpr std::int64_t kHour = std::int64_t(3600) * 1'000'000;

  // An invite as the callables write it, created `hoursAgo` before now.
  void invite(const QString& code, const char* role, std::optional<QString> email, double hoursAgo = 0,
              docdb::Map extra = {}) {
    const core::DateTime created = seed.now().addMicroseconds(-std::int64_t(hoursAgo * kHour));
    // An e-mailed invite allows one use and a shared code 50. Both expire 14 days after creation,
    // so an `hoursAgo` above 336 makes an expired invite.
    docdb::Map data{{"code", code},
                    {"role", role},
                    {"createdBy", "someone"},
                    {"createdAt", testing::stamp(created)},
                    {"expiresAt", testing::stamp(created.addDays(14))},
                    {"maxUses", email ? 1 : 50},
                    {"useCount", 0},
                    {"claimed", false}};
    // A shared code gets neither field, and an e-mailed invite starts out as sent at the moment it
    // was created.
    if (email) {
      data.insert_or_assign("email", *email);
      data.insert_or_assign("lastSentAt", testing::stamp(created));
    }
    // The extras go in last so that they replace the defaults above, such as a `useCount` of 3 in
    // place of 0.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    seed.set("teams/t1/pendingInvites/" + code, std::move(data));
  }
  void showList() {
    showPage([this] { return list = new PendingInvitesList("t1"); });
  }
  PendingInviteRow* row(const QString& code) const {
    // Gives null when no row carries the code, which the tests use to show that an invite has left
    // the list.
    return list->findChild<PendingInviteRow*>("pending_invite_" + code);
  }
  // Title, meta line and the labels of the row's buttons.
  QStringList shown(const QString& code) const {
    PendingInviteRow* found = row(code);
    // A missing row turns into a readable mismatch in the comparison instead of a null
    // dereference.
    if (!found) return {"<no row>"};
    QStringList texts = textsIn(found);
    // An action the row does not offer has a null button and adds no text. The order here is the
    // order the expected lists must follow.
    for (auto* button : {found->copyLinkButton(), found->resendButton(), found->cancelButton()}) {
      if (button) texts << "[" + button->label() + "]";
    }
    return texts;
  }
  void enterAddress(const QString& text) {
    auto* prompt = sheetContent<core::ui::TextPromptView>();
    // A failed ASSERT_NE leaves this helper but not the test that called it, so the caller's next
    // checks still run.
    ASSERT_NE(prompt, nullptr);
    prompt->field()->setText(text);
    prompt->save();
    harness.settle();
  }

  PendingInvitesList* list = nullptr;
};

TEST_F(PendingInvitesTest, RowsSayWhatEachInviteIsAndOfferWhatTheRoleAllows) {
  joinTeamAs("cap2", "captain");
  invite("KXDE2345", "captain", std::nullopt, 3, {{"useCount", 3}});
  invite("MAXL2345", "player", "sam@example.com", 24);
  invite("CXACH234", "coach", "cy@example.com", 50);
  // Created 480 hours or 20 days ago, so it expired 6 days ago. With 60 uses of 50 a plain
  // subtraction would give -10, which is why the row's text is checked for 0.
  invite("XLD23456", "player", std::nullopt, 24 * 20, {{"useCount", 60}});
  showList();
  // Goes back three hours before adding the 14 days, as invite() does, so that both land on the
  // same calendar day.
  const QString inTwoWeeks = core::formatMonthDay(seed.now().addMicroseconds(-3 * kHour).addDays(14));
  // Three of 50 uses are spent, which leaves 47. A shared code has a link to copy and no Resend
  // button.
  EXPECT_EQ(shown("KXDE2345"), (QStringList{"Shareable code · KXDE2345",
                                            "Captain · Created today · Expires " + inTwoWeeks + " · 47 of 50 uses left",
                                            "[Copy link]", "[Cancel]"}));
  EXPECT_EQ(shown("MAXL2345").mid(1),
            (QStringList{"Player · Sent 1 day ago · Expires " +
                             core::formatMonthDay(seed.now().addMicroseconds(-24 * kHour).addDays(14)),
                         "[Resend]", "[Cancel]"}));
  // A captain may not act on a coach's invite.
  EXPECT_EQ(shown("CXACH234").mid(2), QStringList{});
  // An expired code: no link, dimmed, still cancellable; never a negative count.
  EXPECT_EQ(shown("XLD23456").mid(1),
            (QStringList{"Player · Created 20 days ago · Expired · 0 of 50 uses left", "[Cancel]"}));
  EXPECT_TRUE(row("XLD23456")->isExpired());
  EXPECT_NE(row("XLD23456")->graphicsEffect(), nullptr);
  // Expired invites and those the viewer may not act on are still listed.
  EXPECT_EQ(list->rows().size(), 4u);
}

TEST_F(PendingInvitesTest, APlayerCannotListTheInvites) {
  joinTeamAs("pat2", "player");
  invite("KXDE2345", "player", std::nullopt);
  showList();
  auto* view = list->findChild<core::ui::AsyncValueViewBase*>();
  ASSERT_NE(view->errorCard(), nullptr);
  // Compares the card's first text alone, which leaves the rest of the card free to change.
  EXPECT_EQ(textsIn(view->errorCard()).mid(0, 1), QStringList{"Pending invites didn't load."});
}

TEST_F(PendingInvitesTest, NothingOutstandingSaysSo) {
  joinTeamAs("ada", "admin");
  showList();
  EXPECT_EQ(textsIn(list),
            QStringList{"Nothing outstanding. Emailed invites and shared codes show up here until they're used up."});
}

// In the roster's narrow side panel the sentence wraps over several lines:
// the list must be as tall as the wrapped text, not clip it.
TEST_F(PendingInvitesTest, TheEmptySentenceWrapsWhole) {
  joinTeamAs("ada", "admin");
  showPage([this] {
    list = new PendingInvitesList("t1");
    return new core::ui::PavSidePanel({new core::ui::PavTitledGroup("Pending invites", {list})});
  });
  // ThemedText has no meta-object of its own, so findChild cannot tell it apart.
  core::ui::ThemedText* sentence = nullptr;
  // Keeps the last match. The empty list shows a single text, so there is nothing else to mix it
  // up with.
  for (QWidget* child : list->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<core::ui::ThemedText*>(child)) sentence = text;
  }
  ASSERT_NE(sentence, nullptr);
  // Makes sure the sentence really needs more than two lines at this width. Without that, the
  // height check below could pass on text that never wrapped.
  EXPECT_GT(sentence->heightForWidth(sentence->width()), 2 * sentence->fontMetrics().height());
  EXPECT_GE(sentence->height(), sentence->heightForWidth(sentence->width()));
}

TEST_F(PendingInvitesTest, CopyingPutsTheJoinLinkOnTheClipboard) {
  joinTeamAs("ada", "admin");
  invite("KXDE2345", "player", std::nullopt);
  showList();
  tap(row("KXDE2345")->copyLinkButton());
  // The expected text comes from joinLinkFor(), so this covers what gets copied and not how a link
  // is formed.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), joinLinkFor("KXDE2345"));
  EXPECT_EQ(snackbar(), "Invite link copied");
}

TEST_F(PendingInvitesTest, CancellingAsksAndTheRowLeaves) {
  joinTeamAs("ada", "admin");
  invite("KXDE2345", "player", std::nullopt);
  invite("MAXL2345", "player", "sam@example.com");
  showList();
  tap(row("MAXL2345")->cancelButton());
  // Takes the sheet's second and third texts, the question and its explanation. Their wording
  // differs between an e-mailed invite and a shared code.
  EXPECT_EQ(textsIn(sheet()).mid(1, 2),
            (QStringList{"Cancel this invite?",
                         "The link sent to sam@example.com will stop working. You can always invite them again."}));
  // Declining must leave the row in place. The other invite is then cancelled with a yes, and both
  // its row and its document must go.
  answer(false);
  EXPECT_NE(row("MAXL2345"), nullptr);
  tap(row("KXDE2345")->cancelButton());
  EXPECT_EQ(textsIn(sheet()).mid(1, 2),
            (QStringList{"Cancel this code?", "Anyone who has KXDE2345 won't be able to join with it anymore."}));
  answer(true);
  EXPECT_EQ(snackbar(), "Invite cancelled");
  EXPECT_EQ(row("KXDE2345"), nullptr);
  EXPECT_FALSE(seed.get("teams/t1/pendingInvites/KXDE2345").exists());
}

TEST_F(PendingInvitesTest, ResendingKeepsOrChangesTheAddressAndRefusesABadOne) {
  joinTeamAs("ada", "admin");
  invite("MAXL2345", "player", "sam@example.com", 48);
  showList();
  tap(row("MAXL2345")->resendButton());
  // The domain has no dot, so the address is refused and no mail may go out.
  enterAddress("sam@example");
  EXPECT_EQ(snackbar(), "That email address doesn't look right.");
  EXPECT_EQ(inviteMailsTo("sam@example.com").size(), 0);
  dismissSnackbar();

  tap(row("MAXL2345")->resendButton());
  enterAddress("sam@example.com");
  EXPECT_EQ(snackbar(), "Invite sent to sam@example.com");
  // Exactly one mail also shows that the refused attempt before it sent nothing.
  EXPECT_EQ(inviteMailsTo("sam@example.com").size(), 1);
  // The second piece of the meta line, between the first two separators. The invite was sent 48
  // hours ago, so "Sent today" proves that resending renewed the time.
  EXPECT_EQ(shown("MAXL2345")[1].section(" · ", 1, 1), "Sent today");
  dismissSnackbar();

  tap(row("MAXL2345")->resendButton());
  // The spaces around the address must be gone from the message, the stored document and the row's
  // title.
  enterAddress("  sam.lee@example.com ");
  EXPECT_EQ(snackbar(), "Invite sent to sam.lee@example.com");
  EXPECT_EQ(seed.get("teams/t1/pendingInvites/MAXL2345").get("email")->toString(), "sam.lee@example.com");
  EXPECT_EQ(shown("MAXL2345")[0], "sam.lee@example.com");
}

TEST_F(PendingInvitesTest, AFailedActionIsReportedAndNoSuccessShown) {
  joinTeamAs("ada", "admin");
  invite("KXDE2345", "player", std::nullopt);
  showList();
  tap(row("KXDE2345")->cancelButton());
  // The document disappears while the confirmation is still open, so the cancel that follows has
  // nothing left to act on.
  seed.remove("teams/t1/pendingInvites/KXDE2345");
  answer(true);
  EXPECT_NE(snackbar(), "Invite cancelled");
  EXPECT_FALSE(snackbar().isEmpty());
}

TEST_F(PendingInvitesTest, AnInviteLeavesTheListOnceClaimed) {
  joinTeamAs("ada", "admin");
  invite("MAXL2345", "player", "sam@example.com");
  showList();
  ASSERT_NE(row("MAXL2345"), nullptr);
  // The invite is redeemed as the invited user. Signing back in as the admin lets the list be read
  // again with the rights it was opened with.
  harness.signIn("sam");
  harness.await(harness.container().read(teamFunctionsRepositoryProvider).redeemInvite("MAXL2345"));
  harness.signIn("ada");
  harness.settle();
  EXPECT_EQ(row("MAXL2345"), nullptr);
}

}  // namespace
}  // namespace qv::teams
