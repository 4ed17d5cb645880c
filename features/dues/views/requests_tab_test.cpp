// The manager's Requests tab on narrow windows.
#include "features/dues/views/requests_tab.h"

#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "features/dues/models/dues_test_values.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// The fixed "now" of every share built here. It lies after the Mar 1 due date used below, which is
// what makes the unpaid part overdue.
const core::DateTime kTabNow = day(3, 10);

// Pairs each payment record with a member made from its uid, whose name is the uid in capitals:
// "ann" becomes "ANN". No records give a row without shares.
RequestRow openRowOf(PaymentRequest request, std::vector<Payment> records) {
  RequestRow row{.request = request};
  for (Payment& record : records) {
    const MemberBalance member{.uid = record.uid, .name = record.uid.toUpper()};
    // The record is moved away here, so the member, which reads its uid, has to be built first.
    row.pairs.emplace_back(RequestShare(request, std::move(record), kTabNow), member);
  }
  return row;
}

TEST(RequestsTabTest, CardsSayWhatCameInAndWhatIsOverdue) {
  // Ann has paid all of her $40 and Bob $10 of his: $50 of $80 came in and his missing $30 is
  // overdue.
  const RequestRow fees = openRowOf(request("fees", 4000, day(3, 1)), {payment("ann", 4000), payment("bob", 1000)});
  EXPECT_EQ(openRequestEyebrow(fees), "$40 PER PLAYER · DUE MAR 1 · $30 OVERDUE");
  EXPECT_EQ(unpaidShareCount(fees), 1);
  const OpenRequestCard card(fees, true, {});
  EXPECT_EQ(card.figures(), "$50 / $80");
  EXPECT_EQ(card.paidCount(), "1/2 paid");
  // With nobody on the request both sums and both counts are zero, and the card must still build
  // its progress bar.
  const OpenRequestCard empty(openRowOf(request("none", 4000), {}), false, {});
  EXPECT_EQ(empty.figures(), "$0 / $0");
  EXPECT_EQ(empty.paidCount(), "0/0 paid");
}

TEST(RequestsTabTest, ThePickedRosterListsWhoIsNotOnItToAdd) {
  const RequestRow fees = openRowOf(request("fees", 4000), {payment("ann"), payment("bob", 4000)});
  // Cy has no share; being listed through notOnRequests is what puts him on the roster, after the
  // two members who have one.
  MemberBalance newcomer{.uid = "cy", .name = "Cy", .notOnRequests = {fees.request}};
  std::vector<QString> opened;
  int nudged = 0;
  RequestsTab tab(nullptr, {fees}, fees, {newcomer},
                  {.openMember =
                       [&](const MemberBalance& member, const std::optional<RequestShare>& share) {
                         opened.push_back(member.name + (share ? " on it" : " to add"));
                       },
                   .nudge = [&nudged] { ++nudged; }});
  ASSERT_EQ(tab.cards().size(), 1u);
  EXPECT_TRUE(tab.cards()[0]->isSelected());
  ASSERT_EQ(tab.roster().size(), 3u);
  EXPECT_EQ(tab.roster()[2]->label(), "NOT ON THIS REQUEST · TAP TO ADD");
  // Row 1 is left alone, so two entries are expected: one member with a share and one without.
  platform::testing::click(tab.roster()[0]);
  platform::testing::click(tab.roster()[2]);
  EXPECT_EQ(opened, (std::vector<QString>{"ANN on it", "Cy to add"}));
  ASSERT_NE(tab.nudgeButton(), nullptr);
  // Ann still owes her $40 while Bob has paid, so one member is left to nudge.
  EXPECT_EQ(tab.nudgeButton()->label(), "Nudge 1");
  platform::testing::click(tab.nudgeButton());
  EXPECT_EQ(nudged, 1);

  const RequestsTab reminding(nullptr, {fees}, fees, {}, {});
  EXPECT_EQ(reminding.nudgeButton(), nullptr) << "no nudge while a reminder runs";
  const RequestsTab caughtUp(nullptr, {}, std::nullopt, {}, {});
  EXPECT_TRUE(caughtUp.cards().empty());
  EXPECT_EQ(caughtUp.closeButton(), nullptr);
}

}  // namespace
}  // namespace qv::dues
