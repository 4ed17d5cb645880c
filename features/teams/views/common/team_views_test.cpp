// The small team views: what the summary card's lines say for each role,
// width and season, the sport picker's caption, and the identity views.
#include <gtest/gtest.h>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/views/common/sport_label.h"
#include "features/teams/views/common/sport_picker.h"
#include "features/teams/views/common/team_identity_views.h"
#include "features/teams/views/common/team_summary_card.h"
#include "features/teams/views/jersey/jersey_view.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

// Fills in only what the summary texts read. The last season and the next event stay empty, so a
// test adds them when it needs them.
TeamSummary summaryOf(std::optional<TeamRole> role, bool season, int members) {
  TeamSummary summary;
  summary.team.name = "Rovers";
  summary.role = role;
  if (season) summary.currentSeason = Season{.name = "Fall 2026"};
  summary.memberCount = members;
  return summary;
}

// Each case is one combination of role, season, count and width. Together they show that the
// narrow line leaves the count out, that the wide one does so at zero members, and that a captain
// or a missing role reads as a player.
TEST(TeamSummaryLineTest, RoleSeasonAndCountByWidth) {
  struct Case {
    std::optional<TeamRole> role;
    bool season;
    int members;
    bool wide;
    const char* line;
  };
  const std::vector<Case> cases{
      {TeamRole::captain, true, 5, false, "PLAYER · FALL 2026"},
      {TeamRole::coach, true, 5, true, "MANAGER · FALL 2026 · 5 PLAYERS"},
      {TeamRole::admin, true, 1, true, "MANAGER · FALL 2026 · 1 PLAYER"},
      {TeamRole::player, false, 0, true, "PLAYER · NO ACTIVE SEASON"},
      {std::nullopt, true, 2, false, "PLAYER · FALL 2026"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(teamSummaryLine(summaryOf(c.role, c.season, c.members), c.wide), c.line);
  }
}

// Each summary is extended one field at a time, so a changed text can be traced to the field just
// added. The first has no running season, the second has one.
TEST(TeamSummaryCardTest, TheWideStatusAndTheDimmedDormantTeam) {
  TeamSummary dormant = summaryOf(TeamRole::coach, false, 3);
  EXPECT_EQ(teamSeasonStatus(dormant), "DORMANT");
  dormant.lastSeason =
      Season{.name = "Spring", .endDate = core::DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 7), QTime(12, 0)))};
  // The end date alone turns "DORMANT" into "LAST: MAR 7"; the season's name is not part of the
  // text.
  EXPECT_EQ(teamSeasonStatus(dormant), "LAST: MAR 7");
  EXPECT_DOUBLE_EQ(teamSummaryOpacity(dormant), 0.55);

  TeamSummary running = summaryOf(TeamRole::player, true, 3);
  EXPECT_EQ(teamSeasonStatus(running), "NOTHING SCHEDULED");
  // Built in local time, which is also what the status shows, so the result does not depend on the
  // machine's time zone. 19 December 2026 is a Saturday, and 19:05 reads as 7:05 PM.
  running.nextEvent =
      schedule::TeamEvent{.startTime = core::DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(19, 5)))};
  EXPECT_EQ(teamSeasonStatus(running), "NEXT: SAT 7:05 PM");
  EXPECT_DOUBLE_EQ(teamSummaryOpacity(running), 1.0);
}

// A tap reports the sport through the callback but selects nothing. The pill is selected only once
// the owner hands the value back with setValue.
TEST(SportPickerTest, OffersEverySportAndKeepsNoChoiceOfItsOwn) {
  std::vector<TeamSport> tapped;
  SportPicker picker(
      std::nullopt, [&tapped](TeamSport sport) { tapped.push_back(sport); }, allSports());
  // Pins the size of the list, so adding or removing a sport means changing this number too.
  EXPECT_EQ(allSports().size(), 17u);
  EXPECT_EQ(sportLabel(TeamSport::flagFootball), "Flag football");
  EXPECT_FALSE(picker.pill(TeamSport::rugby)->isSelected());
  // The caption's colour before any choice, kept to compare with the one after setValue.
  const QColor muted = picker.caption()->style().color;
  picker.pill(TeamSport::rugby)->activate();  // a row wider than the test window
  EXPECT_EQ(tapped, std::vector<TeamSport>{TeamSport::rugby});
  EXPECT_FALSE(picker.pill(TeamSport::rugby)->isSelected());
  picker.setValue(TeamSport::rugby);
  EXPECT_TRUE(picker.pill(TeamSport::rugby)->isSelected());
  EXPECT_NE(picker.caption()->style().color, muted);
}

// Builds each view directly and reads back what it shows, without a router or a fixture.
TEST(TeamIdentityViewsTest, NumbersNamesAndLines) {
  EXPECT_EQ(JerseyNumberAvatar(40, "  ", "", "Ada").shownNumber(), "-");
  EXPECT_EQ(JerseyNumberAvatar(40, " 9 ", "", "Ada").shownNumber(), "9");
  EXPECT_EQ(teamIdentityLine(QString("Fall 2026"), 1), "FALL 2026 · 1 PLAYER");
  EXPECT_EQ(teamIdentityLine(std::nullopt, 12), "12 PLAYERS");
  Team team{.name = "Rovers", .sport = TeamSport::football};
  TeamIdentityRow row(team, std::nullopt, 3);
  // The silhouette follows the team's sport: football gives pads. The number is the fixed 23 and
  // does not come from the team.
  EXPECT_EQ(row.jersey()->look().silhouette, JerseySilhouette::pads);
  EXPECT_EQ(row.jersey()->look().number, "23");
  EXPECT_EQ(LabelledValueRow("Height", std::nullopt).value()->text(), "NOT SET");
  std::vector<VolleyballFormat> chosen;
  VolleyballFormatRow format(VolleyballFormat::four, [&chosen](VolleyballFormat f) { chosen.push_back(f); });
  EXPECT_TRUE(format.pill(VolleyballFormat::four)->isSelected());
  // Starts with four selected and taps the other pill; exactly one report with the tapped format
  // is expected.
  platform::testing::click(format.pill(VolleyballFormat::six));
  EXPECT_EQ(chosen, std::vector<VolleyballFormat>{VolleyballFormat::six});
}

}  // namespace
}  // namespace qv::teams
