/*
 * Drives the blocked-users list in both its forms, the standalone screen and the section embedded
 * in the settings page, against stored users and teams. The fixture leaves ada signed in with two
 * uids blocked and deletes the user document of one of them, so that a row without a known name
 * exists. Unblocking goes either by taps through the confirm sheet or straight to the controller,
 * and the checks read the widgets and ada's stored document.
 */
#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/settings/settings_page_views.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/unblock_user_controller.h"
#include "features/accounts/views/blocked_users/blocked_user_row.h"
#include "features/accounts/views/blocked_users/blocked_users_view.h"
#include "features/accounts/views/settings_frame/settings_fixture.h"
#include "platform/testing/qt_printers.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

class BlockedUsersTest : public testing::SettingsTest {
 protected:
  BlockedUsersTest()
      : SettingsTest({{"blocked-users", [](const auto&) { return std::unique_ptr<QWidget>(makeBlockedUsersScreen()); }},
                      {"settings", [](const auto&) { return std::make_unique<BlockedUsersView>(true); }}}) {
    // bo and gone come first because ada's blockedUids needs their uids. bo's teams are stored as
    // t2, t1, the reverse of ada's, so the expected "Owls" shows whose order decides.
    bo = signInAs(QStringLiteral("bo"), {{"teamIds", docdb::Array{"t2", "t1"}}});
    gone = signInAs(QStringLiteral("gone"));
    me = signInAs(QStringLiteral("ada"),
                  {{"teamIds", docdb::Array{"t1", "t2"}}, {"blockedUids", docdb::Array{bo, gone}}});
    team("t1", QStringLiteral("Hawks"));
    team("t2", QStringLiteral("Owls"));
    for (const char* id : {"t1", "t2"}) {
      member(id, me, "player");
      member(id, bo, "player");
    }
    // The uid stays in ada's blockedUids while its document goes, which is what makes the "Unknown
    // user" row.
    remove("users/" + gone);
  }
  BlockedUsersView* blocked() const { return page<BlockedUsersView>(); }
  void unblockRow(int index) {
    tap(blocked()->rows()[index]->unblockButton());
    ASSERT_NE(sheetContent<core::ui::ConfirmSheet>(), nullptr);
    tap(sheetContent<core::ui::ConfirmSheet>()->confirmButton());
    // The tap only starts the unblock; the stored document may be read once the controller has
    // stopped loading.
    waitUntil([this] { return !harness.container().read(unblockUserProvider).isLoading(); });
  }
  QString bo, gone, me;
};

TEST(SharedTeamsTest, TheirOrderDecides) {
  EXPECT_EQ(sharedTeamIds({"t3", "t2", "t1"}, {"t1", "t2"}), (QList<QString>{"t2", "t1"}));
  EXPECT_TRUE(sharedTeamIds({"t3"}, {"t1"}).isEmpty());
}

TEST_F(BlockedUsersTest, RowsNameTheFirstSharedTeamOrAnUnknownUserAndTheLastUnblockEmptiesTheList) {
  go("/account/settings/blocked-users");
  ASSERT_EQ(blocked()->rows().size(), 2);
  EXPECT_EQ(blocked()->rows()[0]->name(), "bo");
  EXPECT_EQ(blocked()->rows()[0]->secondLine(), "Owls");
  EXPECT_EQ(blocked()->rows()[1]->name(), "Unknown user");
  EXPECT_EQ(blocked()->rows()[1]->secondLine(), "No longer on a team with you");

  // Taking the second row first leaves bo at index 0 for the next unblock.
  unblockRow(1);
  EXPECT_EQ(stored("users/" + me).data().at(QStringLiteral("blockedUids")), docdb::Value(docdb::Array{bo}));
  ASSERT_EQ(blocked()->rows().size(), 1);
  unblockRow(0);
  EXPECT_TRUE(blocked()->showsEmptyState());
  ASSERT_NE(findWidget<core::ui::EmptyStateCard>(blocked()->content()), nullptr);
  EXPECT_EQ(findWidget<core::ui::EmptyStateCard>(blocked()->content())->title()->text(), "No one blocked");
  EXPECT_EQ(snackbar(), "");
}

TEST_F(BlockedUsersTest, TheWideSectionKeepsItsHeaderAndUnblockingTwiceIsHarmless) {
  go("/account/settings");
  EXPECT_NE(findWidget<core::ui::SettingsColumns>(blocked()->content()), nullptr);
  auto controller = harness.container().read(unblockUserProvider.notifier());
  const auto keep = harness.container().listen(unblockUserProvider, [](const auto*, const auto&) {});
  // The second pass unblocks uids that have already left the list and must still end without an
  // error.
  for (int time = 0; time < 2; ++time) {
    harness.await(controller->unblock(bo));
    harness.await(controller->unblock(gone));
    EXPECT_FALSE(harness.container().read(unblockUserProvider).hasError());
  }
  harness.settle();
  EXPECT_TRUE(blocked()->showsEmptyState());
  EXPECT_NE(findWidget<core::ui::SettingsPageHeader>(blocked()->content()), nullptr);
}

}  // namespace
}  // namespace qv::accounts
