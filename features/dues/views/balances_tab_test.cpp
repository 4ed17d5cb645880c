// The manager's balances on narrow windows and the season's figures.
#include "features/dues/views/balances_tab.h"

#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "features/dues/models/dues_test_values.h"
#include "features/dues/views/member_rows.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// One fixed day for the shares and the ledgers alike, so due and overdue don't shift with the real
// date.
const core::DateTime kBalancesNow = day(3, 10);

// Builds a ledger row with one share for each pair of request and payment record. The name is the
// uid in capitals.
MemberBalance billedMember(const QString& uid, std::vector<std::pair<PaymentRequest, Payment>> shares) {
  MemberBalance member{.uid = uid, .name = uid.toUpper()};
  for (auto& [request, record] : shares) member.shares.emplace_back(request, record, kBalancesNow);
  return member;
}

TEST(BalancesTabTest, FiguresCountOpenMoneyAndWhatClosedRequestsLeft) {
  PaymentRequest closed = request("old", 3000);
  closed.closedAt = day(2, 1);
  const PaymentRequest late = request("fees", 4000, day(3, 1));
  const PaymentRequest later = request("ice", 2000, day(4, 1));
  // Ann paid 1000 of the late 4000 and nothing else, Bob paid both his requests, and Cy has no
  // shares. Collected is 1000 + 4000 + 2000 = 7000; billed is 9000 for Ann, closed request
  // included, plus 6000 for Bob. Outstanding is Ann's 3000 late and 2000 to come, without the 3000
  // on the closed request.
  const TeamLedger ledger{
      .requests = {late, later, closed},
      .members = {billedMember("ann",
                               {{late, payment("ann", 1000)}, {later, payment("ann")}, {closed, payment("ann")}}),
                  billedMember("bob", {{late, payment("bob", 4000)}, {later, payment("bob", 2000)}}),
                  MemberBalance{.uid = "cy", .name = "CY"}},
      .now = kBalancesNow};
  const SeasonDuesFigures figures = seasonDuesFigures(ledger);
  EXPECT_EQ(figures.collected, 7000);
  EXPECT_EQ(figures.billed, 15000);
  EXPECT_EQ(figures.outstanding, 5000) << "closed requests leave the balances";
  EXPECT_EQ(figures.overdue, 3000);
  EXPECT_EQ(figures.unpaidOnClosed, 3000);
  // Cy adds no billed member but still gets a row, so rows() has 3 below.
  EXPECT_EQ(figures.billedMembers, 2);
  EXPECT_EQ(figures.paidUp, 1);
  EXPECT_EQ(figures.owing, 1);

  int reminded = 0;
  BalancesTab tab(nullptr, ledger, {.remind = [&reminded] { ++reminded; }});
  EXPECT_EQ(tab.remindButton()->label(), "Remind 1");
  platform::testing::click(tab.remindButton());
  EXPECT_EQ(reminded, 1);
  EXPECT_EQ(tab.playersHeading(), "Players · 1 owe");
  EXPECT_EQ(tab.rows().size(), 3u);
  // The other open request fell due on Mar 1, before the test's day, and is not among the upcoming
  // ones.
  EXPECT_EQ(tab.comingUpCount(), 1) << "the ice money falls due Apr 1";
}

TEST(BalancesTabTest, NobodyOwingLeavesNothingToRemind) {
  // A request for zero cents gives Ann a share while the billed sum stays 0, which is the case the
  // fraction has to handle.
  const PaymentRequest fees = request("fees", 0);
  const TeamLedger ledger{
      .requests = {fees}, .members = {billedMember("ann", {{fees, payment("ann")}})}, .now = kBalancesNow};
  const SeasonDuesFigures figures = seasonDuesFigures(ledger);
  EXPECT_EQ(figures.fraction, 0) << "nothing billed is no division";
  const BalancesTab tab(nullptr, ledger, {.remind = [] {}});
  EXPECT_EQ(tab.remindButton()->label(), "All paid up");
  // An action is handed in here, so the missing one comes from nobody owing.
  EXPECT_FALSE(tab.remindButton()->hasAction());
  EXPECT_EQ(tab.playersHeading(), "Players");
}

}  // namespace
}  // namespace qv::dues
