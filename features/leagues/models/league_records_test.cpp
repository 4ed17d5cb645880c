// How league documents read and write: defaults, fallbacks, the catch-all
// audit action and the reads that must fail.
#include <gtest/gtest.h>

#include "core/records/record_errors.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_section.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_announcement.h"
#include "features/leagues/models/org_audit_entry.h"
#include "features/leagues/models/org_bracket.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/org_pending_invite.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/org_team_payment_summary.h"
#include "features/leagues/models/organization.h"
#include "features/leagues/models/organization_unavailable.h"
#include "platform/testing/qt_printers.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

// The tests need a readable timestamp, not this particular moment.
const docdb::Value kSomeTime = docdb::Timestamp{1767603600, 0};

// Values in extra replace those already there. A null is stored as an explicit null and does not
// remove the key, so tests for a missing key erase it instead. The first map is taken by value,
// which leaves the caller's copy unchanged.
docdb::Map with(docdb::Map data, const docdb::Map& extra) {
  for (const auto& [key, value] : extra) data.insert_or_assign(key, value);
  return data;
}

// The smallest league document that can be read: these three fields have no default, as the test
// for missing fields shows by removing them one at a time.
docdb::Map orgData(const docdb::Map& extra = {}) {
  return with(docdb::Map{{"name", "Metro"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}}, extra);
}

TEST(OrganizationRecordTest, ABareDocumentReadsWithEveryDefault) {
  // The document id is passed beside the data, not inside it, and ends up in the record's id
  // field.
  const Organization org = core::fromData<Organization>(orgData(), QStringLiteral("o1"));
  EXPECT_EQ(org.id, QStringLiteral("o1"));
  EXPECT_EQ(org.sport, teams::TeamSport::other);
  EXPECT_TRUE(org.teamIds.isEmpty());
  EXPECT_EQ(org.colorHex, QStringLiteral("#1F5FA8"));
  EXPECT_EQ(org.timezone, QStringLiteral("America/New_York"));
  EXPECT_EQ(org.status, OrgStatus::active);
  EXPECT_FALSE(org.demo);
  EXPECT_EQ(org.ownerUid, std::nullopt);
  EXPECT_EQ(org.logoUrl, std::nullopt);
  EXPECT_EQ(org.currentSeasonId, std::nullopt);
  EXPECT_EQ(org.publicShareId, std::nullopt);
  EXPECT_EQ(org.demoExpiresAt, std::nullopt);
  // Explicit nulls read like absent keys.
  const docdb::Map nulls = orgData({{"sport", nullptr},
                                    {"teamIds", nullptr},
                                    {"colorHex", nullptr},
                                    {"status", nullptr},
                                    {"demo", nullptr},
                                    {"timezone", nullptr}});
  // Comparing whole records covers the fields that are not checked one by one.
  EXPECT_EQ(core::fromData<Organization>(nulls, QStringLiteral("o1")), org);
}

TEST(OrganizationRecordTest, AnUnlistedSportFailsOnALeagueButReadsAsOtherOnATeam) {
  // A default covers only an absent or null sport. Text outside the enum is an ArgumentError here,
  // while the team record turns the same text into "other".
  EXPECT_THROW(core::fromData<Organization>(orgData({{"sport", "curling"}}), QStringLiteral("o1")),
               core::ArgumentError);
  const docdb::Map teamData{{"name", "Hawks"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}, {"sport", "curling"}};
  EXPECT_EQ(core::fromData<teams::Team>(teamData, QStringLiteral("t1")).sport, teams::TeamSport::other);
  EXPECT_EQ(core::fromData<Organization>(orgData({{"sport", "hockey"}}), QStringLiteral("o1")).sport,
            teams::TeamSport::hockey);
  // Status follows the same rule: it has a default, yet an unlisted value still fails.
  EXPECT_THROW(core::fromData<Organization>(orgData({{"status", "closed"}}), QStringLiteral("o1")),
               core::ArgumentError);
}

