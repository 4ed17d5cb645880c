// The dues pages and side panels of wide windows, and their tables.
#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "features/dues/models/dues_test_values.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/balances_page.h"
#include "features/dues/views/balances_table.h"
#include "features/dues/views/history_page.h"
#include "features/dues/views/history_tab.h"
#include "features/dues/views/request_page.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// The fixed present for these tests: requests due March 1 are late and those due April 1 are still
// to come.
const core::DateTime kWideNow = day(3, 10);

// Builds a member from pairs of request and payment, each judged as of `kWideNow`. The name is the
// uid in capitals, which is why tables show "ANN" for "ann".
MemberBalance memberOn(const QString& uid, std::vector<std::pair<PaymentRequest, Payment>> shares) {
  MemberBalance member{.uid = uid, .name = uid.toUpper()};
  for (auto& [on, record] : shares) member.shares.emplace_back(on, record, kWideNow);
  return member;
}

// Collects the shares that belong to one request, in member order. Members without a share on it
// add no pair, so the row's counts cover only those who were billed.
RequestRow rowOf(const PaymentRequest& on, const std::vector<MemberBalance>& members) {
  RequestRow row{.request = on};
  for (const MemberBalance& member : members) {
    for (const RequestShare& share : member.shares) {
      if (share.request.id == on.id) row.pairs.emplace_back(share, member);
    }
  }
  return row;
}

// Records a payment both as the total and as a dated entry. The two are separate fields, so a test
// that adds another entry must raise `paidCents` as well.
Payment paidOn(const QString& uid, qint64 cents, const core::DateTime& at, std::optional<PaymentMethod> method = {}) {
  Payment record = payment(uid, cents);
  record.entries << PaymentEntry{.amountCents = cents, .paidAt = at, .markedBy = "boss", .method = method};
  return record;
}

// Forty members on thirty requests make 1200 shares. The bound on child widgets is below the
// number of members, so a table that built even one widget per line would fail.
TEST(BalancesTableTest, ALargeSeasonIsPaintedNotBuilt) {
  std::vector<PaymentRequest> requests;
  for (int i = 0; i < 30; ++i) requests.push_back(request(QStringLiteral("r%1").arg(i), 1000));
  TeamLedger ledger{.now = kWideNow};
  for (int m = 0; m < 40; ++m) {
    std::vector<std::pair<PaymentRequest, Payment>> shares;
    for (const PaymentRequest& on : requests) shares.emplace_back(on, payment(QStringLiteral("m%1").arg(m)));
    // Each member has paid nothing on 30 requests of 1000 cents, which gives the $300 expected in
    // the first line.
    ledger.members.push_back(memberOn(QStringLiteral("m%1").arg(m), std::move(shares)));
  }
  for (const PaymentRequest& on : requests) ledger.requests << on;
  const BalancesPage page(nullptr, ledger, QStringLiteral("Fall"), {}, {});
  ASSERT_EQ(page.table()->lines().size(), 40u);
  EXPECT_EQ(page.table()->lines()[0].owes, "$300");
  EXPECT_LT(page.findChildren<QWidget*>().size(), 40) << "no widget per member";
}

TEST(BalancesTableTest, LinesNameFormerMembersAndDashWhatNobodyOwes) {
  const PaymentRequest fees = request("fees", 4000, day(3, 1));
  // The 4000 is paid in full, so the line shows a dash for what is owed yet keeps the amount paid
  // and the paid status.
  MemberBalance former = memberOn("gone", {{fees, payment("gone", 4000)}});
  former.name = kFormerPlayerName;
  former.isFormer = true;
  const BalanceTableLine left = balanceTableLine(former);
  EXPECT_EQ(left.name, "Former player (left)");
  EXPECT_EQ(left.owes, "-");
  EXPECT_EQ(left.paid, "$40");
  EXPECT_EQ(left.status, DuesStatus::paid);
  // 1000 of 4000 is paid and the due date, March 1, lies before March 10, so the remaining $30
  // counts as overdue at once.
  const BalanceTableLine late = balanceTableLine(memberOn("ann", {{fees, payment("ann", 1000)}}));
  EXPECT_EQ(late.owes, "$30");
  EXPECT_EQ(late.status, DuesStatus::late);
  EXPECT_EQ(late.statusLabel, "$30 OVERDUE");
  // A member without shares has a status label of their own, distinct from someone who was billed
  // and has paid.
  const BalanceTableLine nothing = balanceTableLine(MemberBalance{.uid = "cy", .name = "CY"});
  EXPECT_EQ(nothing.statusLabel, "NOTHING BILLED");
  EXPECT_EQ(nothing.billed, "$0");

  std::vector<QString> opened;
  BalancesTable table({former, MemberBalance{.uid = "cy", .name = "CY"}},
                      [&opened](const MemberBalance& member) { opened.push_back(member.uid); });
  table.activate(1);
  table.activate(5);
  EXPECT_EQ(opened, std::vector<QString>{"cy"});
}

