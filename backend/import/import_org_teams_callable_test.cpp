// importOrgTeams through the harness: who may call it, the teams, captain
// invites and divisions it writes in one batch, its counts and its limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/core/send_limits.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/teams/teams_server.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::importing {
namespace {

namespace docdb = platform::docdb;
using ::testing::UnorderedElementsAre;

// Keys in extra go in last, so one that repeats teamName or captainEmail would replace the value
// given as a parameter.
QVariantMap team(const QString& name, const QString& email, QVariantMap extra = {}) {
  QVariantMap entry{{"teamName", name}, {"captainEmail", email}};
  for (auto it = extra.begin(); it != extra.end(); ++it) entry.insert(it.key(), it.value());
  return entry;
}

class ImportOrgTeamsTest : public ::testing::Test {
 protected:
  // The sign-ins here serve to get the uids. Each importAs signs in again by name, so it does not
  // matter that stranger is the last one signed in.
  ImportOrgTeamsTest()
      : harness(
            {.serverFeatures = {&teams::installTeamsServer, &leagues::installLeaguesServer, &installImportServer}}) {
    admin = harness.signIn("admin");
    stranger = harness.signIn("stranger");
    // The league starts with one team id, "old", which has no teams document of its own. Tests
    // tell kept ids from added ones by it, and a refused import must leave the list as just this
    // id.
    seed("organizations/o1", {{"name", "Valley"},
                              {"createdBy", admin},
                              {"ownerUid", admin},
                              {"createdAt", docdb::Timestamp{1, 0}},
                              {"sport", "hockey"},
                              {"teamIds", docdb::Array{"old"}},
                              {"currentSeasonId", "s1"}});
    seed("organizations/o1/admins/" + admin, {{"uid", admin}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}});
    // Mixed-case name, the running season s1 and a team already inside: an import naming "adult a"
    // must add to this division and keep "old", not make a second one.
    seed("organizations/o1/divisions/d1", {{"name", "Adult A"},
                                           {"seasonId", "s1"},
                                           {"teamIds", docdb::Array{"old"}},
                                           {"createdAt", docdb::Timestamp{1, 0}}});
  }

  // Writes through the trusted database and waits for it, so the document is there before the next
  // step runs.
  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  // Signs in first, so the call runs as that person, who stays signed in afterwards. A refusal
  // leaves here as a FunctionsException.
  QVariantMap importAs(const QString& name, QVariantList teams) {
    harness.signIn(name);
    QVariantMap request{{"orgId", "o1"}, {"teams", teams}};
    return harness.await(harness.functions().httpsCallable("importOrgTeams").call(std::move(request)));
  }
  QString importCode(const QString& name, QVariantList teams) {
    return platform::testing::codeOf([&] { importAs(name, std::move(teams)); });
  }
  std::vector<docdb::DocumentSnapshot> all(const QString& path) {
    return harness.await(harness.trusted().collection(path).get()).docs();
  }
  // Keeps the stored order, which the tests rely on: "old" is read from the front and a newly
  // imported team from the end.
  QStringList leagueTeamIds() {
    const docdb::DocumentSnapshot league = harness.await(harness.trusted().doc("organizations/o1").get());
    QStringList ids;
    for (const docdb::Value& id : league.data().at("teamIds").toArray()) ids << id.toString();
    return ids;
  }

  platform::testing::FeatureHarness harness;
  QString admin, stranger;
};

