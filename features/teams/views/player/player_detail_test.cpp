// The player page's rules, and the page over the client's session with the
// access rules.
#include <gtest/gtest.h>

#include "backend/dues/dues_server.h"
#include "backend/polls/polls_server.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/teams/views/members/member_sections.h"
#include "features/teams/views/members/membership_fixture.h"
#include "features/teams/views/player/player_detail_rules.h"
#include "features/teams/views/player/player_detail_screen.h"

namespace qv::teams {
namespace {

using core::ui::Availability;
using schedule::EventAvailability;
using schedule::PlayerSeasonStats;
using testing::labelledRoute;

// Makes one past entry for each answer, in the order given, and leaves all other fields at their
// defaults, so the figures below can depend on the answers alone.
PlayerSeasonStats pastOf(std::vector<Availability> answers) {
  PlayerSeasonStats stats;
  for (Availability answer : answers) stats.past.push_back({.availability = answer});
  return stats;
}

TEST(PlayerDetailRulesTest, TheSeasonFigures) {
  // One yes among three past events gives "1" and "/3". Yes and out both count as replies, so the
  // rate is 2 of 3, 66.7, rounded to 67.
  EXPECT_EQ(playerStatFigures(pastOf({Availability::inYes, Availability::noReply, Availability::out})),
            (PlayerStatFigures{"1", "/3", "67", "%"}));
  // With nothing to divide by, the rate becomes "-" and both suffixes go empty, so neither "/0"
  // nor a lone percent sign appears.
  EXPECT_EQ(playerStatFigures(pastOf({})), (PlayerStatFigures{"0", "", "-", ""})) << "no past events";
  // A maybe is a reply though not a yes: 1 of 2 gives 50.
  EXPECT_EQ(playerStatFigures(pastOf({Availability::maybe, Availability::noReply})).replyRate, "50");
}

TEST(PlayerDetailRulesTest, WhoManagesWhomAndWhichRolesTheyGive) {
  struct Case {
    TeamRole viewer;
    TeamRole member;
    bool manages;
  };
  // The coach rows fix the boundary: a coach manages captains and other coaches but stops at an
  // admin. The captain and player rows are both false.
  for (const Case& c : std::vector<Case>{{TeamRole::admin, TeamRole::admin, true},
                                         {TeamRole::coach, TeamRole::admin, false},
                                         {TeamRole::coach, TeamRole::captain, true},
                                         {TeamRole::coach, TeamRole::coach, true},
                                         {TeamRole::captain, TeamRole::player, false},
                                         {TeamRole::player, TeamRole::player, false}})
    EXPECT_EQ(canManageMember(c.viewer, c.member), c.manages) << int(c.viewer) << " over " << int(c.member);
  // QList compares by position, so the order of the roles is part of the rule too. A coach gets
  // the admin's list without admin, in line with not managing admins.
  EXPECT_EQ(assignableRolesOnPlayerPage(TeamRole::admin),
            (QList<TeamRole>{TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player}));
  EXPECT_EQ(assignableRolesOnPlayerPage(TeamRole::coach),
            (QList<TeamRole>{TeamRole::coach, TeamRole::captain, TeamRole::player}));
}

TEST(PlayerDetailRulesTest, OtherTeamsAndTheHeadersEyebrow) {
  accounts::FirestoreUser user;
  // The line takes no team id and counts all teams but one, the one being looked at: one id leaves
  // nothing to say, two give the singular, three the plural.
  user.teamIds = {"t1"};
  EXPECT_EQ(otherTeamsLine(user), "");
  user.teamIds = {"t1", "t2"};
  EXPECT_EQ(otherTeamsLine(user), "Also on 1 other team.");
  user.teamIds = {"t1", "t2", "t3"};
  EXPECT_EQ(otherTeamsLine(user), "Also on 2 other teams.");
  EXPECT_EQ(otherTeamsLine(std::nullopt), "");

  // Only month and year reach the text, so noon on the 7th keeps the expected "MAR 2026" clear of
  // any time zone shift at a month's edge.
  const core::DateTime march = core::DateTime::local(2026, 3, 7, 12);
  EXPECT_FALSE(sportHasJerseyNumbers(TeamSport::tennis));
  // With both flags off, the position and the date are left out although both are passed in.
  EXPECT_EQ(playerEyebrowSegments(QString("Keeper"), TeamRole::player, false, false, march), QStringList{"Player"})
      << "pickleball and tennis start with the role";
  // With both flags on, a missing position gets a placeholder instead of being skipped. Each later
  // segment carries its own leading separator, so the segments can be joined as they are.
  EXPECT_EQ(playerEyebrowSegments(std::nullopt, TeamRole::captain, true, true, march),
            (QStringList{"No position set", " · Captain", " · joined MAR 2026"}));
}

class PlayerDetailTest : public testing::MembershipScreenTest {
 protected:
  // The page has poll and dues figures, so both server sides are put into the fixture's backend.
  PlayerDetailTest() : MembershipScreenTest({&backend::polls::installPollsServer, &backend::dues::installDuesServer}) {}

