// One player's dues sheet: what it offers to whom, and its actions through
// the dues flows, as the team's manager.
#include "features/dues/views/player_dues_sheet.h"

#include <gtest/gtest.h>

#include "backend/dues/dues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "core/errors/snackbar_messenger.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/dues_test_values.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/state/dues_providers.h"
#include "features/dues/views/member_rows.h"
#include "features/dues/views/request_share_card.h"
#include "platform/docdb/timestamp.h"
#include "platform/state/container.h"
#include "platform/state/flow_anchor.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

// Offers are compared as whole structs, so each expectation pins all four flags, in the order
// record, remind, copy, addToOpen. The two booleans passed after the member are canManage and
// self.
TEST(PlayerSheetOffersTest, WhoMayDoWhat) {
  using namespace testing;
  // Builds a member whose $40 request is still owed. The flag is the one thing that varies, so a
  // differing result comes from having left the team or from who is looking.
  const auto owing = [](bool former) {
    return MemberBalance{.uid = "u",
                         .name = "Ann",
                         .shares = {RequestShare(request("r", 4000), payment("u"), day(3, 1))},
                         .isFormer = former};
  };
  // 4000 cents paid against a request of 4000 leaves nothing owed, which is why even the member's
  // own sheet offers no recording below.
  const MemberBalance paidUp{
      .uid = "u", .name = "Ann", .shares = {RequestShare(request("r", 4000), payment("u", 4000), day(3, 1))}};
  EXPECT_EQ(playerSheetOffers(owing(false), true, false), (PlayerSheetOffers{true, true, true, true}));
  EXPECT_EQ(playerSheetOffers(owing(false), true, true), (PlayerSheetOffers{true, false, true, true}))
      << "a manager's own sheet sends no reminder";
  EXPECT_EQ(playerSheetOffers(owing(true), true, false), (PlayerSheetOffers{true, false, true, true}))
      << "nobody to remind who left";
  EXPECT_EQ(playerSheetOffers(owing(false), false, true), (PlayerSheetOffers{true, false, false, false}))
      << "a player records their own payment";
  EXPECT_EQ(playerSheetOffers(paidUp, false, true), (PlayerSheetOffers{false, false, false, false}));
}

// The members are initialised through `harness`, which the base class builds first. The
// constructor body may therefore use `page`, and both widgets are owned by the harness root.
class PlayerDuesSheetTest : public backend::dues::testing::DuesServerTest {
 protected:
  PlayerDuesSheetTest()
      : DuesServerTest(backend::dues::testing::duesServerOptions({&backend::teams::installTeamsServer})) {
    platform::state::markFlowOwner(page);
    harness.root().resize(600, 900);
    page->resize(600, 900);
    harness.root().show();
  }

  // Opens the sheet as a manager (the `true`) and settles before returning, so the ledger has
  // arrived and the part getters can be read at once. The page owns the sheet, so two sheets can
  // be open in one test.
  PlayerDuesSheet* sheetFor(const QString& uid) {
    auto* sheet = new PlayerDuesSheet("t1", "s1", uid, true, page);
    sheet->resize(520, 800);
    sheet->show();
    harness.settle();
    return sheet;
  }
  QString said() {
    const auto value = harness.container().read(paymentActionsProvider);
    return value.value() && *value.value() ? **value.value() : QStringLiteral("<none>");
  }

  core::SnackbarMessenger* messenger = new core::SnackbarMessenger(&harness.root());
  QWidget* page = new QWidget(&harness.root());
  // The callback is empty because holding the subscription is what counts: the provider stays
  // listened to for the whole test, and said() can read what a flow left there.
  platform::state::ProviderSubscription<PaymentActions::Value> watchedActions =
      harness.container().listen(paymentActionsProvider, [](const auto*, const auto&) {});
};

TEST_F(PlayerDuesSheetTest, FollowsTheLedgerAndAddsAMemberToAnOpenRequest) {
  const QString id = raise();
  PlayerDuesSheet* dees = sheetFor(dee);
  EXPECT_EQ(dees->heading(), "dee");
  ASSERT_EQ(dees->shareCards().size(), 1u);
  EXPECT_NE(dees->recordButton(), nullptr);
  EXPECT_NE(dees->remindButton(), nullptr);
  EXPECT_NE(dees->shareCards()[0]->changeButton(), nullptr);

  // Bob is on the team but not on the request, so his sheet has no card and no record button, and
  // lists the open request as one he can be added to.
  PlayerDuesSheet* bobs = sheetFor(bob);
  EXPECT_TRUE(bobs->shareCards().empty()) << "bob coaches: not billed";
  EXPECT_EQ(bobs->recordButton(), nullptr);
  ASSERT_EQ(bobs->notOnRows().size(), 1u);
  // The click starts a flow that writes to the server. Settling lets both the write and the ledger
  // update it causes come through before the sheet is read again.
  platform::testing::click(bobs->notOnRows()[0]->addButton());
  harness.settle();
  EXPECT_EQ(said(), "Added to Fall fees.");
  EXPECT_EQ(payment(id, bob).amountDueCents, 4000);
  EXPECT_EQ(bobs->shareCards().size(), 1u) << "the sheet follows the ledger";
  EXPECT_TRUE(bobs->notOnRows().empty());
}

// A missing widget and an empty text both give an empty string, so comparing with "" holds whether
// the line is absent or blank.
QString shownText(const QWidget* sheet, const char* key) {
  const auto* text = sheet->findChild<core::ui::ThemedText*>(QString::fromLatin1(key));
  return text ? text->text() : QString();
}

// A manager sees when the player was last reminded; once a request closes,
// the figures say what they leave out.
TEST_F(PlayerDuesSheetTest, SaysWhenThePlayerWasLastRemindedAndWhatClosedRequestsLeaveOut) {
  const QString id = raise();
  PlayerDuesSheet* dees = sheetFor(dee);
  EXPECT_EQ(shownText(dees, "player_last_reminded"), "");
  // The reminder goes through the server call, not the sheet's button, so the new line can come
  // only from the ledger the sheet follows.
  call("sendBalanceReminders", {{"teamId", "t1"}, {"seasonId", "s1"}, {"uid", dee}});
  harness.settle();
  EXPECT_TRUE(shownText(dees, "player_last_reminded").startsWith("Last reminded "))
      << shownText(dees, "player_last_reminded").toStdString();
  EXPECT_EQ(shownText(dees, "player_unpaid_on_closed"), "");

  // The closing time is written straight to the document, without the close flow. Dee has paid
  // nothing, so her 4000 cents now show as the $40 left out of the figures above.
  harness.await(harness.trusted().doc(requestPath(id)).update({{"closedAt", platform::docdb::Timestamp{2000, 0}}}));
  harness.settle();
  EXPECT_EQ(shownText(dees, "player_unpaid_on_closed"), "Not counted above: $40 still unpaid on closed requests.");
}

}  // namespace
}  // namespace qv::dues
