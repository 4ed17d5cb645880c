// What a player sees of the team's collection: totals, no names.
#include "features/dues/views/team_collection_panel.h"

#include <gtest/gtest.h>

#include "features/dues/models/dues_test_values.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// The ledger holds one member of each kind: Ann paid in full, Bob with a share set to zero, Cy
// owing everything and Dee with no share at all.
TEST(TeamCollectionPanelTest, CountsPaidUpMembersAndTheMembersPayments) {
  const core::DateTime now = day(3, 10);
  Payment ann = payment("ann", 4000);
  // The single entry is what "across 1 payment" stands for below, while the 4000 passed to
  // `payment` is the amount paid.
  ann.entries = {{.amountCents = 4000, .paidAt = day(3, 1), .markedBy = "boss"}};
  const MemberBalance paidUp{.uid = "ann", .name = "Ann", .shares = {RequestShare(request("r", 4000), ann, now)}};
  const MemberBalance waived{
      .uid = "bob", .name = "Bob", .shares = {RequestShare(request("r", 4000), payment("bob", 0, 0), now)}};
  const MemberBalance owing{
      .uid = "cy", .name = "Cy", .shares = {RequestShare(request("r", 4000), payment("cy"), now)}};
  const MemberBalance unbilled{.uid = "dee", .name = "Dee"};
  const TeamLedger ledger{.requests = {request("r", 4000)}, .members = {paidUp, waived, owing, unbilled}, .now = now};

  // Billed is Ann's 4000 plus Cy's 4000, since Bob's share adds 0; Ann's 4000 of that 8000 gives
  // 0.5. Dee is left out of the count, hence 3 and not 4.
  const TeamCollectionTexts texts = teamCollectionTexts(ledger, &paidUp);
  EXPECT_EQ(texts.collected, "$40");
  EXPECT_EQ(texts.billed, "  of $80") << "the waived share bills nothing";
  EXPECT_DOUBLE_EQ(texts.fraction, 0.5);
  EXPECT_EQ(texts.paidUp, "2 of 3 paid up. Names aren't shared - your manager sees who.") << "waived counts paid up";
  EXPECT_EQ(texts.youPaid, "$40");
  EXPECT_EQ(texts.youPaidLine, "this season, across 1 payment");

  // A player's ledger holds only their own record: the team's figures are
  // those the backend keeps on the request, and a cancelled one counts nothing.
  PaymentRequest kept = request("r", 4000);
  // These figures differ on purpose from what the one member would add up to, $40 of $40 with 1 of
  // 1 paid up, so $80 of $160 can come only from the request.
  kept.collectedCents = 8000;
  kept.billedCents = 16000;
  kept.paidCount = 2;
  kept.totalCount = 4;
  // Copied with its money and counts intact, so counting it by mistake would double the result to
  // $160 of $320.
  PaymentRequest cancelled = kept;
  cancelled.id = "off";
  cancelled.closedAt = cancelled.cancelledAt = day(3, 2);
  const MemberBalance own{.uid = "ann", .name = "Ann", .shares = {RequestShare(kept, ann, now)}};
  const TeamCollectionTexts player =
      teamCollectionTexts(TeamLedger{.requests = {kept, cancelled}, .members = {own}, .now = now}, &own);
  EXPECT_EQ(player.collected, "$80");
  EXPECT_EQ(player.billed, "  of $160");
  EXPECT_EQ(player.paidUp, "2 of 4 paid up. Names aren't shared - your manager sees who.");
  // Two requests of a team of four: eight shares, not eight players.
  PaymentRequest second = kept;
  // Counts add up over both requests: 2 + 1 paid of 4 + 4 shares gives 3 of 8.
  second.id = "r2";
  second.paidCount = 1;
  const TeamCollectionTexts two =
      teamCollectionTexts(TeamLedger{.requests = {kept, second}, .members = {own}, .now = now}, &own);
  EXPECT_EQ(two.paidUp, "3 of 8 shares paid across 2 requests. Names aren't shared - your manager sees who.");

  // An empty ledger and a null row must still give complete texts with zeros.
  const TeamCollectionTexts none = teamCollectionTexts(TeamLedger{}, nullptr);
  EXPECT_EQ(none.fraction, 0) << "nothing billed is no division";
  EXPECT_EQ(none.youPaid, "$0");
  EXPECT_EQ(none.youPaidLine, "this season, across 0 payments");
}

}  // namespace
}  // namespace qv::dues