TEST(OrganizationRecordTest, WrongTypesAndMissingRequiredFieldsFailTheRead) {
  for (const char* required : {"name", "createdBy", "createdAt"}) {
    // Each pass starts from a fresh document, so exactly one required key is missing when the read
    // fails.
    docdb::Map data = orgData();
    data.erase(QString::fromLatin1(required));
    EXPECT_THROW(core::fromData<Organization>(data, QStringLiteral("o1")), core::TypeError) << required;
  }
  // Values are not converted: a number is not accepted as a name, nor text as a timestamp. A wrong
  // type gives a TypeError, an unlisted enum text an ArgumentError.
  EXPECT_THROW(core::fromData<Organization>(orgData({{"name", 4}}), QStringLiteral("o1")), core::TypeError);
  EXPECT_THROW(core::fromData<Organization>(orgData({{"createdAt", "yesterday"}}), QStringLiteral("o1")),
               core::TypeError);
  // Mixed teamIds: one element that is not text fails the whole document.
  const docdb::Map mixed = orgData({{"teamIds", docdb::Array{docdb::Value("t1"), docdb::Value(2)}}});
  EXPECT_THROW(core::fromData<Organization>(mixed, QStringLiteral("o1")), core::TypeError);
}

TEST(OrganizationRecordTest, WritingDropsTheIdAndPutsExplicitNulls) {
  // The data carries an id of its own; the one passed to the read wins.
  const Organization org = core::fromData<Organization>(orgData({{"id", "stale"}}), QStringLiteral("o1"));
  EXPECT_EQ(org.id, QStringLiteral("o1"));
  const docdb::Map written = core::toData(org);
  EXPECT_EQ(written.count(QStringLiteral("id")), 0u);
  // The id is left out. The 14 keys are the three required fields, the six that have defaults and
  // the five that may be null.
  EXPECT_EQ(written.size(), 14u);
  for (const char* nullKey : {"ownerUid", "logoUrl", "currentSeasonId", "publicShareId", "demoExpiresAt"}) {
    // The key has to be there with a null value; leaving it out would fail this check.
    ASSERT_EQ(written.count(QString::fromLatin1(nullKey)), 1u) << nullKey;
    EXPECT_TRUE(written.at(QString::fromLatin1(nullKey)).isNull()) << nullKey;
  }
  EXPECT_EQ(written.at(QStringLiteral("sport")), docdb::Value("other"));
  EXPECT_EQ(written.at(QStringLiteral("status")), docdb::Value("active"));
  // Reading the written form back under the same id must give an equal record, so no field may be
  // lost or changed on the way.
  EXPECT_EQ(core::fromData<Organization>(written, QStringLiteral("o1")), org);
}

TEST(OrganizationRecordTest, PrintedFormListsFieldsInDeclaredOrder) {
  const Organization org = core::fromData<Organization>(orgData(), QStringLiteral("o1"));
  const QString printed = core::printRecord(org);
  // The printed order starts with the id and follows the fields as declared; an unset optional
  // prints as null, and enum values carry their type name.
  EXPECT_TRUE(printed.startsWith(QStringLiteral("Organization(id: o1, name: Metro, createdBy: u1, ownerUid: null, ")))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral(", status: OrgStatus.active, "))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral(", sport: TeamSport.other, teamIds: "))) << printed.toStdString();
  EXPECT_TRUE(printed.endsWith(QStringLiteral("demo: false, demoExpiresAt: null)"))) << printed.toStdString();
  // Setting a field to the value it already has must keep the hash, and flipping it must change
  // the hash, which shows that demo takes part in it.
  EXPECT_EQ(std::hash<Organization>{}(org), std::hash<Organization>{}(org.with(&Organization::demo, false)));
  EXPECT_NE(std::hash<Organization>{}(org), std::hash<Organization>{}(org.with(&Organization::demo, true)));
}