// Billed − paid is owed plus what closed requests still show unpaid; a row
// that leaves that out says so, the sheet in a sentence.
TEST(BalancesTableTest, ARowThatLeavesOutClosedRequestsSaysWhatItLeavesOut) {
  const PaymentRequest open = request("open", 20000);
  PaymentRequest closed = request("closed", 2000);
  closed.closedAt = day(3, 5);
  // Billed is 20000 + 2000 and paid 4050 + 1000, a gap of 16950. Only the open request counts as
  // owed, 20000 − 4050 = 15950, and the missing 1000 is what the closed one still lacks.
  const MemberBalance member = memberOn("ann", {{open, payment("ann", 4050)}, {closed, payment("ann", 1000)}});
  const BalanceTableLine line = balanceTableLine(member);
  EXPECT_EQ(line.billed, "$220");
  EXPECT_EQ(line.paid, "$50.50");
  EXPECT_EQ(line.owes, "$159.50");
  EXPECT_EQ(line.leftOut, "+$10 CLOSED");
  EXPECT_EQ(unpaidOnClosedSentence(member), "Not counted above: $10 still unpaid on closed requests.");

  // With the closed request paid in full the columns add up by themselves, so neither the note nor
  // the sentence may appear.
  const MemberBalance settled = memberOn("bo", {{open, payment("bo", 4050)}, {closed, payment("bo", 2000)}});
  EXPECT_EQ(balanceTableLine(settled).leftOut, "") << "$220 − $60.50 is the $159.50 owed";
  EXPECT_EQ(unpaidOnClosedSentence(settled), "");
}

TEST(BalancesPageTest, TheHeaderSaysWhatIsOutstandingAndOffersRemindingOnlyWhileSomeoneOwes) {
  PaymentRequest closed = request("old", 2500);
  closed.closedAt = day(2, 1);
  const PaymentRequest fees = request("fees", 4000, day(3, 1));
  const PaymentRequest ice = request("ice", 2000, day(4, 1));
  // Ann owes 3000 on fees and 2000 on ice, Bob 4000 on fees: $90 in all, of which the $70 on fees
  // is overdue. Ann's unpaid 2500 on the closed request stays out of both figures.
  const TeamLedger owing{
      .requests = {fees, ice, closed},
      .members = {memberOn("ann", {{fees, payment("ann", 1000)}, {ice, payment("ann")}, {closed, payment("ann")}}),
                  memberOn("bob", {{fees, payment("bob")}})},
      .now = kWideNow};
  int reminded = 0;
  const BalancesPage page(nullptr, owing, QStringLiteral("Fall"), {.remind = [&reminded] { ++reminded; }}, {});
  EXPECT_EQ(page.eyebrow()->shownText(), "FALL · $90 OUTSTANDING · $70 OVERDUE");
  ASSERT_NE(page.remindButton(), nullptr);
  EXPECT_EQ(page.remindButton()->label(), "Remind 2 who owe");
  platform::testing::click(page.remindButton());
  EXPECT_EQ(reminded, 1);
  // Without a remind action the button stays in place but does nothing, as people still owe.
  // Without a season name the eyebrow starts straight with the amount.
  const BalancesPage reminding(nullptr, owing, std::nullopt, {}, {});
  EXPECT_FALSE(reminding.remindButton()->hasAction()) << "no second reminder while one runs";
  EXPECT_EQ(reminding.eyebrow()->shownText(), "$90 OUTSTANDING · $70 OVERDUE");

  const BalancesSidePanel panel(owing);
  // The third legend entry comes from Ann's unpaid $25 on the closed request. Only ice is coming
  // up, since fees was due before the present day.
  EXPECT_EQ(panel.legend(), (QStringList{"Overdue", "Not due yet", "Unpaid on closed requests"}));
  EXPECT_EQ(panel.comingUpCount(), 1);

  const TeamLedger paidUp{
      .requests = {fees}, .members = {memberOn("ann", {{fees, payment("ann", 4000)}})}, .now = kWideNow};
  // A remind action is handed in here, so the missing button is down to nobody owing and not to a
  // missing action.
  const BalancesPage settled(nullptr, paidUp, std::nullopt, {.remind = [] {}}, {});
  EXPECT_EQ(settled.eyebrow()->shownText(), "$0 OUTSTANDING · EVERYONE IS PAID UP");
  EXPECT_EQ(settled.remindButton(), nullptr);
  const BalancesSidePanel quiet(paidUp);
  EXPECT_EQ(quiet.legend(), (QStringList{"Overdue", "Not due yet"})) << "nothing left on closed requests";
  EXPECT_EQ(quiet.comingUpCount(), 0);
}

