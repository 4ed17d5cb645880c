// Every status label and message of the dues, on small ledgers.
#include "features/dues/state/dues_texts.h"

#include <gtest/gtest.h>

#include "features/dues/models/dues_test_values.h"

namespace qv::dues {
namespace {

using namespace testing;

// All shares and ledgers in these tests are computed against this fixed moment, so day counts and
// labels don't depend on the real clock.
const core::DateTime kNow = day(4, 10);  // Apr 10, noon

RequestShare shareOf(PaymentRequest request, Payment payment) {
  return RequestShare(std::move(request), std::move(payment), kNow);
}

// Besides the paid status it adds a dated entry, because the day in "PAID MAY 1" is taken from the
// entries. The table below also has a paid share without one, which yields a plain "PAID".
Payment paidAt(qint64 cents, const core::DateTime& when) {
  Payment paid = payment("u", cents, std::nullopt, PaymentStatus::paid);
  paid.entries = {PaymentEntry{.amountCents = cents, .paidAt = when, .markedBy = "boss"}};
  return paid;
}

TEST(DuesTextsTest, RemindedAnnouncements) {
  EXPECT_EQ(remindedAnnouncement(0), "Nobody owes anything right now.");
  EXPECT_EQ(remindedAnnouncement(1), "Reminded 1 player.");
  EXPECT_EQ(remindedAnnouncement(12), "Reminded 12 players.");
}

TEST(DuesTextsTest, RequestAmountSummaries) {
  EXPECT_EQ(requestAmountSummary(request("r", 4000)), "$40 per player");
  EXPECT_EQ(requestAmountSummary(request("r", 4000, day(3, 5))), "$40 per player · due Mar 5");
  EXPECT_EQ(requestAmountSummary(request("r", 6000, {}, {step(2000), step(2000), step(2000)})),
            "$60 per player · 3 payments of $20");
  // Unequal steps keep the number of payments but must drop the amount for each.
  EXPECT_EQ(requestAmountSummary(request("r", 6000, {}, {step(2500), step(2500), step(1000)})),
            "$60 per player · 3 payments");
  EXPECT_EQ(requestAmountSummary(request("r", 6000, day(3, 5), {step(6000)})), "$60 per player · due Mar 5")
      << "a single installment is no plan";
}

// Goes through the branches of the share label: days ahead, days late, amounts for plans and part
// payments, then waived and paid. A change to the order of checks in the label code should show up
// here.
TEST(DuesTextsTest, ShareStatusLabels) {
  struct Case {
    RequestShare share;
    const char* label;
  };
  const std::vector<Case> cases{
      {shareOf(request("r", 4000, day(4, 11)), payment("u")), "DUE TOMORROW"},
      {shareOf(request("r", 4000, day(4, 10, 23)), payment("u")), "DUE TODAY"},
      {shareOf(request("r", 4000, day(4, 15)), payment("u")), "DUE IN 5 DAYS"},
      {shareOf(request("r", 4000), payment("u")), "DUE"},
      {shareOf(request("r", 4000, day(4, 9)), payment("u")), "1 DAY LATE"},
      {shareOf(request("r", 4000, day(4, 7)), payment("u")), "3 DAYS LATE"},
      {shareOf(request("r", 4000, day(4, 10, 1)), payment("u")), "LATE"},
      {shareOf(request("r", 4000, day(4, 1)), payment("u", 1000)), "$30 OVERDUE"},
      {shareOf(request("r", 5000, {}, {step(2500, day(5, 1)), step(2500, day(6, 1))}), payment("u")),
       "NEXT $25 · MAY 1"},
      {shareOf(request("r", 5000, {}, {step(2500, day(5, 1)), step(2500, day(6, 1))}), payment("u", 1000)),
       "NEXT $15 · MAY 1"},
      {shareOf(request("r", 7500, {}, {step(2500), step(5000)}), payment("u")), "$75 LEFT"},
      {shareOf(request("r", 5000, {}, {step(2500, day(4, 1)), step(2500, day(6, 1))}), payment("u")), "$25 OVERDUE"},
      {shareOf(request("r", 4000), payment("u", 4000, 0)), "WAIVED"},
      {shareOf(request("r", 4000), payment("u", std::nullopt, std::nullopt, PaymentStatus::paid)), "PAID"},
      {shareOf(request("r", 4000), paidAt(4000, day(5, 1))), "PAID MAY 1"},
  };
  // The labels hold a non-ASCII middle dot, so they are decoded as UTF-8. Streaming the label
  // names the failing row.
  for (const Case& c : cases) EXPECT_EQ(shareStatusLabel(c.share), QString::fromUtf8(c.label)) << c.label;
}

// Holds the inputs of a ledger. Tests fill the names, requests and payments first and build
// afterwards, since a built ledger is computed from the fields as they are at that call.
class LedgerTexts : public ::testing::Test {
 protected:
  teams::UidMap<QString> names;
  SeasonPayments payments;
  QList<PaymentRequest> requests;