  // Pushes the player page on top of the roster instead of starting on it, so there is a page
  // underneath. Call it after joinTeamAs, as the tests do; settling lets the loaded data reach the
  // page before anything is looked up. The default width of 600 gives the narrow layout.
  PlayerDetailScreen* open(const QString& uid, int width = 600) {
    startRouter({labelledRoute("/teams/:teamId/roster", "roster"),
                 {.path = "/teams/:teamId/players/:uid", .name = "player-detail", .builder = playerDetailPage()}},
                width, 900);
    go("/teams/t1/roster");
    push("/teams/t1/players/" + uid);
    harness.settle();
    return shown<PlayerDetailScreen>();
  }
  // The shown one: a rebuilt page hides what it replaces.
  template <class W>
  W* named(const char* name) const {
    // findChildren also returns hidden widgets, so each match is tested for visibility relative to
    // the page. Null means that nothing by that name is shown, which the tests use to check
    // absence.
    for (W* found : page()->findChildren<W*>(QString::fromLatin1(name)))
      if (found->isVisibleTo(page())) return found;
    return nullptr;
  }
  template <class W>
  W* shownOf() const {
    // The same search by type alone, for the sections the tests look up without an object name.
    for (W* found : page()->findChildren<W*>())
      if (found->isVisibleTo(page())) return found;
    return nullptr;
  }
  // Joins the two parts of the value, "1" and "/3" to "1/3". A stat that isn't shown reads "none",
  // so the comparison fails with a message and no null is dereferenced.
  QString statValue(const char* key) const {
    auto* stat = named<core::ui::PavStat>(key);
    return stat ? stat->shownValueLine(400).first + stat->shownValueLine(400).second : QString("none");
  }

