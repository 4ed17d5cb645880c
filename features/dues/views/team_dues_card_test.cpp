// The dues card's texts and bar, laid out offscreen.
#include "features/dues/views/team_dues_card.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/dues_test_values.h"

namespace qv::dues {
namespace {

using namespace testing;

// Keeps names, payments and requests apart and builds a ledger only when asked, so one set of
// records can be read on different days, before and after the April 1 due date.
class DuesCardTest : public ::testing::Test {
 protected:
  teams::UidMap<QString> names;
  SeasonPayments payments;
  QList<PaymentRequest> requests{request("fees", 4000, day(4, 1))};

  // Without a payment the member is named but gets no share. Calling it again for the same uid
  // replaces the earlier record, which is how the tests turn someone into a payer.
  void member(const QString& uid, std::optional<Payment> payment) {
    names.insertOrAssign(uid, uid);
    if (!payment) return;
    // Starts from a copy of the payments already there and writes it back; starting from an empty
    // map would drop the members added before.
    PaymentsByUid byUid = payments.find("fees") ? *payments.find("fees") : PaymentsByUid{};
    byUid.insertOrAssign(uid, *payment);
    payments.insertOrAssign("fees", byUid);
  }
  TeamLedger ledger(const core::DateTime& now) const { return buildTeamLedger(names, payments, requests, now); }
  // The result of findChild is used unchecked, so ask only for labels the card has; a label that
  // should be absent is looked up directly in the test.
  static QString shown(const QWidget& card, const char* key) {
    return card.findChild<core::ui::ThemedText*>(QString::fromLatin1(key))->text();
  }
};

TEST_F(DuesCardTest, OwingMembersAndWhatIsOverdue) {
  member("a", payment("a", 4000, std::nullopt, PaymentStatus::paid));
  member("b", payment("b", 1000));
  member("c", payment("c"));
  member("coach", std::nullopt);  // no share: not counted
  int reviews = 0;
  // Paid is 4000 + 1000 + 0 = 5000 of 3 × 4000 = 12000. Still owed are 3000 by b and 4000 by c,
  // which makes "2 owe $70".
  TeamDuesCard card(ledger(day(3, 1)), [&] { ++reviews; });
  card.resize(360, 240);
  card.show();
  EXPECT_EQ(card.findChild<core::ui::PavEyebrow*>("eyebrow")->shownText(), QString::fromUtf8("DUES · THIS SEASON"));
  EXPECT_EQ(shown(card, "paidUp"), "1/3");
  EXPECT_EQ(shown(card, "paid"), "$50");
  EXPECT_EQ(shown(card, "billed"), " / $120");
  EXPECT_EQ(shown(card, "status"), "2 owe $70") << "no overdue part before the due date";
  EXPECT_EQ(card.progressBar()->shares(), core::ui::progressShares(5000.0 / 12000.0));
  ASSERT_NE(card.reviewButton(), nullptr);
  EXPECT_EQ(card.reviewButton()->label(), "Review");
  // The point (10, 10) lies within the layout's margins of 18 and 16, so the click reaches the
  // card itself and not one of its children.
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(reviews, 1);

  // The same records four days after the due date: all of the $70 still owed has become overdue.
  TeamDuesCard late(ledger(day(4, 5)), {});
  EXPECT_EQ(shown(late, "status"), QString::fromUtf8("2 owe $70 · $70 overdue"));
  EXPECT_EQ(late.reviewButton(), nullptr) << "no action handed in, none offered";

  member("b", payment("b", 4000, std::nullopt, PaymentStatus::paid));
  EXPECT_EQ(duesCardTexts(ledger(day(3, 1))).status, "1 owe $40") << "one member still uses \" owe \"";
}

TEST_F(DuesCardTest, EveryonePaidAndNothingBilled) {
  member("a", payment("a", 4000, std::nullopt, PaymentStatus::paid));
  TeamDuesCard paid(ledger(day(5, 1)), {});
  EXPECT_EQ(shown(paid, "status"), "Everyone is paid up");
  EXPECT_EQ(shown(paid, "paidUp"), "1/1");
  EXPECT_EQ(paid.progressBar()->shares(), core::ui::progressShares(1.0));

  // A share of zero replaces the paid one. The member still has a share but nothing is billed, so
  // the fraction must come out as 0 and not as a division by zero.
  member("a", payment("a", 0, 0));
  const DuesCardTexts waived = duesCardTexts(ledger(day(5, 1)));
  EXPECT_EQ(waived.fraction, 0.0);
  EXPECT_EQ(waived.billed, " / $0");
  EXPECT_EQ(waived.status, "Everyone is paid up");
}

// A player reads only their own payments: the card names the figures as
// theirs and counts no team.
TEST_F(DuesCardTest, APlayersCardShowsTheirOwnFiguresAsTheirs) {
  // 1000 paid of 4000 leaves 3000, and on April 5 all of it is past the April 1 due date.
  member("me", payment("me", 1000));
  const TeamLedger own = ledger(day(4, 5));
  TeamDuesCard card(ownDuesCardTexts(memberBalanceFor(own, "me")), {});
  EXPECT_EQ(card.findChild<core::ui::PavEyebrow*>("eyebrow")->shownText(),
            QString::fromUtf8("YOUR DUES · THIS SEASON"));
  EXPECT_EQ(card.findChild<core::ui::ThemedText*>("paidUp"), nullptr) << "no team count on a player's card";
  EXPECT_EQ(shown(card, "paid"), "$10");
  EXPECT_EQ(shown(card, "billed"), " / $40");
  EXPECT_EQ(shown(card, "status"), QString::fromUtf8("You owe $30 · $30 overdue"));
  member("me", payment("me", 4000, std::nullopt, PaymentStatus::paid));
  EXPECT_EQ(ownDuesCardTexts(memberBalanceFor(ledger(day(4, 5)), "me")).status, "You're paid up");
  // A player without a row is told the same as one who owes nothing.
  EXPECT_EQ(ownDuesCardTexts(nullptr).status, "You're paid up");
}

// Two requests due the same day: the next payment is both.
TEST_F(DuesCardTest, TheNextPaymentIsEverythingDueThatDay) {
  requests.append(request("kit", 2500, day(4, 1)));
  member("me", payment("me"));
  // `member` writes only to "fees", so the payment record for the second request is put in by
  // hand.
  PaymentsByUid kit;
  kit.insertOrAssign("me", payment("me"));
  payments.insertOrAssign("kit", kit);
  const TeamLedger both = ledger(day(3, 1));
  // 4000 + 2500 = 6500, both untouched and due April 1; one day later nothing falls due, as the
  // date has to match.
  EXPECT_EQ(memberUnpaidDueOn(*memberBalanceFor(both, "me"), day(4, 1)), 6500);
  EXPECT_EQ(memberUnpaidDueOn(*memberBalanceFor(both, "me"), day(4, 2)), 0);
}

}  // namespace
}  // namespace qv::dues