  // Copies the request's existing records, adds this one and stores the map back, so several
  // members can pay on one request. A second call for the same member and request replaces the
  // first record.
  void pay(const QString& requestId, const Payment& payment) {
    PaymentsByUid byUid = payments.find(requestId) ? *payments.find(requestId) : PaymentsByUid{};
    byUid.insertOrAssign(payment.uid, payment);
    payments.insertOrAssign(requestId, byUid);
  }
  TeamLedger ledger() const { return buildTeamLedger(names, payments, requests, kNow); }
  // Dereferences the lookup directly, so the uid must be present in the ledger passed in.
  const MemberBalance& member(const TeamLedger& built, const QString& uid) { return *memberBalanceFor(built, uid); }
};

// One ledger covers the main kinds of member: Jo has paid part, Sam is overdue on one request, Pat
// is paid up apart from a closed request, Newcomer has no payment record, and "gone" has a record
// but no name.
TEST_F(LedgerTexts, SummaryAndMemberMessages) {
  requests = {request("fees", 4000, day(5, 1)), request("kit", 3000, day(4, 1)), request("old", 9000)};
  requests[0].title = "Fees";
  requests[1].title = "Kit";
  requests[2].closedAt = day(3, 1);
  names.insertOrAssign("jo", "Jo");
  // The stray blanks check that the greeting uses just "Sam", while the summary line prints the
  // name as stored.
  names.insertOrAssign("sam", "  Sam   Lee ");
  names.insertOrAssign("pat", "Pat");
  names.insertOrAssign("new", "Newcomer");
  pay("fees", payment("jo", 1500));
  pay("kit", payment("sam", 1000));
  pay("fees", payment("sam"));
  pay("fees", payment("pat", 4000, std::nullopt, PaymentStatus::paid));
  pay("old", payment("pat"));  // owed on a closed request only
  pay("fees", payment("gone", 4000, std::nullopt, PaymentStatus::paid));
  const TeamLedger built = ledger();

  // Collected is 15 + 40 + 40 for Fees and 10 for Kit, so $105. Billed is four Fees shares of $40,
  // one Kit share of $30 and the closed $90, so $280. Both sums include "gone" and the closed
  // request, yet neither gets a line of its own, and Newcomer appears nowhere.
  EXPECT_EQ(ledgerSummaryText(built, "Hawks"), QString::fromUtf8("Hawks dues · Apr 10\n"
                                                                 "  Sam   Lee : $60 ($20 overdue)\n"
                                                                 "Jo: $25, next $25 due May 1\n"
                                                                 "Paid up: Pat\n"
                                                                 "Collected $105 of $280."));
  EXPECT_EQ(memberReminderMessage(member(built, "sam"), "Hawks"),
            QString::fromUtf8("Hey Sam - quick dues update for Hawks:\n"
                              "• Fees: $40 owed, $40 due May 1\n"
                              "• Kit: $10 of $30 paid, $20 overdue\n"
                              "Total owed: $60 ($20 overdue)."));
  // The $90 on the closed request doesn't keep Pat from being thanked.
  EXPECT_EQ(memberReminderMessage(member(built, "pat"), "Hawks"), "Hey Pat - you're all paid up for Hawks. Thanks!");
  EXPECT_EQ(memberStatusLabel(member(built, "sam")), "$20 OVERDUE");
  EXPECT_EQ(memberStatusLabel(member(built, "jo")), QString::fromUtf8("NEXT $25 · MAY 1"));
  EXPECT_EQ(memberStatusLabel(member(built, "pat")), "PAID UP");
  EXPECT_EQ(memberStatusLabel(member(built, "new")), "NOTHING BILLED");
  EXPECT_EQ(firstNameOf("  Sam \t Lee "), "Sam");
  EXPECT_EQ(firstNameOf("   "), "");

  const std::vector<UpcomingDue> upcoming = upcomingDues(built);
  // Just one day remains: Kit's date has passed, the old request is closed, and Pat and "gone"
  // have paid their Fees. That leaves Jo's 2500 and Sam's 4000 cents on May 1.
  ASSERT_EQ(upcoming.size(), 1u);
  EXPECT_EQ(upcoming[0].date.localDate(), QDate(2026, 5, 1));
  EXPECT_EQ(upcoming[0].amountCents, 2500 + 4000);
  EXPECT_EQ(upcoming[0].playerCount, 2);
  EXPECT_EQ(upcoming[0].requestTitles, QStringList{"Fees"});

  // Checks the order of precedence: own entry, signed-in user, ledger name, then the fallback for
  // a uid that the ledger doesn't know.
  EXPECT_EQ(entryMarkerLabel("jo", "jo", "boss", built), std::nullopt);
  EXPECT_EQ(entryMarkerLabel("boss", "jo", "boss", built), "you");
  EXPECT_EQ(entryMarkerLabel("pat", "jo", "boss", built), "Pat");
  EXPECT_EQ(entryMarkerLabel("stranger", "jo", "boss", built), "Former player");
}

TEST_F(LedgerTexts, NobodyOwing) {
  requests = {request("fees", 4000)};
  names.insertOrAssign("pat", "Pat");
  names.insertOrAssign("wai", "Wai");
  pay("fees", payment("pat", 4000, std::nullopt, PaymentStatus::paid));
  // Waived with nothing paid. Wai is listed as paid up but adds nothing to the billed total, which
  // stays at Pat's $40.
  pay("fees", payment("wai", 0, 0));
  const TeamLedger built = ledger();
  EXPECT_EQ(ledgerSummaryText(built, "Hawks"),
            QString::fromUtf8("Hawks dues · Apr 10\nEveryone is paid up.\nPaid up: Pat, Wai\nCollected $40 of $40."));
  EXPECT_EQ(memberStatusLabel(member(built, "wai")), "WAIVED");
}

}  // namespace
}  // namespace qv::dues