TEST(OrganizationRecordTest, OwnerIsTheOwnerUidOrElseTheCreator) {
  const Organization org = core::fromData<Organization>(orgData(), QStringLiteral("o1"));
  // No ownerUid is stored here, so the creator u1 counts as the owner.
  EXPECT_TRUE(isOrgOwner(org, QStringLiteral("u1")));
  EXPECT_FALSE(isOrgOwner(org, QStringLiteral("u2")));
  EXPECT_FALSE(isOrgOwner(org, std::nullopt));
  // Once an ownerUid is set it replaces the creator altogether: u1 loses ownership although
  // createdBy still names it.
  const Organization handedOver = org.with(&Organization::ownerUid, std::optional<QString>(QStringLiteral("u2")));
  EXPECT_TRUE(isOrgOwner(handedOver, QStringLiteral("u2")));
  EXPECT_FALSE(isOrgOwner(handedOver, QStringLiteral("u1")));
  // A missing uid is never the owner, whether or not an ownerUid is stored.
  EXPECT_FALSE(isOrgOwner(handedOver, std::nullopt));
}

TEST(OrgAdminRecordTest, TheUidIsStoredDataAndTheRoleIsRequired) {
  const docdb::Map admin{{"uid", "u7"}, {"role", "admin"}, {"joinedAt", kSomeTime}};
  // The data says u7 and the document id says u1. The stored uid wins, unlike a league's id, which
  // comes from the document id.
  const OrgAdmin read = core::fromData<OrgAdmin>(admin, QStringLiteral("u1"));
  EXPECT_EQ(read.uid, QStringLiteral("u7"));
  EXPECT_EQ(read.role, OrgAdminRole::admin);
  // For the same reason the uid is written out with the other fields, where a league's id is
  // dropped.
  EXPECT_EQ(core::toData(read).at(QStringLiteral("uid")), docdb::Value("u7"));
  EXPECT_TRUE(core::printRecord(read).startsWith(QStringLiteral("OrgAdmin(uid: u7, ")));

  // Role has no default, so null is refused just as an unlisted text is, and with the same kind of
  // error.
  EXPECT_THROW(core::fromData<OrgAdmin>(with(admin, {{"role", nullptr}}), QStringLiteral("u7")), core::ArgumentError);
  EXPECT_THROW(core::fromData<OrgAdmin>(with(admin, {{"role", "coach"}}), QStringLiteral("u7")), core::ArgumentError);
  docdb::Map noUid = admin;
  // The document id does not stand in for a missing uid; the read fails instead.
  noUid.erase(QStringLiteral("uid"));
  EXPECT_THROW(core::fromData<OrgAdmin>(noUid, QStringLiteral("u7")), core::TypeError);
}

TEST(OrgAdminRecordTest, AnUnlistedRoleNamesTheSupportedValues) {
  const docdb::Map admin{{"uid", "u7"}, {"role", "coach"}, {"joinedAt", kSomeTime}};
  // Caught by hand because the message itself is checked. The FAIL line keeps the test from
  // passing if nothing is thrown.
  try {
    core::fromData<OrgAdmin>(admin);
    FAIL() << "read an unlisted role";
  } catch (const core::ArgumentError& error) {
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("coach"))) << error.what();
    // The message lists the allowed values in the order the enum declares them, next to the
    // refused one.
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("owner, admin"))) << error.what();
  }
}

