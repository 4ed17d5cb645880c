// How team documents read and write: defaults, fallbacks and the reads that
// must fail.
#include <gtest/gtest.h>

#include "core/records/record_errors.h"
#include "core/records/timestamp_converter.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_not_found.h"
#include "features/teams/models/team_pending_invite.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

// The timestamp shared by the stored maps here; the season test builds the same one again to
// compare it with the converted createdAt.
const docdb::Value kSomeTime = docdb::Timestamp{1767603600, 0};

// The smallest map that reads as a Team: the other fields have a default or may be absent. An
// extra with the same key replaces the base value, so a test can spoil createdAt as well as add a
// sport.
docdb::Map teamData(docdb::Map extra = {}) {
  docdb::Map data{{"name", "Hawks"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  for (auto& [key, value] : extra) data.insert_or_assign(key, value);
  return data;
}

TEST(TeamRecordTest, MissingSportFormatDemoAndJerseyReadAsTheirDefaults) {
  const Team team = core::fromData<Team>(teamData(), QStringLiteral("t1"));
  EXPECT_EQ(team.id, QStringLiteral("t1"));
  EXPECT_EQ(team.sport, TeamSport::other);
  EXPECT_EQ(team.volleyballFormat, VolleyballFormat::four);
  EXPECT_FALSE(team.demo);
  EXPECT_EQ(team.jersey, defaultJersey());
  EXPECT_EQ(team.jersey, (JerseyDesign{JerseyPattern::diagonal, "#F5F1E6", "#10B981", JerseyNumberColor::automatic}));
  EXPECT_EQ(team.currentSeasonId, std::nullopt);
  // A stored null jersey counts as a missing one and gives the default too.
  EXPECT_EQ(core::fromData<Team>(teamData({{"jersey", nullptr}}), QStringLiteral("t1")).jersey, defaultJersey());
}

TEST(TeamRecordTest, UnlistedNamesFallBackOnlyWhereTheFieldHasAFallback) {
  const Team team =
      core::fromData<Team>(teamData({{"sport", "curling"}, {"volleyballFormat", "two"}}), QStringLiteral("t1"));
  EXPECT_EQ(team.sport, TeamSport::other);
  EXPECT_EQ(team.volleyballFormat, VolleyballFormat::four);

  // The fallbacks belong to single fields of Team and do not reach into the jersey map, so an
  // unlisted pattern or number color fails the whole read.
  const docdb::Map pattern = teamData({{"jersey", docdb::Map{{"pattern", "plaid"}}}});
  EXPECT_THROW(core::fromData<Team>(pattern, QStringLiteral("t1")), core::ArgumentError);
  const docdb::Map numberColor = teamData({{"jersey", docdb::Map{{"numberColor", "red"}}}});
  EXPECT_THROW(core::fromData<Team>(numberColor, QStringLiteral("t1")), core::ArgumentError);
  // A fallback covers unlisted names, not wrong types: sport "curling" reads as other, while sport
  // 3 throws a TypeError, as does a jersey that is text instead of a map.
  EXPECT_THROW(core::fromData<Team>(teamData({{"jersey", "striped"}}), QStringLiteral("t1")), core::TypeError);
  EXPECT_THROW(core::fromData<Team>(teamData({{"sport", 3}}), QStringLiteral("t1")), core::TypeError);
}

TEST(TeamRecordTest, AStoredIdOfAnyTypeIsIgnored) {
  // The number 5 could not be read as a QString id, so this passes only because the stored key is
  // never converted.
  EXPECT_EQ(core::fromData<Team>(teamData({{"id", 5}}), QStringLiteral("t1")).id, QStringLiteral("t1"));
  EXPECT_EQ(teamFromData(teamData({{"id", 5}}), QStringLiteral("t1")).id, QStringLiteral("t1"));
  EXPECT_EQ(teamFromData(teamData({{"id", docdb::Map{}}}), QStringLiteral("t1")).name,
            teamFromData(teamData(), QStringLiteral("t1")).name);
}

TEST(TeamRecordTest, TheIdIsTheDocumentIdAndIsNeverWritten) {
  const Team team = core::fromData<Team>(teamData({{"id", "other"}}), QStringLiteral("t1"));
  EXPECT_EQ(team.id, QStringLiteral("t1"));
  const docdb::Map written = core::toData(team);
  // Team declares eleven fields; the key field id is left out, which leaves ten.
  EXPECT_EQ(written.count(QStringLiteral("id")), 0u);
  // Every other field is written, absent ones as null.
  EXPECT_EQ(written.size(), 10u);
  EXPECT_TRUE(written.at(QStringLiteral("currentSeasonId")).isNull());
  EXPECT_TRUE(written.at(QStringLiteral("photoUrl")).isNull());
  // The value named automatic in code is written under its stored name, "auto".
  EXPECT_EQ(written.at(QStringLiteral("jersey")),
            docdb::Value(docdb::Map{
                {"pattern", "diagonal"}, {"shirtHex", "#F5F1E6"}, {"accentHex", "#10B981"}, {"numberColor", "auto"}}));
  // The written map holds no id, so the round trip gives an equal team only because the document
  // id is passed in again.
  EXPECT_EQ(core::fromData<Team>(written, QStringLiteral("t1")), team);
}

TEST(TeamRecordTest, RequiredFieldsFailTheRead) {
  // Each round starts from a fresh full map and drops one key, so a throw can only come from that
  // key; the streamed name tells which one did not throw.
  for (const char* required : {"name", "createdBy", "createdAt"}) {
    docdb::Map data = teamData();
    data.erase(QString::fromLatin1(required));
    EXPECT_THROW(core::fromData<Team>(data, QStringLiteral("t1")), core::TypeError) << required;
  }
  // A required field that is present with the wrong type fails like a missing one.
  EXPECT_THROW(core::fromData<Team>(teamData({{"createdAt", docdb::Map{}}}), QStringLiteral("t1")), core::TypeError);
}

TEST(TeamMemberRecordTest, RoleIsRequiredButAnUnlistedRoleIsAPlayer) {
  const docdb::Map member{{"uid", "u1"}, {"role", "coach"}, {"joinedAt", kSomeTime}};
  EXPECT_EQ(core::fromData<TeamMember>(member, QStringLiteral("u1")).role, TeamRole::coach);

  // "owner" is not a TeamRole, so the member reads with the least privileged role instead of
  // failing.
  docdb::Map unlisted = member;
  unlisted.insert_or_assign(QStringLiteral("role"), "owner");
  EXPECT_EQ(core::fromData<TeamMember>(unlisted, QStringLiteral("u1")).role, TeamRole::player);

  // The fallback does not apply to a missing role: without the key the read throws an
  // ArgumentError, not the TypeError that a missing uid or joinedAt gives.
  docdb::Map roleless = member;
  roleless.erase(QStringLiteral("role"));
  // Caught by hand because the message is checked too: it must list the role names in their
  // declared order. FAIL reports a read that throws nothing.
  try {
    core::fromData<TeamMember>(roleless, QStringLiteral("u1"));
    FAIL() << "a member without a role read";
  } catch (const core::ArgumentError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("coach, admin, captain, player")))
        << error.message().toStdString();
  }
}

