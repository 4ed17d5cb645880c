// What the announcement editor allows, how the list searches and what a
// send reports.
#include "features/leagues/models/announcement_rules.h"

#include <gtest/gtest.h>

#include "core/records/record.h"
#include "features/leagues/models/team_league_announcement.h"

namespace qv::leagues {
namespace {

// Spaces and line breaks alone count as blank, and one blank field is enough to refuse. Padding
// around real text does not matter, as the last case shows.
TEST(AnnouncementRules, ABlankTitleOrMessageHoldsBothButtons) {
  const struct {
    const char* title;
    const char* body;
    bool allowed;
  } cases[] = {{"Rain", "Fields closed", true},
               {"   ", "Fields closed", false},
               {"Rain", " \n ", false},
               {"", "", false},
               {" Rain ", " x ", true}};
  for (const auto& c : cases) EXPECT_EQ(canSubmitAnnouncement(c.title, c.body), c.allowed) << c.title << "|" << c.body;
}

// Zero has its own sentence, and only one takes the singular.
TEST(AnnouncementRules, TheSentMessageSaysWhoItReached) {
  EXPECT_EQ(announcementSentMessage(0), "Saved - no one to notify yet.");
  EXPECT_EQ(announcementSentMessage(1), "Sent to 1 person.");
  EXPECT_EQ(announcementSentMessage(2), "Sent to 2 people.");
  EXPECT_EQ(announcementSentMessage(140), "Sent to 140 people.");
}

// The trailing space is part of the search: "rain " occurs in "Rain all weekend", but "weekend "
// does not, because the body ends right after that word.
TEST(AnnouncementRules, SearchIgnoresCaseAndABlankSearchButKeepsATrailingSpace) {
  const OrgAnnouncement rain{.title = QStringLiteral("Field Closures"), .body = QStringLiteral("Rain all weekend")};
  const struct {
    const char* search;
    bool matches;
  } cases[] = {{"", true},      {"   ", true},       {"closures", true}, {"WEEKEND", true},
               {"rain ", true}, {"weekend ", false}, {"snow", false}};
  for (const auto& c : cases) EXPECT_EQ(announcementMatchesSearch(rain, c.search), c.matches) << c.search;
}

// The record is read from an empty map, so the values come from the fallbacks, except the id,
// which is passed in separately. Of the texts checked, only the league name falls back to
// something visible.
TEST(AnnouncementRules, ADeliveredAnnouncementReadsWithItsFallbacks) {
  const auto bare = core::fromData<TeamLeagueAnnouncement>({}, QStringLiteral("a1"));
  EXPECT_EQ(bare.id, QStringLiteral("a1"));
  EXPECT_EQ(bare.orgName, "Your league");
  EXPECT_EQ(bare.orgId, "");
  EXPECT_EQ(bare.title, "");
  EXPECT_EQ(bare.body, "");
  EXPECT_FALSE(bare.sentAt);
}

}  // namespace
}  // namespace qv::leagues