  schedule::testing::EventSeeds events{harness};
};

TEST_F(PlayerDetailTest, TheFiguresCountTheMembersOwnAnswers) {
  joinTeamAs("ada", "coach");
  seed.rosterEntry("t1", "s1", "pat", {{"displayName", "Pat Moss"}, {"jerseyNumber", 9}});
  // The null leaves e1 without a reply document. The three events repeat the yes, no reply and out
  // of the rules test, hence the same 1/3 and 67%.
  const char* answers[] = {"going", nullptr, "notGoing"};
  for (int i = 0; i < 3; ++i) {
    const QString id = QString("e%1").arg(i);
    // The offset runs -1, -2, -3, so all three games are over and count as past.
    events.event("t1", "s1", id, events.today(19, -1 - i), "game");
    if (answers[i]) events.rsvp("t1", "s1", id, "pat", answers[i]);
  }
  open("pat");
  EXPECT_EQ(statValue("stat_said_in"), "1/3");
  EXPECT_EQ(statValue("stat_reply_rate"), "67%");
  // No payment request is seeded in this test, so there are no dues to be paid or owed.
  EXPECT_EQ(statValue("stat_dues"), "NOT SENT");
  EXPECT_EQ(named<core::ui::ThemedText>("player_number")->text(), "9");
  EXPECT_EQ(shown<PlayerDetailScreen>()->title()->text(), "PAT MOSS");
}

TEST_F(PlayerDetailTest, ARemovedPlayerLeavesOnlyTheNotice) {
  joinTeamAs("ada", "coach");
  // No member or roster entry is seeded for this uid, so the page opens without a row.
  open("gone");
  auto* card = named<core::ui::EmptyStateCard>("player_gone");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->title()->text(), "That player is no longer on the team.");
  EXPECT_EQ(card->body()->text(), "Their roster row is gone, so there is nothing to show here.");
  // A coach may edit anyone, yet without a row there is nobody to edit.
  EXPECT_EQ(shown<PlayerDetailScreen>()->editButton(), nullptr);
}

TEST_F(PlayerDetailTest, ACoachManagesACaptainButNotAnAdmin) {
  joinTeamAs("ada", "coach");
  seed.member("t1", "boss", "admin", {{"displayName", "Boss"}});
  open("cap");
  EXPECT_NE(shownOf<MemberActionsSection>(), nullptr);
  EXPECT_NE(shownOf<ReportBlockSection>(), nullptr);
  EXPECT_NE(shown<PlayerDetailScreen>()->editButton(), nullptr) << "staff edit anyone";
  // Same viewer, but now over an admin: the management section goes, while reporting stays because
  // it doesn't depend on rank.
  push("/teams/t1/players/boss");
  EXPECT_EQ(shownOf<MemberActionsSection>(), nullptr);
  EXPECT_NE(shownOf<ReportBlockSection>(), nullptr);
}

TEST_F(PlayerDetailTest, APlayerOnTheirOwnPageEditsButNeitherReportsNorManages) {
  const QString me = joinTeamAs("pia", "player");
  // joinTeamAs returns the viewer's own uid, which makes viewer and member the same person here.
  open(me);
  EXPECT_NE(shown<PlayerDetailScreen>()->editButton(), nullptr);
  EXPECT_EQ(shownOf<ReportBlockSection>(), nullptr);
  EXPECT_EQ(shownOf<MemberActionsSection>(), nullptr);
  EXPECT_FALSE(shown<PlayerDetailScreen>()->data().canManage(me));
  push("/teams/t1/players/pat");
  EXPECT_EQ(shown<PlayerDetailScreen>()->editButton(), nullptr) << "a player edits nobody else";
  EXPECT_NE(shownOf<ReportBlockSection>(), nullptr);
}

TEST_F(PlayerDetailTest, WideShowsTheAttendanceTableNarrowTheUpcomingEvents) {
  joinTeamAs("ada", "coach");
  // One past and one coming game give both layouts something to show, so a missing table or row
  // can only come from the width.
  events.event("t1", "s1", "old", events.today(19, -2), "game");
  events.event("t1", "s1", "new", events.today(19, 2), "game");
  open("pat", 1100);
  EXPECT_NE(named<QWidget>("rsvp_history_table"), nullptr);
  EXPECT_EQ(named<QWidget>("upcoming_event_row"), nullptr);
  EXPECT_NE(named<core::ui::PavStat>("stat_polls"), nullptr);
  // Resizes the open page instead of opening it again, which checks that crossing the width limit
  // rebuilds it in place.
  harness.root().resize(600, 900);
  harness.settle();
  EXPECT_NE(named<QWidget>("upcoming_event_row"), nullptr);
  EXPECT_EQ(named<QWidget>("rsvp_history_table"), nullptr);
  EXPECT_EQ(named<core::ui::PavStat>("stat_polls"), nullptr);
}

}  // namespace
}  // namespace qv::teams