TEST(OrgSeasonRecordTest, WholeNumbersDropTheFractionAndListOrderCounts) {
  const docdb::Map season{{"name", "Spring"},
                          {"createdAt", kSomeTime},
                          {"weekCount", 12.9},
                          {"teamIds", docdb::Array{docdb::Value("t1"), docdb::Value("t2")}}};
  const OrgSeason read = core::fromData<OrgSeason>(season, QStringLiteral("s1"));
  // The fraction is cut off, not rounded: 12.9 gives 12 and, further down, -3.7 gives -3, so both
  // move toward zero.
  EXPECT_EQ(read.weekCount, 12);
  EXPECT_EQ(read.status, OrgSeasonStatus::active);
  // The same two teams in the other order make a different season, for equality and for the hash.
  const OrgSeason swapped = read.with(&OrgSeason::teamIds, QStringList{QStringLiteral("t2"), QStringLiteral("t1")});
  EXPECT_NE(read, swapped);
  EXPECT_NE(std::hash<OrgSeason>{}(read), std::hash<OrgSeason>{}(swapped));
  EXPECT_EQ(core::fromData<OrgSeason>(with(season, {{"weekCount", -3.7}}), QStringLiteral("s1")).weekCount, -3);
  // A count past an int is kept as stored, not wrapped around to 0.
  EXPECT_EQ(core::fromData<OrgSeason>(with(season, {{"weekCount", qint64(1) << 32}}), QStringLiteral("s1")).weekCount,
            qint64(1) << 32);

  // The home score is stored as 3.0 and the away score as 1; a number stored with a fraction part
  // still reads as a whole score.
  const docdb::Map game{{"seasonId", "s1"},        {"homeTeamId", "t1"},     {"awayTeamId", "t2"},
                        {"homeTeamName", "Hawks"}, {"awayTeamName", "Owls"}, {"startTime", kSomeTime},
                        {"homeScore", 3.0},        {"awayScore", 1},         {"status", "finalScore"},
                        {"createdBy", "u1"},       {"createdAt", kSomeTime}};
  const LeagueGame decided = core::fromData<LeagueGame>(game, QStringLiteral("g1"));
  EXPECT_EQ(decided.homeScore, 3);
  EXPECT_TRUE(isDecided(decided));
  // Each copy takes away one condition, first a score and then the final status, and either loss
  // makes the game undecided. The original record stays as it was.
  EXPECT_FALSE(isDecided(decided.with(&LeagueGame::awayScore, std::optional<int>())));
  EXPECT_FALSE(isDecided(decided.with(&LeagueGame::status, LeagueGameStatus::scheduled)));
  // Both scores are still there, but the status is not worked out from them: without one the game
  // reads as scheduled.
  docdb::Map unscored = game;
  unscored.erase(QStringLiteral("status"));
  EXPECT_EQ(core::fromData<LeagueGame>(unscored, QStringLiteral("g1")).status, LeagueGameStatus::scheduled);
}