TEST(RequestPageTest, ChipsOnlyForTwoOrMoreOpenRequests) {
  const PaymentRequest fees = request("fees", 4000);
  const PaymentRequest ice = request("ice", 2000);
  PaymentRequest unsaved = request("draft", 1000);
  // Removes the id to stand for a request that has not been saved; its row holds no shares, as no
  // member has one on it.
  unsaved.id.reset();
  const std::vector<MemberBalance> members{memberOn("ann", {{fees, payment("ann", 4000)}, {ice, payment("ann")}}),
                                           memberOn("bob", {{fees, payment("bob")}})};
  std::vector<QString> picked;
  const auto pick = [&picked](const QString& id) { picked.push_back(id); };
  // A single open request leaves nothing to choose between, so no widget is made at all.
  EXPECT_EQ(openRequestChips({rowOf(fees, members)}, QStringLiteral("fees"), pick), nullptr);

  // No parent is passed in, so the test holds the chips in a unique_ptr to have them deleted at
  // the end.
  std::unique_ptr<QWidget> chips(
      openRequestChips({rowOf(fees, members), rowOf(ice, members), rowOf(unsaved, members)}, "ice", pick));
  ASSERT_NE(chips, nullptr);
  std::vector<OpenRequestChip*> shown;
  // The search is for plain QWidgets, so the cast picks out the chips from anything else in the
  // strip. The indexes used below expect them in the order of the rows.
  for (QWidget* child : chips->findChildren<QWidget*>()) {
    if (auto* chip = dynamic_cast<OpenRequestChip*>(child)) shown.push_back(chip);
  }
  ASSERT_EQ(shown.size(), 3u);
  // Ann paid her 4000 and Bob nothing: $40 of $80, with one of two members done.
  EXPECT_EQ(shown[0]->figures(), "$40 / $80 · 1/2");
  EXPECT_FALSE(shown[0]->isSelected());
  EXPECT_TRUE(shown[1]->isSelected());
  EXPECT_FALSE(shown[2]->hasAction()) << "a request without id cannot be picked";
  platform::testing::click(shown[0]);
  EXPECT_EQ(picked, std::vector<QString>{"fees"});
}

