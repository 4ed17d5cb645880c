// The new season's choices and wording, and the divisions' ungrouped line.
#include "features/leagues/models/season_rules.h"

#include <gtest/gtest.h>

namespace qv::leagues {
namespace {

// "00" parses to 0, so it is refused by its value and not by its spelling.
TEST(SeasonRules, WeeksMustBeAboveZeroOrLeftEmpty) {
  for (const auto& [text, allowed] : std::vector<std::pair<QString, bool>>{
           {"", true}, {"12", true}, {"1", true}, {"0", false}, {"00", false}, {"x", false}}) {
    EXPECT_EQ(weeksTextAllowed(text), allowed) << text.toStdString();
  }
  // A leading zero is still read as decimal, and empty text yields no number even though the field
  // allows it.
  EXPECT_EQ(weeksOf("07"), 7);
  EXPECT_EQ(weeksOf(""), std::nullopt);
}

TEST(SeasonRules, TheFooterCountsTheLeaversAndTheLabelFollowsTheName) {
  EXPECT_EQ(newSeasonFooter(false, 1).text,
            "1 team won't renew and will leave the league. Past results stay in history.");
  EXPECT_TRUE(newSeasonFooter(false, 3).danger);
  EXPECT_EQ(newSeasonFooter(false, 3).text,
            "3 teams won't renew and will leave the league. Past results stay in history.");
  EXPECT_FALSE(newSeasonFooter(false, 0).danger);
  // Three teams are dropped here too, yet the archived text wins.
  EXPECT_EQ(newSeasonFooter(true, 3).text, "This league is archived - unarchive it to start a season.");
  // The label trims the name, and a name of blanks alone counts as no name.
  EXPECT_EQ(startSeasonLabel(false, "  Winter 2027 "), "Start Winter 2027");
  EXPECT_EQ(startSeasonLabel(false, "  "), "Start season");
  // While a start is running the name is ignored.
  EXPECT_EQ(startSeasonLabel(true, "Winter"), "Starting…");
  // "gone" is not among the league's teams, so it changes nothing, and the remaining ids keep
  // their order.
  EXPECT_EQ(carriedTeamIds({"t1", "t2", "t3"}, {"t2", "gone"}), (QStringList{"t1", "t3"}));
}

TEST(SeasonRules, UngroupedTeamsAreCountedInTheSingularAndPlural) {
  EXPECT_EQ(ungroupedText(0), "Every team is in a division.");
  EXPECT_EQ(ungroupedText(1),
            "1 team - plays org-wide standings until assigned. Not an error state, just not sorted yet.");
  // Just the start is compared, as the rest is the same sentence as for one team.
  EXPECT_TRUE(ungroupedText(4).startsWith("4 teams - plays"));
}

}  // namespace
}  // namespace qv::leagues
