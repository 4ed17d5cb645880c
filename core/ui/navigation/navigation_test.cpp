/*
 * Checks what the navigation views show and report, by building each one directly and reading its
 * accessors instead of its pixels. Clicks go through the platform's input helper, and callbacks
 * write to local variables that the test then compares. The tab bar and the rail share one set of
 * tabs, so the same counts are checked as dots in one and as numbers in the other.
 */
#include <gtest/gtest.h>

#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "core/ui/navigation/pav_side_nav.h"
#include "core/ui/navigation/pav_tab_bar.h"
#include "core/ui/navigation/pav_top_bar.h"
#include "core/ui/navigation/side_menu.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

// The counts cover the cases that matter: none given, zero, one, and a number of two digits.
std::vector<TeamTab> tabs() {
  return {{"home", "home", "Home", std::nullopt},
          {"event", "event", "Schedule", 0},
          {"chat", "chat", "Chat", 1},
          {"poll", "poll", "Polls", 12}};
}

// A count of zero must look the same as no count, with neither a dot nor the spoken suffix. A
// click on the third tab must report index 2 exactly once.
TEST(PavTabBarTest, UnreadTabsShowADotAndSayUnread) {
  std::vector<int> selected;
  PavTabBar bar(tabs(), 1, [&](int index) { selected.push_back(index); });
  const auto& items = bar.items();
  ASSERT_EQ(items.size(), 4u);
  const struct {
    QString name;
    bool dot;
  } expected[] = {{"Home", false}, {"Schedule", false}, {"Chat, unread", true}, {"Polls, unread", true}};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->accessibleName(), expected[i].name);
    EXPECT_EQ(items[i]->showsDot(), expected[i].dot) << i;
    EXPECT_EQ(items[i]->isSelected(), i == 1);
  }
  platform::testing::click(items[2]);
  EXPECT_EQ(selected, std::vector<int>{2});
}

// The rail accepts an empty selection, which must leave every entry unselected. Zero gives an
// empty count text, while 1 and 12 appear as plain digits.
TEST(PavSideNavTest, CountsAndNoSelection) {
  PavSideNav rail(tabs(), std::nullopt, {});
  ASSERT_EQ(rail.items().size(), 4u);
  EXPECT_EQ(rail.items()[1]->countText(), "");
  EXPECT_EQ(rail.items()[2]->countText(), "1");
  EXPECT_EQ(rail.items()[3]->countText(), "12");
  for (auto* item : rail.items()) EXPECT_FALSE(item->isSelected());
  PavSideNav selected(tabs(), 0, {});
  EXPECT_TRUE(selected.items()[0]->isSelected());
  // Selecting an entry must not shift its content, although the selected one also draws an
  // indicator at its left edge.
  EXPECT_EQ(selected.items()[0]->contentLeft(), rail.items()[0]->contentLeft());
}

// The user name decides whether the switcher and its avatar exist, and the team name only adds to
// them. So a context label alone gives neither, and a user alone gives an avatar without a team.
TEST(PavTopBarTest, SwitcherPartsFollowTheNames) {
  PavTopBar bare({.contextLabel = "League"});
  EXPECT_FALSE(bare.switcher());
  EXPECT_FALSE(bare.avatar());
  PavTopBar userOnly({.userName = "Ada Lovelace"});
  ASSERT_TRUE(userOnly.avatar());
  EXPECT_FALSE(userOnly.showsTeamName());
  int switches = 0;
  PavTopBar both({.teamName = "Rovers", .userName = "Ada Lovelace", .onSwitch = [&] { ++switches; }});
  EXPECT_TRUE(both.showsTeamName());
  EXPECT_EQ(both.avatar()->initials(), "AL");
  platform::testing::click(both.switcher());
  EXPECT_EQ(switches, 1);
}

// An entry given both a count of 3 and a tag must show only the count. The next one has just a
// tag, which is shown in capitals.
TEST(SideMenuTest, CountWinsOverTag) {
  SideMenu menu("Settings",
                {{"Account",
                  {{.icon = "person", .label = "Profile", .selected = true, .count = 3, .tag = "New"},
                   {.icon = "lock", .label = "Security", .tag = "Beta"}}}},
                SideMenuItem{.icon = "logout", .label = "Sign out"});
  // Two entries in the section and the separate sign-out entry make three.
  ASSERT_EQ(menu.entries().size(), 3u);
  EXPECT_EQ(menu.entries()[0]->countText(), "3");
  EXPECT_FALSE(menu.entries()[0]->tag());
  ASSERT_TRUE(menu.entries()[1]->tag());
  EXPECT_EQ(menu.entries()[1]->tag()->shownText(), "BETA");
  EXPECT_TRUE(menu.entries()[0]->isSelected());
}

}  // namespace
}  // namespace qv::core::ui

namespace qv::core::ui {
namespace {

// The helper gets the prompt itself rather than a part of it, since the link has no widget of its
// own.
TEST(LeagueSetupPromptTest, TapAnywhereRunsTheAction) {
  int taps = 0;
  LeagueSetupPrompt prompt([&] { ++taps; });
  EXPECT_EQ(prompt.accessibleName(), "Running a league or club? Set it up here.");
  platform::testing::click(&prompt);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace qv::core::ui