TEST(RequestPageTest, TheTableShowsEachShareAndTheHeaderWhatIsLeft) {
  const PaymentRequest fees = request("fees", 4000, day(3, 1));
  Payment twice = paidOn("ann", 1000, day(2, 1), PaymentMethod::cash);
  twice.entries << PaymentEntry{
      .amountCents = 500, .paidAt = day(2, 3), .markedBy = "boss", .method = PaymentMethod::venmo};
  // The total has to be raised by hand to 1000 + 500, because adding an entry does not change it.
  twice.paidCents = 1500;
  const RequestRow row = rowOf(fees, {memberOn("ann", {{fees, twice}}), memberOn("bob", {{fees, payment("bob")}})});
  std::vector<QString> opened;
  const std::vector<DuesTableEntry> entries =
      requestTableEntries(row, [&opened](const QString& uid) { opened.push_back(uid); });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].title, "ANN");
  EXPECT_EQ(entries[0].amount, "$15 / $40");
  // The entries are in cash on February 1 and by Venmo on February 3, and the later one decides
  // the column.
  EXPECT_EQ(entries[0].method, PaymentMethod::venmo) << "the last payment's method";
  EXPECT_EQ(entries[0].status, DuesStatus::late);
  EXPECT_EQ(entries[1].method, std::nullopt);
  // Runs the second entry's action to show that each line opens its own member, here Bob.
  entries[1].action();
  EXPECT_EQ(opened, std::vector<QString>{"bob"});

  const RequestPage page(nullptr, nullptr, row, entries, {.nudge = [] {}});
  // Nobody has paid in full, hence 0 of 2. Overdue is Ann's 4000 − 1500 = 2500 plus Bob's 4000,
  // which is $65.
  EXPECT_EQ(page.eyebrow()->shownText(), "$40 PER PLAYER · DUE MAR 1 · 0 OF 2 PAID · $65 OVERDUE");
  ASSERT_NE(page.nudgeButton(), nullptr);
  EXPECT_EQ(page.nudgeButton()->label(), "Nudge 2");
  EXPECT_EQ(page.table()->lines().size(), 2u);
  // Unlike the remind button on the balances page, which stays without an action, the nudge button
  // is not made at all.
  const RequestPage reminding(nullptr, nullptr, row, {}, {});
  EXPECT_EQ(reminding.nudgeButton(), nullptr) << "no nudge while a reminder runs";
}

TEST(HistoryPageTest, TheExplainedRequestFallsBackToTheFirstUnsettled) {
  const PaymentRequest paid = request("paid", 1000);
  PaymentRequest closed = request("closed", 1000);
  closed.closedAt = day(2, 1);
  const std::vector<MemberBalance> members{memberOn("ann", {{paid, payment("ann", 1000)}, {closed, payment("ann")}})};
  const std::vector<RequestRow> rows{rowOf(paid, members), rowOf(closed, members)};
  // Covers the order of choice: the request asked for if it is in the rows, otherwise the first
  // one with money missing, otherwise the first row, and nothing for an empty list.
  EXPECT_EQ(explainedHistoryRow(rows, QStringLiteral("paid"))->request.id, "paid");
  EXPECT_EQ(explainedHistoryRow(rows, QStringLiteral("gone"))->request.id, "closed");
  EXPECT_EQ(explainedHistoryRow({rows[0]}, std::nullopt)->request.id, "paid");
  EXPECT_EQ(explainedHistoryRow({}, std::nullopt), std::nullopt);
}

TEST(HistoryPageTest, TableLinesDimAllButTheSelectedAndACancelledOneShowsNoMoney) {
  const PaymentRequest paid = request("paid", 1000);
  PaymentRequest cancelled = request("off", 3000);
  // A cancelled request carries both dates, and the closed column below shows this one as "FEB 4".
  cancelled.closedAt = cancelled.cancelledAt = day(2, 4);
  const std::vector<MemberBalance> members{memberOn("ann", {{paid, payment("ann", 1000)}})};
  const std::vector<RequestRow> rows{rowOf(paid, members), RequestRow{.request = cancelled}};
  // With nothing selected no line is dimmed; dimming starts only once there is one line to bring
  // out.
  const std::vector<HistoryTableLine> none = historyTableLines(rows, std::nullopt);
  EXPECT_FALSE(none[0].dimmed);
  EXPECT_FALSE(none[1].dimmed);
  EXPECT_EQ(none[0].collected, "$10 · 1/1");
  EXPECT_TRUE(none[0].settled);
  EXPECT_EQ(none[1].collected, "CANCELLED");
  EXPECT_EQ(none[1].closed, "FEB 4");
  // The selection matches by request id, so the cancelled line stays bright and the paid one steps
  // back.
  const std::vector<HistoryTableLine> one = historyTableLines(rows, QStringLiteral("off"));
  EXPECT_TRUE(one[0].dimmed);
  EXPECT_FALSE(one[1].dimmed);

  std::vector<QString> opened;
  PaymentRequest unsaved = request("draft", 1000);
  // With no id there is nothing to pass to the callback, so activating this line must do nothing;
  // only "paid" is recorded.
  unsaved.id.reset();
  unsaved.closedAt = day(2, 1);
  HistoryTable table({rows[0], RequestRow{.request = unsaved}}, std::nullopt,
                     [&opened](const QString& id) { opened.push_back(id); });
  table.activate(0);
  table.activate(1);
  EXPECT_EQ(opened, std::vector<QString>{"paid"});
}