TEST(OrgAnnouncementRecordTest, WithoutStatusItWasSentAndANewDraftWritesNullSentAt) {
  const docdb::Map stored{{"title", "Rain"}, {"body", "Fields closed"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  const OrgAnnouncement read = core::fromData<OrgAnnouncement>(stored, QStringLiteral("a1"));
  // The fallback is sent, although draft is declared first in the enum, so the default does not
  // come from the declaration order.
  EXPECT_EQ(read.status, OrgAnnouncementStatus::sent);
  EXPECT_EQ(read.recipientCount, 0);

  const OrgAnnouncement draft = read.with(&OrgAnnouncement::status, OrgAnnouncementStatus::draft);
  const docdb::Map written = core::toData(draft);
  EXPECT_EQ(written.count(QStringLiteral("id")), 0u);
  // The eight keys are title, body, createdBy, createdAt, status, recipientCount, sentAt and
  // createdByName; the last two are null here but still written.
  EXPECT_EQ(written.size(), 8u);
  EXPECT_TRUE(written.at(QStringLiteral("sentAt")).isNull());
  EXPECT_TRUE(written.at(QStringLiteral("createdByName")).isNull());
  EXPECT_EQ(written.at(QStringLiteral("status")), docdb::Value("draft"));
}

TEST(OrgBracketRecordTest, WithoutNameItIsPlayoffsWithAnEmptySeedList) {
  const docdb::Map stored{{"seasonId", "s1"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  const OrgBracket read = core::fromData<OrgBracket>(stored, QStringLiteral("b1"));
  EXPECT_EQ(read.name, QStringLiteral("Playoffs"));
  EXPECT_TRUE(read.seedTeamIds.isEmpty());
  // The fallback name belongs to brackets: the same map, which has no name, fails when it is read
  // as a division.
  EXPECT_THROW(core::fromData<OrgDivision>(stored, QStringLiteral("d1")), core::TypeError);
}

TEST(OrgAuditEntryRecordTest, AnUnknownActionIsCaughtButAMissingOneFails) {
  const docdb::Map stored{{"actorUid", "u1"}, {"action", "renamedLeague"}, {"createdAt", kSomeTime}};
  // Text this build does not list becomes the catch-all value instead of failing, unlike an
  // admin's role or a league's sport.
  EXPECT_EQ(core::fromData<OrgAuditEntry>(stored, QStringLiteral("e1")).action, OrgAuditAction::unknown);
  EXPECT_EQ(core::fromData<OrgAuditEntry>(with(stored, {{"action", "linkedTeam"}}), QStringLiteral("e1")).action,
            OrgAuditAction::linkedTeam);
  // The catch-all covers unlisted text only. A null action is an ArgumentError and a number is a
  // TypeError, so a damaged entry does not pass as an unknown one.
  EXPECT_THROW(core::fromData<OrgAuditEntry>(with(stored, {{"action", nullptr}}), QStringLiteral("e1")),
               core::ArgumentError);
  EXPECT_THROW(core::fromData<OrgAuditEntry>(with(stored, {{"action", 3}}), QStringLiteral("e1")), core::TypeError);
}

TEST(OrgPendingInviteRecordTest, ClaimedDefaultsToFalseAndKindIsRequired) {
  const docdb::Map stored{{"code", "ABC123"}, {"kind", "admin"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  const OrgPendingInvite read = core::fromData<OrgPendingInvite>(stored, QStringLiteral("i1"));
  EXPECT_FALSE(read.claimed);
  EXPECT_EQ(read.kind, OrgInviteKind::admin);
  docdb::Map noKind = stored;
  noKind.erase(QStringLiteral("kind"));
  // A missing enum without a default raises an ArgumentError, whereas a missing plain field such
  // as a name raises a TypeError.
  EXPECT_THROW(core::fromData<OrgPendingInvite>(noKind, QStringLiteral("i1")), core::ArgumentError);
}

TEST(LeagueValueFormsTest, PrintedFormsOfTheSmallerValues) {
  EXPECT_EQ(OrganizationUnavailableException(QStringLiteral("o1")).message(),
            QStringLiteral("OrganizationUnavailableException(o1)"));
  EXPECT_EQ(core::printEnum(LeagueGameStatus::finalScore), QStringLiteral("LeagueGameStatus.finalScore"));

  const docdb::Map teamData{{"name", "Hawks"}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  // The row holds a whole team record beside the two amounts, so printing it nests the team's own
  // printed form inside.
  const OrgTeamPaymentSummary row{core::fromData<teams::Team>(teamData, QStringLiteral("t1")), 1200, 300};
  const QString printed = core::printRecord(row);
  EXPECT_TRUE(printed.startsWith(QStringLiteral("OrgTeamPaymentSummary(team: Team(id: t1, "))) << printed.toStdString();
  // The first closing bracket ends the nested team; the amounts follow as plain numbers of cents.
  EXPECT_TRUE(printed.endsWith(QStringLiteral("), collectedCents: 1200, outstandingCents: 300)")))
      << printed.toStdString();
  EXPECT_NE(row, row.with(&OrgTeamPaymentSummary::outstandingCents, qint64(0)));
}

TEST(LeagueSectionTest, MembersAdminsAndInvitesFormTheMembersGroup) {
  // The list comparison fixes the order of the sections as well as which ones belong to the group.
  EXPECT_EQ(sectionsOf(LeagueNavGroup::members),
            (QList<LeagueSection>{LeagueSection::members, LeagueSection::admins, LeagueSection::pendingInvites}));
  // For the larger group only its size and its first section are pinned, so the other eight can
  // change places without failing here.
  EXPECT_EQ(sectionsOf(LeagueNavGroup::league).size(), 9);
  EXPECT_EQ(sectionsOf(LeagueNavGroup::league).first(), LeagueSection::teams);
}

}  // namespace
}  // namespace qv::leagues