TEST_F(ImportOrgTeamsTest, WritesTeamsCaptainInvitesAndDivisions) {
  const QVariantMap answer =
      importAs("admin", {team(" Hawks ", " Casey@Example.com ", {{"captainName", "Casey"}, {"division", "adult a"}}),
                         team("Herons", "drew@example.org", {{"division", " Adult B "}, {"captainName", "   "}}),
                         team("HAWKS", "eve@example.org"), team("Egrets", "fay@example.org")});
  // Four entries go in. "HAWKS" equals the trimmed " Hawks " once letter case is ignored, so three
  // teams and three invites are made and one entry is skipped.
  EXPECT_EQ(answer.value("createdCount").toInt(), 3);
  EXPECT_EQ(answer.value("invitedCount").toInt(), 3);
  EXPECT_EQ(answer.value("skippedCount").toInt(), 1) << "the name the call already used";

  const QStringList ids = leagueTeamIds();
  ASSERT_EQ(ids.size(), 4);
  EXPECT_EQ(ids.front(), "old");
  std::map<QString, QString> names;
  // mid(1) steps over "old", for which no team document was seeded and whose fields could not be
  // read.
  for (const QString& id : ids.mid(1)) {
    const docdb::Map stored = harness.await(harness.trusted().doc("teams/" + id).get()).data();
    names[stored.at("name").toString()] = id;
    EXPECT_EQ(stored.at("orgId").toString(), "o1");
    EXPECT_EQ(stored.at("sport").toString(), "hockey") << "the league's sport";
  }
  // The map is keyed by name, so three keys also prove that the three new teams have different
  // names.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_TRUE(names.contains("Hawks")) << "trimmed";

  std::vector<QString> invited;
  for (const docdb::DocumentSnapshot& invite : all("organizations/o1/pendingInvites")) {
    EXPECT_EQ(invite.data().at("kind").toString(), "captain");
    // Address and team are joined into one string so that the check covers the pairing too: an
    // invite sent to the right captain for the wrong team would fail.
    invited.push_back(invite.data().at("email").toString() + " " + invite.data().at("teamName").toString());
    const QString code = invite.data().at("code").toString();
    EXPECT_TRUE(harness.await(harness.trusted().doc("orgInviteCodes/" + code).get()).exists()) << "indexed";
  }
  EXPECT_THAT(invited,
              UnorderedElementsAre("casey@example.com Hawks", "drew@example.org Herons", "fay@example.org Egrets"));

  std::map<QString, QStringList> divisions;
  for (const docdb::DocumentSnapshot& division : all("organizations/o1/divisions")) {
    QStringList teamIds;
    for (const docdb::Value& id : division.data().at("teamIds").toArray()) teamIds << id.toString();
    divisions[division.data().at("name").toString()] = teamIds;
    EXPECT_EQ(division.data().at("seasonId").toString(), "s1");
  }
  EXPECT_EQ(divisions.size(), 2u) << "Adult A found whatever its letter case, Adult B made";
  // The new id follows "old", so the division was extended rather than overwritten. Egrets named
  // no division and must appear in neither list.
  EXPECT_EQ(divisions["Adult A"], (QStringList{"old", names["Hawks"]}));
  EXPECT_EQ(divisions["Adult B"], QStringList{names["Herons"]});

  // One call leaves one log entry however many teams it makes, and its text counts the teams
  // created (3), not the entries sent (4).
  const std::vector<docdb::DocumentSnapshot> logged = all("organizations/o1/auditLog");
  ASSERT_EQ(logged.size(), 1u) << "the activity log lists the import";
  EXPECT_EQ(logged.front().data().at("action").toString(), "importedTeams");
  EXPECT_EQ(logged.front().data().at("targetName").toString(), "3 teams");
}

// An imported team is a real team: it runs the league's season, the league's
// log says it came, and its captain's mailed code joins it as its manager.
TEST_F(ImportOrgTeamsTest, AnImportedTeamRunsTheLeaguesSeasonAndItsCaptainJoinsWithTheMailedCode) {
  // The fixture's league points at season s1 without such a document existing. This test needs it,
  // because the team's own season is expected to carry its name.
  seed("organizations/o1/seasons/s1", {{"name", "Summer 2026"}, {"createdAt", docdb::Timestamp{1, 0}}});
  importAs("admin", {team("Metro Rovers", "casey@example.com")});
  const QString teamId = leagueTeamIds().last();
  const docdb::Map stored = harness.await(harness.trusted().doc("teams/" + teamId).get()).data();
  // Asserted before the read below, since at() needs the key to be there.
  ASSERT_TRUE(stored.contains("currentSeasonId"));
  const QString seasonId = stored.at("currentSeasonId").toString();
  // The season's id is taken from the team document, not assumed to be the league's "s1"; only the
  // name has to match.
  const docdb::DocumentSnapshot season =
      harness.await(harness.trusted().doc("teams/" + teamId + "/seasons/" + seasonId).get());
  ASSERT_TRUE(season.exists());
  EXPECT_EQ(season.data().at("name").toString(), "Summer 2026");
  const std::vector<docdb::DocumentSnapshot> log = all("organizations/o1/auditLog");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.front().data().at("action").toString(), "importedTeams");
  // With a single team the log text is in the singular.
  EXPECT_EQ(log.front().data().at("targetName").toString(), "1 team");

  const QString code = all("organizations/o1/pendingInvites").front().data().at("code").toString();
  // redeemInvite runs as whoever is signed in, so Casey signs in first; the returned uid then
  // names the member and roster documents checked below.
  const QString casey = harness.signIn("casey");
  harness.await(harness.functions().httpsCallable("redeemInvite").call({{"code", code}}));
  const docdb::DocumentSnapshot member =
      harness.await(harness.trusted().doc("teams/" + teamId + "/members/" + casey).get());
  ASSERT_TRUE(member.exists());
  // The invite's kind is "captain", but the role stored on the team is "admin".
  EXPECT_EQ(member.data().at("role").toString(), "admin");
  EXPECT_TRUE(
      harness.await(harness.trusted().doc("teams/" + teamId + "/seasons/" + seasonId + "/rosterEntries/" + casey).get())
          .exists());
}