TEST(HistoryPageTest, AManagerCountsClosedRequestsAndAPlayerSeesTheirPayments) {
  // `closedAt` is left unset on purpose: the request counts as closed only because its one share
  // is paid.
  const PaymentRequest paid = request("paid", 1000);
  const MemberBalance ann = memberOn("ann", {{paid, paidOn("ann", 1000, day(3, 5))}});
  const TeamLedger ledger{.requests = {paid}, .members = {ann}, .now = kWideNow};
  // The second argument tells the two views apart: true gives the manager's page with the history
  // table, false the player's page with their own payments.
  const HistoryPage manager(nullptr, true, ledger, std::nullopt, std::nullopt, {});
  EXPECT_EQ(manager.eyebrow()->shownText(), "1 CLOSED REQUEST · $10 COLLECTED THIS SEASON")
      << "a request everyone paid counts as closed";
  ASSERT_NE(manager.historyTable(), nullptr);
  const HistoryPage empty(nullptr, true, TeamLedger{.now = kWideNow}, std::nullopt, std::nullopt, {});
  // Zero takes the plural, while the one request above reads "1 CLOSED REQUEST".
  EXPECT_EQ(empty.eyebrow()->shownText(), "0 CLOSED REQUESTS · $0 COLLECTED THIS SEASON");

  // The player's page takes the member's own row as well, and its figures come from that row's one
  // payment of $10 on March 5.
  const HistoryPage player(nullptr, false, ledger, ann, std::nullopt, {});
  EXPECT_EQ(player.eyebrow()->shownText(), "$10 PAID ACROSS 1 PAYMENT");
  ASSERT_NE(player.ownTable(), nullptr);
  ASSERT_EQ(player.ownTable()->lines().size(), 1u);
  EXPECT_EQ(player.ownTable()->lines()[0].statusLabel, "PAID MAR 5");
  // `paidOn` was called without a method, so the column shows a dash.
  EXPECT_EQ(player.ownTable()->lines()[0].method, "-");
  EXPECT_FALSE(player.ownTable()->lines()[0].tappable);
}

TEST(HistoryPageTest, TheSidePanelNamesWhoDidNotPayAndTheEightNewestPayments) {
  const PaymentRequest fees = request("fees", 10000);
  PaymentRequest closed = request("old", 1000);
  closed.closedAt = day(2, 1);
  Payment many = payment("ann");
  // Fifteen entries are well over the eight the list may show, and their dates differ by a day
  // each, so which ones are newest is never a tie.
  for (int i = 0; i < 15; ++i)
    many.entries << PaymentEntry{.amountCents = 100, .paidAt = day(3, 1 + i), .markedBy = "boss"};
  many.paidCents = 1500;
  const std::vector<MemberBalance> members{memberOn("ann", {{fees, many}, {closed, payment("ann", 1000)}}),
                                           memberOn("bob", {{closed, payment("bob")}})};
  const TeamLedger ledger{.requests = {fees, closed}, .members = members, .now = kWideNow};
  // Ann paid the closed request and Bob did not, so this row has someone to name in the first
  // group.
  const RequestRow unpaid = rowOf(closed, members);
  const HistorySidePanel panel(true, ledger, unpaid, std::nullopt, {});
  EXPECT_EQ(panel.groupTitles(), (QStringList{"OLD · who didn't pay", "This season", "Recent payments"}));
  ASSERT_NE(panel.recentList(), nullptr);
  EXPECT_EQ(panel.recentList()->titles().size(), 8);

  // Only Ann's paid share is left in this row, so the group about who didn't pay disappears while
  // the season and recent payments stay.
  const RequestRow allPaid = rowOf(closed, {members[0]});
  const HistorySidePanel settled(true, ledger, allPaid, std::nullopt, {});
  EXPECT_EQ(settled.groupTitles(), (QStringList{"This season", "Recent payments"}));
  // The same unpaid row is handed in as for the manager, yet a player gets only their own total:
  // no group about who didn't pay and no list of recent payments.
  const HistorySidePanel player(false, ledger, unpaid, members[0], {});
  EXPECT_EQ(player.groupTitles(), QStringList{"Total paid"});
  EXPECT_EQ(player.recentList(), nullptr);
}

}  // namespace
}  // namespace qv::dues
