// The access rules of teams/**, each with a hostile client refused.
#include "backend/teams/teams_server_fixture.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::backend::teams {
namespace {

// Seeds team t1 with ada as admin, bob as coach and cy as player, and adds dee as a second admin.
// eve is never made a member of it, so signing in as eve gives an outsider. Most checks compare
// the code an attempt ends in, "ok" or "permission-denied".
class TeamRulesTest : public TeamsServerTest {
 protected:
  TeamRulesTest() {
    seedTeam("t1", {{ada, "admin"}, {bob, "coach"}, {cy, "player"}});
    // dee is only the target of role changes and never signs in, so a literal id will do.
    seed("teams/t1/members/dee", {{"uid", "dee"}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  }
};

// eve fails both ways into mayReadTeam and mayReadMembers: there is no member document for eve,
// and no league that eve runs.
TEST_F(TeamRulesTest, MembersReadTheirTeamAndOutsidersNothing) {
  harness.signIn("cy");
  EXPECT_EQ(readCode("teams/t1"), "ok");
  EXPECT_EQ(listCode("teams/t1/members"), "ok");
  // Membership alone does not open an invite: the rule asks for staff, and cy is a player.
  EXPECT_EQ(readCode("teams/t1/pendingInvites/ABCDEFGH"), "permission-denied");
  harness.signIn("eve");
  EXPECT_EQ(readCode("teams/t1"), "permission-denied");
  EXPECT_EQ(listCode("teams/t1/members"), "permission-denied");
  EXPECT_EQ(listCode("teams/t1/seasons/s1/rosterEntries"), "permission-denied");
}

// A teams query passes two checks: the query itself needs only a signed-in caller, then
// mayReadTeam judges each team found. Teams that fail the second check drop out of the result
// without failing the query.
TEST_F(TeamRulesTest, ATeamsQuerySeesOnlyTheCallersTeams) {
  seedTeam("t2", {{cy, "player"}});
  seedTeam("t3", {{ada, "player"}});
  harness.signIn("cy");
  const auto teamsIn = [&](docdb::Array ids) {
    const docdb::Query query = harness.database().collection("teams").where(docdb::FieldPath::documentId(),
                                                                            docdb::FilterOp::In, std::move(ids));
    const docdb::QuerySnapshot snapshot = harness.await(query.get());
    QStringList found;
    for (const docdb::DocumentSnapshot& team : snapshot.docs()) found << team.id();
    return found;
  };
  EXPECT_EQ(teamsIn({"t1", "t2"}), (QStringList{"t1", "t2"}));
  EXPECT_EQ(teamsIn({"t1", "t3"}), QStringList{"t1"}) << "a team cy is not in stays hidden";
  EXPECT_EQ(teamsIn({"t3"}), QStringList{});
  // The same team that a query silently leaves out is refused outright when it is read by its
  // path.
  EXPECT_EQ(readCode("teams/t3"), "permission-denied");
  // Signed out, the first check fails, so the query is refused and does not come back empty.
  harness.signOut();
  EXPECT_EQ(listCode("teams"), "permission-denied");
}

// Covers the second way into a team's documents, runsLeagueOf. olga owns league o1 through
// createdBy, alan is its admin through a record, otto owns a different league, and fred holds a
// record that must not count. None of the four is a member of t1.
TEST_F(TeamRulesTest, TheAdminsOfATeamsLeagueReadTheTeamItsMembersRostersAndScheduleOnly) {
  // signIn returns the uid that the seeded records are keyed by, so these first sign-ins serve
  // only to get the ids. The loops below sign each person in again before checking.
  const QString olga = harness.signIn("olga");
  const QString alan = harness.signIn("alan");
  const QString otto = harness.signIn("otto");
  const docdb::Timestamp created{1, 0};
  seed("organizations/o1", {{"name", "Metro"}, {"createdBy", olga}, {"createdAt", created}});
  seed("organizations/o1/admins/" + alan, {{"uid", alan}, {"role", "admin"}, {"joinedAt", created}});
  seed("organizations/o2", {{"name", "Rival"}, {"createdBy", otto}, {"createdAt", created}});
  // A forged record under the right league makes no admin.
  const QString fred = harness.signIn("fred");
  // The document sits under fred's uid but its uid field names alan, so finding a record at the
  // right path is not enough to be an admin.
  seed("organizations/o1/admins/" + fred, {{"uid", alan}, {"role", "admin"}, {"joinedAt", created}});
  // Goes through the trusted handle because mayUpdateTeam lets no client change orgId. This update
  // is what puts t1 in league o1; t2 gets no such update and stays outside.
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  seedTeam("t2", {{cy, "admin"}});
  // Asks for a league's teams by orgId. The matches still go through mayReadTeam one by one, so a
  // caller who does not run the league gets an empty list, not an error.
  const auto leagueTeams = [&](const char* orgId) {
    const docdb::Query query = harness.database().collection("teams").where("orgId", docdb::FilterOp::Equal, orgId);
    QStringList found;
    const docdb::QuerySnapshot snapshot = harness.await(query.get());
    for (const docdb::DocumentSnapshot& team : snapshot.docs()) found << team.id();
    return found;
  };
  // Owner and admin must get identical answers, since the rule asks only that the league role is
  // not none.
  for (const char* name : {"olga", "alan"}) {
    harness.signIn(name);
    EXPECT_EQ(leagueTeams("o1"), QStringList{"t1"}) << name;
    EXPECT_EQ(listCode("teams/t1/members"), "ok") << name;
    EXPECT_EQ(readCode("teams/t2"), "permission-denied") << name << ": a team outside the league";
    EXPECT_EQ(listCode("teams/t2/members"), "permission-denied") << name;
    EXPECT_EQ(listCode("teams/t1/seasons"), "ok") << name << ": for the roster turnover";
    EXPECT_EQ(listCode("teams/t1/seasons/s1/rosterEntries"), "ok") << name << ": the turnover and the roster export";
    EXPECT_EQ(listCode("teams/t2/seasons/s1/rosterEntries"), "permission-denied") << name;
    // This test seeds no events or answers; the code shows whether listing is permitted, not what
    // is in the list.
    EXPECT_EQ(listCode("teams/t1/seasons/s1/events"), "ok") << name << ": the team's schedule";
    EXPECT_EQ(listCode("teams/t1/seasons/s1/events/e1/rsvps"), "ok") << name << ": its tallies";
    EXPECT_EQ(listCode("teams/t2/seasons/s1/events"), "permission-denied") << name;
    // Lineups are the exception among the schedule's reads: listing them needs isMember, which a
    // league role does not satisfy.
    EXPECT_EQ(listCode("teams/t1/seasons/s1/events/e1/lineups"), "permission-denied") << name;
    EXPECT_EQ(writeCode("teams/t1/seasons/s1/events/e1", {{"title", "Forged"}}), "permission-denied") << name;
    // A league role opens reads only. mayUpdateTeam starts from callerTeamRole, which finds no
    // membership here.
    EXPECT_EQ(writeCode("teams/t1", {{"name", "Taken"}}), "permission-denied") << name;
  }
  // otto does run a league, but t1 names o1 and not o2, so the role has to be looked up in the
  // team's own league.
  for (const char* name : {"otto", "fred"}) {
    harness.signIn(name);
    EXPECT_EQ(leagueTeams("o1"), QStringList{}) << name;
    EXPECT_EQ(readCode("teams/t1"), "permission-denied") << name;
    EXPECT_EQ(listCode("teams/t1/members"), "permission-denied") << name;
    EXPECT_EQ(listCode("teams/t1/seasons/s1/rosterEntries"), "permission-denied") << name;
    EXPECT_EQ(listCode("teams/t1/seasons/s1/events"), "permission-denied") << name;
  }
}

// The stored id is a number where a text would be expected. teamFromData is given the id from the
// document's path, so the bad field must not make the team unreadable or block later updates. No
// one signs in here: the test relies on the fixture leaving an admin of t1 signed in, as the name
// change needs one.
TEST_F(TeamRulesTest, AStoredIdDoesNotStopATeamFromReadingOrUpdating) {
  seed("teams/t1", {{"name", "Otters"},
                    {"createdBy", ada},
                    {"createdAt", docdb::Timestamp{1000, 0}},
                    {"sport", "soccer"},
                    {"id", 42}});
  EXPECT_EQ(readCode("teams/t1"), "ok");
  // The write is merged, so the fields not sent stay as stored and the name is the only changed
  // key.
  EXPECT_EQ(writeCode("teams/t1", {{"name", "Sea Otters"}}), "ok");
}

// mayUpdateTeam judges every changed key by itself, and one refused key refuses the whole write.
// As coach, bob is staff but not admin, which separates the jersey from the name.
TEST_F(TeamRulesTest, TeamDetailsAreTheAdminsAndTheJerseyTheStaffs) {
  harness.signIn("bob");
  EXPECT_EQ(writeCode("teams/t1", {{"name", "Coach's Otters"}}), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1", {{"jersey", docdb::Map{{"pattern", "solid"}}}}), "ok");
  harness.signIn("cy");
  EXPECT_EQ(writeCode("teams/t1", {{"jersey", docdb::Map{{"pattern", "hoops"}}}}), "permission-denied");
  harness.signIn("ada");
  // Two changed keys in one write, both of them open to admins.
  EXPECT_EQ(writeCode("teams/t1", {{"name", "Sea Otters"}, {"volleyballFormat", "six"}}), "ok");
  EXPECT_EQ(writeCode("teams/t1", {{"sport", "hockey"}}), "permission-denied") << "only through changeTeamSport";
  // The key is allowed for ada, so this one gets as far as the check of the name itself, which a
  // blank name fails.
  EXPECT_EQ(writeCode("teams/t1", {{"name", "  "}}), "permission-denied");
  // From here on even an admin is refused, because these keys are in no branch of the rule's table
  // and fall through to false.
  EXPECT_EQ(writeCode("teams/t1", {{"createdBy", cy}}), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1", {{"photoUrl", "https://x/p.jpg"}}), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1", {{"demo", true}}), "permission-denied") << "only the backend makes demo teams";
  EXPECT_EQ(writeCode("teams/t1", {{"orgId", "o9"}}), "permission-denied");
}

TEST_F(TeamRulesTest, RolesChangeDirectlyOnlyDownwardsByAManagerOfThatMember) {
  struct Case {
    const char* who;
    QString member;
    const char* role;
    const char* code;
  };
  // The rows run in order on the same documents, so cy is a captain from the first "ok" row on.
  // Writing that role again changes no key, but on someone else's record it is still judged as a
  // role change: captain passes for bob, while coach is refused for cy as it is neither captain
  // nor player. "superstar" is refused because writtenRole knows no such role.
  const std::vector<Case> cases{
      {"cy", bob, "player", "permission-denied"},     // a player changes no roles
      {"bob", "dee", "player", "permission-denied"},  // a coach never over an admin
      {"bob", cy, "admin", "permission-denied"},      // promotions are the callable's
      {"bob", cy, "coach", "permission-denied"},
      {"bob", bob, "captain", "permission-denied"},  // not one's own role
      {"bob", cy, "superstar", "permission-denied"},
      {"bob", cy, "captain", "ok"},
      {"bob", cy, "captain", "ok"},               // the same role again
      {"cy", bob, "coach", "permission-denied"},  // the same role again, by a player
      {"ada", "dee", "player", "ok"},
  };
  for (const Case& c : cases) {
    harness.signIn(c.who);
    EXPECT_EQ(writeCode("teams/t1/members/" + c.member, {{"role", c.role}}), QString::fromLatin1(c.code))
        << c.who << " " << c.role;
  }
  // On their own record members may change the display name but not the role, whichever role they
  // hold.
  harness.signIn("cy");
  EXPECT_EQ(writeCode("teams/t1/members/" + cy, {{"displayName", "Cy"}}), "ok");
  EXPECT_EQ(writeCode("teams/t1/members/" + cy, {{"role", "admin"}}), "permission-denied");
  // Members have rules for reading and updating only, so neither a delete nor a create can pass.
  // The id with "x" added has no document, which makes the last write a create.
  EXPECT_EQ(deleteCode("teams/t1/members/" + bob), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1/members/" + cy + "x", {{"uid", cy + "x"}, {"role", "player"}}), "permission-denied");
}

// Players edit their own entry, but active and managerOnly must equal the stored values, or the
// defaults when there is no entry yet. A manager skips that comparison.
TEST_F(TeamRulesTest, RosterEntriesAreThePlayersOwnOrAManagers) {
  const QString entries = "teams/t1/seasons/s1/rosterEntries/";
  harness.signIn("cy");
  EXPECT_EQ(writeCode(entries + cy, {{"uid", cy}, {"position", "Goalkeeper"}}), "ok");
  EXPECT_EQ(writeCode(entries + cy, {{"uid", cy}, {"managerOnly", true}}), "permission-denied");
  EXPECT_EQ(writeCode(entries + bob, {{"uid", bob}, {"position", "Striker"}}), "permission-denied");
  // The path is cy's own but the uid inside names bob; the two must agree, for managers as well.
  EXPECT_EQ(writeCode(entries + cy, {{"uid", bob}}), "permission-denied");
  harness.signIn("bob");
  EXPECT_EQ(writeCode(entries + cy, {{"uid", cy}, {"active", false}}), "ok");
}

// The lengths the screens keep hold for any client, a manager's too.
TEST_F(TeamRulesTest, MemberWrittenTextsKeepTheScreensLimits) {
  // Each limit is tried at its last accepted value and one past it: 40 and 41 characters for a
  // name, 120 and 121 for a position, 99 and 100 for a jersey number.
  const QString entry = "teams/t1/seasons/s1/rosterEntries/" + cy;
  const QString huge(300000, QLatin1Char('n'));
  harness.signIn("cy");
  EXPECT_EQ(writeCode("teams/t1/members/" + cy, {{"displayName", QString(40, QLatin1Char('n'))}}), "ok");
  EXPECT_EQ(writeCode("teams/t1/members/" + cy, {{"displayName", QString(41, QLatin1Char('n'))}}), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1/members/" + cy, {{"displayName", huge}}), "permission-denied");
  // bob is a manager, yet mayWriteRosterEntry checks lengths and numbers before it looks at the
  // role, so the limits bind him too.
  harness.signIn("bob");
  struct Case {
    const char* what;
    platform::docdb::Map entry;
    const char* code;
  };
  const std::vector<Case> cases{
      {"name of 40", {{"uid", cy}, {"displayName", QString(40, QLatin1Char('n'))}}, "ok"},
      {"name of 300,000", {{"uid", cy}, {"displayName", huge}}, "permission-denied"},
      {"position of 120", {{"uid", cy}, {"position", QString(120, QLatin1Char('p'))}}, "ok"},
      {"position of 121", {{"uid", cy}, {"position", QString(121, QLatin1Char('p'))}}, "permission-denied"},
      {"jersey 99", {{"uid", cy}, {"jerseyNumber", 99}}, "ok"},
      {"jersey 100", {{"uid", cy}, {"jerseyNumber", 100}}, "permission-denied"},
      {"jersey -1", {{"uid", cy}, {"jerseyNumber", -1}}, "permission-denied"},
  };
  // A refused write leaves the entry unchanged, so a bad value in one row cannot affect the next.
  for (const Case& c : cases) EXPECT_EQ(writeCode(entry, c.entry), QString::fromLatin1(c.code)) << c.what;
}

TEST_F(TeamRulesTest, EventsAreTheStaffsAndAnRsvpOnlyTheCallersOwn) {
  const QString event = "teams/t1/seasons/s1/events/e1";
  // A new event passes only if createdBy is the caller and createdAt is close to the request time,
  // hence bob's uid and the harness clock's present.
  const docdb::Map practice{{"type", "practice"},
                            {"title", "Practice"},
                            {"startTime", docdb::Timestamp{2000, 0}},
                            {"createdBy", bob},
                            {"createdAt", docdb::Timestamp::fromTimePoint(harness.clock().now())}};
  harness.signIn("cy");
  EXPECT_EQ(writeCode(event, practice), "permission-denied");
  harness.signIn("bob");
  // This write also creates the event that the answers below need, because an answer is accepted
  // only for an event that exists.
  EXPECT_EQ(writeCode(event, practice), "ok");
  harness.signIn("cy");
  const docdb::Map going{{"uid", cy}, {"status", "going"}, {"respondedAt", docdb::Timestamp{1500, 0}}};
  EXPECT_EQ(writeCode(event + "/rsvps/" + cy, going), "ok");
  // The caller is compared with the uid in the path, so bob's answer is closed to cy both with
  // cy's uid in the data and, below, with bob's.
  EXPECT_EQ(writeCode(event + "/rsvps/" + bob, going), "permission-denied");
  docdb::Map forged = going;
  forged["uid"] = bob;
  EXPECT_EQ(writeCode(event + "/rsvps/" + bob, forged), "permission-denied");
  harness.signIn("eve");
  // Path, data and caller all agree here, which leaves the missing membership as the reason for
  // the refusal.
  EXPECT_EQ(
      writeCode(event + "/rsvps/eve", {{"uid", "eve"}, {"status", "going"}, {"respondedAt", docdb::Timestamp{1, 0}}}),
      "permission-denied");
}

// Which league game an event mirrors is the server's to write, and the
// running season changes only through startTeamSeason, which carries those
// games along: staff still edit a mirrored game's own fields.
TEST_F(TeamRulesTest, TheLeagueGameAnEventMirrorsAndTheRunningSeasonAreTheServers) {
  const QString event = "teams/t1/seasons/s1/events/g1event";
  // Seeded past the rules, since a client may not create an event that carries a leagueGameId.
  seed(event, {{"type", "game"},
               {"title", "Hawks"},
               {"startTime", docdb::Timestamp{2000, 0}},
               {"createdBy", bob},
               {"createdAt", docdb::Timestamp{1000, 0}},
               {"leagueGameId", "g1"}});
  // ada is an admin and may edit events, so the refusals below come from the fields and not from a
  // lack of rank.
  harness.signIn("ada");
  EXPECT_EQ(writeCode(event, {{"notes", "Bring both kits"}}), "ok");
  EXPECT_EQ(writeCode(event, {{"leagueGameId", "g2"}}), "permission-denied") << "another game";
  EXPECT_EQ(writeCode(event, {{"leagueGameId", nullptr}}), "permission-denied") << "cut off from its game";
  EXPECT_EQ(writeCode(event, {{"teamScore", 5}, {"opponentScore", 0}}), "permission-denied") << "a result of its own";
  // Read back to show that the refused writes left the link in place.
  EXPECT_EQ(field(event, "leagueGameId"), "g1");
  EXPECT_EQ(writeCode("teams/t1", {{"currentSeasonId", "s2"}}), "permission-denied");
  // Plain SetOptions ask for a whole document instead of a merge, so this tries to create a
  // season. Seasons have read rules only.
  EXPECT_EQ(writeCode("teams/t1/seasons/s2", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{3000, 0}}},
                      docdb::SetOptions()),
            "permission-denied");
  EXPECT_EQ(field("teams/t1", "currentSeasonId"), "s1");
}

// Who made an event and when is the server's to know; its texts keep the
// form's limits; an answer names an event that is there.
TEST_F(TeamRulesTest, AnEventIsItsMakersAndAnAnswerIsForAnEventOfTheSeason) {
  const docdb::Map practice{{"type", "practice"},
                            {"title", "Practice"},
                            {"startTime", docdb::Timestamp{2000, 0}},
                            {"createdBy", bob},
                            {"createdAt", docdb::Timestamp::fromTimePoint(harness.clock().now())}};
  // Copies the valid event and replaces or adds the given fields, so each refused row differs from
  // an accepted event only in what its label names.
  const auto with = [&](docdb::Map changes) {
    docdb::Map data = practice;
    for (auto& [key, value] : changes) data.insert_or_assign(key, value);
    return data;
  };
  harness.signIn("bob");
  const std::vector<std::pair<const char*, docdb::Map>> refused{
      {"made by another member", with({{"createdBy", ada}})},
      {"dated a year back", with({{"createdAt", docdb::Timestamp{1000, 0}}})},
      {"a title of a million characters", with({{"title", QString(1'000'000, 't')}})},
      {"a location past the field's 120", with({{"location", QString(121, 'l')}})},
      {"notes past the field's 500", with({{"notes", QString(501, 'n')}})},
      {"naming a league game it mirrors", with({{"leagueGameId", "g1"}})},
      {"carrying a league result", with({{"teamScore", 3}, {"opponentScore", 1}})},
  };
  // All rows aim at the same path. As none is accepted, the document never comes to exist and each
  // attempt is judged as a create.
  for (const auto& [what, data] : refused)
    EXPECT_EQ(writeCode("teams/t1/seasons/s1/events/bad", data), "permission-denied") << what;
  // Texts exactly at their limits pass. The event made here is the one edited and answered below.
  EXPECT_EQ(
      writeCode("teams/t1/seasons/s1/events/e1", with({{"location", QString(120, 'l')}, {"notes", QString(500, 'n')}})),
      "ok");
  harness.signIn("ada");
  EXPECT_EQ(writeCode("teams/t1/seasons/s1/events/e1", {{"createdBy", ada}}), "permission-denied")
      << "taking over who made it";
  // Only creating ties createdBy to the caller; an edit just has to leave it and createdAt alone.
  EXPECT_EQ(writeCode("teams/t1/seasons/s1/events/e1", {{"title", "Scrimmage"}}), "ok") << "another staff edits";

  harness.signIn("cy");
  // One answer is sent to three paths, so only the event varies. The rule drops the last two path
  // segments to find it: ".../events/nothing/rsvps/<uid>" becomes ".../events/nothing", which has
  // no document. e1 exists under s1 but not under s2.
  const docdb::Map going{{"uid", cy}, {"status", "going"}, {"respondedAt", docdb::Timestamp{1500, 0}}};
  EXPECT_EQ(writeCode("teams/t1/seasons/s1/events/nothing/rsvps/" + cy, going), "permission-denied")
      << "an event that is not there";
  EXPECT_EQ(writeCode("teams/t1/seasons/s2/events/e1/rsvps/" + cy, going), "permission-denied")
      << "the event of another season";
  EXPECT_EQ(writeCode("teams/t1/seasons/s1/events/e1/rsvps/" + cy, going), "ok");
}

TEST_F(TeamRulesTest, UnreadIsItsUsersAndDraftLineupsTheStaffs) {
  harness.signIn("cy");
  EXPECT_EQ(writeCode("teams/t1/unread/" + cy, {{"chat", docdb::Timestamp{1, 0}}}), "ok");
  EXPECT_EQ(readCode("teams/t1/unread/" + bob), "permission-denied");
  EXPECT_EQ(writeCode("teams/t1/unread/" + bob, {{"chat", docdb::Timestamp{1, 0}}}), "permission-denied");

  const QString lineups = "teams/t1/seasons/s1/events/e1/lineups";
  // The status is switched by seeding, so that cy's view of the same document can be compared
  // before and after publishing.
  seed(lineups + "/current", {{"status", "draft"}});
  EXPECT_EQ(readCode(lineups + "/current"), "permission-denied");
  // Listing is open to any member, and the draft is filtered out of the result. The direct read
  // above is refused instead.
  EXPECT_TRUE(harness.await(harness.database().collection(lineups).get()).empty());
  EXPECT_EQ(writeCode(lineups + "/current", {{"status", "published"}}), "permission-denied");
  seed(lineups + "/current", {{"status", "published"}});
  EXPECT_EQ(readCode(lineups + "/current"), "ok");
  harness.signIn("bob");
  // Back to a draft, to show that staff read it in the state that was hidden from cy.
  seed(lineups + "/current", {{"status", "draft"}});
  EXPECT_EQ(readCode(lineups + "/current"), "ok");
}

TEST_F(TeamRulesTest, OnlyStaffWriteTheOneLineupAndOnlyInAReadableShape) {
  const QString lineups = "teams/t1/seasons/s1/events/e1/lineups";
  // A slot mapped to a member's uid, a shape that reads as a lineup.
  const docdb::Map placed{{"assignments", docdb::Map{{"xi:xi:gk", cy}}}};
  harness.signIn("cy");
  EXPECT_EQ(writeCode(lineups + "/current", placed), "permission-denied");
  harness.signIn("bob");
  EXPECT_EQ(writeCode(lineups + "/current", placed), "ok");
  // A number in place of the uid does not read as a lineup, and one such value would leave members
  // unable to read the document.
  EXPECT_EQ(writeCode(lineups + "/current", {{"assignments", docdb::Map{{"xi:xi:gk", 7}}}}), "permission-denied");
  EXPECT_EQ(writeCode(lineups + "/other", placed), "permission-denied");
  // Lineups have no delete rule, so staff are refused as well.
  EXPECT_EQ(deleteCode(lineups + "/current"), "permission-denied");
  harness.signIn("eve");
  // Published first, so that eve is refused for not being a member and not because the lineup is a
  // draft.
  seed(lineups + "/current", {{"status", "published"}});
  EXPECT_EQ(readCode(lineups + "/current"), "permission-denied");
  EXPECT_EQ(writeCode(lineups + "/current", placed), "permission-denied");
}

}  // namespace
}  // namespace qv::backend::teams