TEST_F(ImportOrgTeamsTest, RefusesStrangersBadEntriesAndMoreThanAHundredWritingNothing) {
  QVariantList hundred, hundredAndOne;
  // Entries 0 to 99 fill the first list and entry 100 goes alone into the second. Joined below
  // they make 101, so the refused and the accepted list differ by one team only.
  for (int i = 0; i < 101; ++i) {
    (i < 100 ? hundred : hundredAndOne) << team(QStringLiteral("Team %1").arg(i), "c@example.com");
  }
  hundredAndOne = hundred + hundredAndOne;
  struct Case {
    const char* what;
    const char* caller;
    QVariantList teams;
    const char* code;
  };
  // The bad e-mail comes after a good team on purpose: writing entry by entry would leave Hawks
  // behind and fail the check in the loop.
  const std::vector<Case> cases{
      {"not an admin", "stranger", {team("Hawks", "c@example.com")}, "permission-denied"},
      {"101 teams", "admin", hundredAndOne, "invalid-argument"},
      {"none", "admin", {}, "invalid-argument"},
      {"one bad e-mail", "admin", {team("Hawks", "c@example.com"), team("Herons", "nope")}, "invalid-argument"},
      {"a blank name", "admin", {team("  ", "c@example.com")}, "invalid-argument"},
      {"not a map", "admin", {QVariant("Hawks")}, "invalid-argument"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(importCode(c.caller, c.teams), QString::fromLatin1(c.code)) << c.what;
    EXPECT_EQ(leagueTeamIds(), QStringList{"old"}) << c.what << ": all or nothing";
  }
  EXPECT_TRUE(all("organizations/o1/pendingInvites").empty());
  // Comes last because it is the one call here that writes; earlier it would break the checks that
  // the league still holds only "old".
  EXPECT_EQ(importAs("admin", hundred).value("createdCount").toInt(), 100) << "100 is allowed";
}

TEST_F(ImportOrgTeamsTest, AnImportsInvitationsAreLimitedPerAddressAndPerDay) {
  // Turns both outcomes into one string, "ok" or "code: message", so a single comparison covers
  // the error's code and its text.
  const auto refusal = [&](QVariantList teams) {
    try {
      importAs("admin", std::move(teams));
    } catch (const platform::functions::FunctionsException& refused) {
      return refused.code() + ": " + refused.message();
    }
    return QStringLiteral("ok");
  };
  const QString refused =
      "resource-exhausted: This import would send more invitations than allowed for now. Try again later.";
  for (int i = 0; i < send_limits::kInvitesPerAddressPerHour; ++i)
    EXPECT_EQ(refusal({team(QStringLiteral("Hawks %1").arg(i), "c@example.com")}), "ok") << i;
  // The capital letters show that the limit treats both spellings as one address.
  EXPECT_EQ(refusal({team("Hawks 9", "C@Example.com")}), refused) << "a fourth mail to one address within the hour";
  EXPECT_EQ(leagueTeamIds().size(), 1 + send_limits::kInvitesPerAddressPerHour) << "the refused import wrote nothing";
  // 61 minutes leave the hourly window but stay within the day, so the earlier mails still count
  // towards the daily allowance used below.
  harness.advance(std::chrono::minutes(61));
  EXPECT_EQ(refusal({team("Hawks 9", "c@example.com")}), "ok");

  // A day's allowance of one league's imports, counted as a whole.
  const int before = int(leagueTeamIds().size());
  // Mails accepted so far: those of the first loop plus the one after the clock moved. The refused
  // import is not counted.
  int sent = send_limits::kInvitesPerAddressPerHour + 1;
  int batch = 0;
  // Fills the allowance in steps of 100, the most teams one call takes. Every address is new,
  // which keeps the hourly limit per address out of play.
  while (sent + 100 <= send_limits::kImportMailsPerGroupPerDay) {
    QVariantList hundred;
    for (int i = 0; i < 100; ++i)
      hundred << team(QStringLiteral("Batch %1 team %2").arg(batch).arg(i),
                      QStringLiteral("captain%1.%2@example.com").arg(batch).arg(i));
    ASSERT_EQ(refusal(hundred), "ok") << batch;
    sent += 100;
    ++batch;
  }
  QVariantList tooMany;
  // The <= makes one team too many: with 40 mails left, i runs from 0 to 40 and gives 41 teams.
  // The loop above leaves fewer than 100, so the list never exceeds 100 and cannot be refused for
  // its length instead.
  for (int i = 0; i <= send_limits::kImportMailsPerGroupPerDay - sent; ++i)
    tooMany << team(QStringLiteral("Late %1").arg(i), QStringLiteral("late%1@example.com").arg(i));
  EXPECT_EQ(refusal(tooMany), refused) << "one mail past the day's allowance";
  EXPECT_EQ(int(leagueTeamIds().size()), before + batch * 100);
  // Without its last team the list fits exactly. Its success also shows that the refused attempt
  // used up none of the allowance.
  tooMany.removeLast();
  EXPECT_EQ(refusal(tooMany), "ok") << "exactly the allowance";
}

}  // namespace
}  // namespace qv::backend::importing