TEST(TeamMemberRecordTest, TheUidComesFromTheDataNotTheDocumentId) {
  const docdb::Map member{{"uid", "u1"}, {"role", "player"}, {"joinedAt", kSomeTime}};
  // The document id differs from the stored uid on purpose; with equal values the test could not
  // tell which of them was read.
  EXPECT_EQ(core::fromData<TeamMember>(member, QStringLiteral("doc-id")).uid, QStringLiteral("u1"));
  // The read also works without a document id, and uid is written back as an ordinary field,
  // unlike the id of a Team.
  EXPECT_EQ(core::toData(core::fromData<TeamMember>(member)).at(QStringLiteral("uid")), docdb::Value("u1"));

  docdb::Map uidless = member;
  uidless.erase(QStringLiteral("uid"));
  EXPECT_THROW(core::fromData<TeamMember>(uidless, QStringLiteral("u1")), core::TypeError);
  docdb::Map undated = member;
  undated.erase(QStringLiteral("joinedAt"));
  EXPECT_THROW(core::fromData<TeamMember>(undated, QStringLiteral("u1")), core::TypeError);
  // A roster entry needs its stored uid as well; the document id "u1" does not stand in for it.
  EXPECT_THROW(core::fromData<RosterEntry>({{"displayName", "Ann"}}, QStringLiteral("u1")), core::TypeError);
}

TEST(RosterEntryRecordTest, NumbersAreCutTowardZeroAndTheFlagsDefault) {
  const auto entry = core::fromData<RosterEntry>({{"uid", "u1"}, {"jerseyNumber", 12.0}});
  EXPECT_EQ(entry.jerseyNumber, 12);
  EXPECT_TRUE(entry.active);
  EXPECT_FALSE(entry.managerOnly);
  EXPECT_EQ(core::fromData<RosterEntry>({{"uid", "u1"}, {"jerseyNumber", 7.9}}).jerseyNumber, 7);
  // The negative case tells cutting from rounding down: -7.9 gives -7, where a floor would give
  // -8.
  EXPECT_EQ(core::fromData<RosterEntry>({{"uid", "u1"}, {"jerseyNumber", -7.9}}).jerseyNumber, -7);
  // Text is not parsed as a number, even when it holds digits.
  EXPECT_THROW(core::fromData<RosterEntry>({{"uid", "u1"}, {"jerseyNumber", "12"}}), core::TypeError);

  const docdb::Map written = core::toData(RosterEntry{.uid = "u1"});
  // An entry with nothing but its uid set still writes all six keys, the absent position as null.
  EXPECT_EQ(written.size(), 6u);
  EXPECT_TRUE(written.at(QStringLiteral("position")).isNull());
}

