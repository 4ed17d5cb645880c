// The member directory on its real page through the access rules: every
// membership of the league's teams, the e-mails its admins may read, the
// search and filter, and the roster export behind its button.
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/import/views/export_rosters_card.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "features/leagues/views/members/league_member_directory_screen.h"
#include "features/leagues/views/members/members_pages.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

namespace ui = core::ui;

// Collects the themed texts below the widget in child order. Hidden ones are skipped, so a toolbar
// or message that isn't showing can't satisfy a test.
QStringList directoryTexts(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

class MemberDirectoryScreenTest : public testing::LeagueScreenTest {
 protected:
  // Seeds four memberships for three people; with the coach that leagueTeam() gives each of the
  // two teams, the directory has 4 + 2 = 6 entries. Only Pia's user document here belongs to a
  // member and has an e-mail.
  MemberDirectoryScreenTest() {
    leagues.user(admin, {{"displayName", "Alan"}, {"orgIds", docdb::Array{"o1"}}});
    leagueTeam("t1", "Otters");
    leagueTeam("t2", "Herons");
    // Pia plays on both teams; Cal captains the Herons; a nameless player.
    for (const auto& [team, uid, role, name] :
         std::vector<std::tuple<QString, QString, QString, QString>>{{"t1", "pia", "player", "Pia"},
                                                                     {"t2", "pia", "player", "Pia"},
                                                                     {"t2", "cal", "captain", "Cal"},
                                                                     {"t1", "nn", "player", ""}}) {
      docdb::Map member{{"uid", uid}, {"role", role}, {"joinedAt", leagues.stamp(0)}};
      // The nameless player gets no displayName key at all, so the "Unnamed" in the expected rows
      // has to come from the directory.
      if (!name.isEmpty()) member.insert_or_assign("displayName", name);
      leagues.set("teams/" + team + "/members/" + uid, std::move(member));
    }
    leagues.user("pia", {{"email", "pia@example.com"}, {"teamIds", docdb::Array{"t1", "t2"}}});
    // Names the team but is no member of it: no address for the league.
    leagues.user("gone", {{"email", "gone@example.com"}, {"teamIds", docdb::Array{"t1"}}});
  }
  // The width picks the layout: the tests use 1000 for the table and 600 for the list.
  void open(int width) {
    startRouter({{.path = "/organizations/:orgId/members",
                  .name = "org-member-directory",
                  .builder = leagueMemberDirectoryPage()}},
                width);
    go("/organizations/o1/members");
  }
  LeagueMemberDirectoryScreen* screen() const { return shown<LeagueMemberDirectoryScreen>(); }
  // Table and list rows carry the same object name, so this reads both. A list row shows its role
  // in a tag, which directoryTexts() doesn't collect, so the tag's text is added at the end.
  QStringList rows() const {
    QStringList shownRows;
    for (const QWidget* row : screen()->findChildren<QWidget*>("member_directory_row")) {
      QStringList texts = directoryTexts(row);
      if (const auto* tag = row->findChild<ui::PavTag*>()) texts << tag->shownText();
      shownRows << texts.join(" | ");
    }
    return shownRows;
  }
  // Looks the widget up by name at each tap, because the pills are replaced whenever the filter
  // changes and a kept pointer would go stale.
  void tap(const QString& name) {
    QTest::mouseClick(screen()->findChild<QWidget*>(name), Qt::LeftButton);
    harness.settle();
  }
};

TEST_F(MemberDirectoryScreenTest, EveryMembershipOnceWithTheAddressesTheAdminMayRead) {
  open(1000);
  ASSERT_TRUE(screen() && screen()->isWide());
  // The rows are in name order, and Pia has one for each team with her address in both. The user
  // "gone" names t1 but has no member document there, so no row appears.
  EXPECT_EQ(rows(), (QStringList{"Cal | CAPTAIN | Herons | -", "Coach t1 | COACH | Otters | -",
                                 "Coach t2 | COACH | Herons | -", "Pia | PLAYER | Otters | pia@example.com",
                                 "Pia | PLAYER | Herons | pia@example.com", "Unnamed | PLAYER | Otters | -"}));
  // Counts memberships, not people: Pia is in the six twice.
  EXPECT_EQ(screen()->searchField()->hint(), "Search 6 members");
  int headers = 0;
  for (QWidget* child : screen()->findChildren<QWidget*>())
    headers += dynamic_cast<ui::SortableHeaderRow*>(child) != nullptr;
  EXPECT_EQ(headers, 1) << "the wide table's header";
}

TEST_F(MemberDirectoryScreenTest, ManagersIncludeCaptainsAndTheSearchKeepsToItsText) {
  open(600);
  ASSERT_FALSE(screen()->isWide());
  tap("member_filter_managers");
  EXPECT_EQ(rows(), (QStringList{"Cal | Herons | CAPTAIN", "Coach t1 | Otters | COACH", "Coach t2 | Herons | COACH"}))
      << rows().join("\n").toStdString();
  tap("member_filter_players");
  screen()->searchField()->setText("HERONS");
  harness.settle();
  // The search ignores case and matches the team's name. Cal is on the Herons too, but the players
  // filter drops a captain.
  EXPECT_EQ(rows(), (QStringList{"Pia | Herons | PLAYER"}));
  EXPECT_EQ(screen()->searchField()->hint(), "Search 6 members") << "the hint counts every entry";
  screen()->searchField()->setText("zz");
  harness.settle();
  EXPECT_TRUE(directoryTexts(screen()).contains("No members match that search."));

  // A change of the league's teams computes the directory again (its
  // members as they are then); the search stays.
  leagueTeam("t3", "Rovers");
  harness.await(harness.trusted().doc("teams/t3").update({{"name", "North Rovers"}}));
  harness.settle();
  EXPECT_EQ(screen()->searchField()->text(), "zz");
  // The new team brings one coach, so six entries become seven. The hint counts them although "zz"
  // matches no row.
  EXPECT_EQ(screen()->searchField()->hint(), "Search 7 members");
}

TEST_F(MemberDirectoryScreenTest, ExportOpensTheRosterExportAndNoTeamsMeansNoMembers) {
  open(600);
  auto* button = screen()->findChild<ui::PavButton*>("member_directory_export");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->label(), "Export");
  QTest::mouseClick(button, Qt::LeftButton);
  harness.settle();
  // The sheet is looked for from the harness root, not below the screen that opened it.
  ui::SheetHost* host = ui::SheetHost::topmost(&harness.root());
  ASSERT_TRUE(host && host->findChild<importing::ExportRostersCard*>());

  leagues.remove("teams/t1");
  leagues.remove("teams/t2");
  go("/organizations/o1/members");
  harness.settle();
  // An empty directory has its own text; the one about a search without a match needs at least one
  // member.
  EXPECT_TRUE(directoryTexts(screen()).contains("No members yet."));
}

}  // namespace
}  // namespace qv::leagues