TEST(SeasonRecordTest, DatesAreOptionalButCreatedAtIsNot) {
  const auto season = core::fromData<Season>({{"name", "Fall"}, {"createdAt", kSomeTime}}, QStringLiteral("s1"));
  EXPECT_EQ(season.id, QStringLiteral("s1"));
  EXPECT_EQ(season.startDate, std::nullopt);
  EXPECT_EQ(season.endDate, std::nullopt);
  EXPECT_EQ(season.createdAt, *core::timestampFromJson(docdb::Timestamp{1767603600, 0}));
  // createdAt has no default, so a season with just a name fails the read.
  EXPECT_THROW(core::fromData<Season>({{"name", "Fall"}}, QStringLiteral("s1")), core::TypeError);
  // A stored id, of whatever type, gives way to the document id.
  for (const docdb::Value& stored : {docdb::Value(7), docdb::Value(docdb::Map{}), docdb::Value("s9")}) {
    EXPECT_EQ(core::fromData<Season>({{"id", stored}, {"name", "Fall"}, {"createdAt", kSomeTime}}, "s1").id, "s1");
  }
}

TEST(TeamPendingInviteRecordTest, AnInviteWithoutARoleIsForAPlayer) {
  const auto invite = core::fromData<TeamPendingInvite>({{"code", "ABC234"}}, QStringLiteral("doc-id"));
  EXPECT_EQ(invite.code, QStringLiteral("ABC234"));
  EXPECT_EQ(invite.role, TeamRole::player);
  EXPECT_FALSE(invite.claimed);
  // Three rules in one read: no document id is needed, the unlisted role "owner" does not fail it,
  // and maxUses 50.5 is cut to 50.
  EXPECT_EQ(core::fromData<TeamPendingInvite>({{"code", "A"}, {"role", "owner"}, {"maxUses", 50.5}}).maxUses, 50);
  // The code is the one field an invite cannot do without.
  EXPECT_THROW(core::fromData<TeamPendingInvite>({{"role", "coach"}}), core::TypeError);
  // The record has no key field, so all twelve fields are written, although the map read above
  // held just the code.
  EXPECT_EQ(core::toData(invite).size(), 12u);
}

TEST(TeamEnumsTest, PrintedAndStoredNames) {
  EXPECT_EQ(core::printEnum(TeamSport::flagFootball), QStringLiteral("TeamSport.flagFootball"));
  EXPECT_EQ(core::enumValues<TeamSport>().size(), 17);
  // A sport list in declared order therefore ends with the fallback value.
  EXPECT_EQ(core::enumValues<TeamSport>().last(), TeamSport::other);
  // Printing uses the stored name, so the C++ spelling "automatic" never shows up in text.
  EXPECT_EQ(core::printEnum(JerseyNumberColor::automatic), QStringLiteral("JerseyNumberColor.auto"));
  EXPECT_EQ(core::enumFromName<JerseyNumberColor>(QStringLiteral("auto")), JerseyNumberColor::automatic);
  EXPECT_EQ(TeamNotFoundException(QStringLiteral("t1")).message(), QStringLiteral("Team t1 no longer exists."));
}

TEST(TeamRoleTest, StaffManagersAndAdmins) {
  struct Case {
    TeamRole role;
    bool staff, manager, admin;
  };
  // The three checks nest: admin passes all of them, coach two, captain only the staff check and
  // player none.
  for (const Case& c : {Case{TeamRole::admin, true, true, true}, Case{TeamRole::coach, true, true, false},
                        Case{TeamRole::captain, true, false, false}, Case{TeamRole::player, false, false, false}}) {
    EXPECT_EQ(isStaffRole(c.role), c.staff) << core::enumName(c.role).toStdString();
    EXPECT_EQ(isManagerRole(c.role), c.manager) << core::enumName(c.role).toStdString();
    EXPECT_EQ(isAdminRole(c.role), c.admin) << core::enumName(c.role).toStdString();
  }
}

}  // namespace
}  // namespace qv::teams
