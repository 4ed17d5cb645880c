// importTeamPlayers through the harness: who may call it, what it invites,
// mails and skips, its limit, and that a hostile client cannot write what
// it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backend/core/local_backend.h"
#include "backend/core/send_limits.h"
#include "backend/import/import_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/mail/outbox.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_app.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::importing {
namespace {

namespace docdb = platform::docdb;
using ::testing::UnorderedElementsAre;

// Gives a row its two basic fields only; tests that need a number or position insert them
// afterwards.
QVariantMap player(const QString& name, const QString& email) { return {{"playerName", name}, {"email", email}}; }

class ImportPlayersTest : public ::testing::Test {
 protected:
  ImportPlayersTest()
      : harness(
            {.serverFeatures = {&teams::installTeamsServer, &leagues::installLeaguesServer, &installImportServer}}) {
    coach = harness.signIn("coach");
    player1 = harness.signIn("player");
    leagueAdmin = harness.signIn("leagueadmin");
    stranger = harness.signIn("stranger");
    // The team names league o1, without which the league's admin could not import into it. Its
    // current season s1 is where the roster entries of joining players are looked up.
    seed("teams/t1", {{"name", "Otters"},
                      {"createdBy", coach},
                      {"createdAt", docdb::Timestamp{1000, 0}},
                      {"sport", "soccer"},
                      {"orgId", "o1"},
                      {"currentSeasonId", "s1"}});
    seed("teams/t1/seasons/s1", {{"name", "Fall"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    // One member whose role may import and one whose role may not, so that membership alone is
    // seen not to be enough.
    member(coach, "coach");
    member(player1, "player");
    seed("users/" + player1, {{"email", "already@example.com"}, {"teamIds", docdb::Array{"t1"}}});
    seed("organizations/o1", {{"name", "Valley"}, {"createdBy", "founder"}, {"createdAt", docdb::Timestamp{1, 0}}});
    // This person is deliberately no member of t1, so a successful import must come through the
    // league.
    seed("organizations/o1/admins/" + leagueAdmin,
         {{"uid", leagueAdmin}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1, 0}}});
    // Taken at the end of the setup, so that newMails reports only what a test itself caused.
    earlierMails = mailFiles();
  }

  void member(const QString& uid, const QString& role) {
    seed("teams/t1/members/" + uid, {{"uid", uid}, {"role", role}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  }
  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  // Signs in as the named person and leaves them signed in. A refused call throws.
  QVariantMap importAs(const QString& name, QVariantList players, const QString& teamId = "t1") {
    harness.signIn(name);
    QVariantMap request{{"teamId", teamId}, {"players", players}};
    return harness.await(harness.functions().httpsCallable("importTeamPlayers").call(std::move(request)));
  }
  QString importCode(const QString& name, QVariantList players, const QString& teamId = "t1") {
    return platform::testing::codeOf([&] { importAs(name, std::move(players), teamId); });
  }
  // Returns every stored invite of t1, including those a test has seeded itself.
  std::vector<docdb::Map> invites() {
    const docdb::QuerySnapshot found = harness.await(harness.trusted().collection("teams/t1/pendingInvites").get());
    std::vector<docdb::Map> data;
    for (const docdb::DocumentSnapshot& snapshot : found.docs()) data.push_back(snapshot.data());
    return data;
  }
  QStringList invitedEmails() {
    QStringList emails;
    for (const docdb::Map& invite : invites()) emails << invite.at("email").toString();
    return emails;
  }
  QStringList mailFiles() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    return outbox.entryList({"*.eml"}, QDir::Files);
  }
  // Tells new mails from old by file name. A file that cannot be opened is left out, which shows
  // up as a count too low.
  QStringList newMails() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    QStringList texts;
    for (const QString& name : mailFiles()) {
      if (earlierMails.contains(name)) continue;
      QFile file(outbox.filePath(name));
      if (file.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(file.readAll());
    }
    return texts;
  }

  platform::testing::FeatureHarness harness;
  QString coach, player1, leagueAdmin, stranger;
  QStringList earlierMails;
};

TEST_F(ImportPlayersTest, AManagerInvitesEachNewPlayerOnceAndMailsThem) {
  // Neither claimed nor given an expiry, so the import takes it for open.
  seed("teams/t1/pendingInvites/OPENCODE",
       {{"code", "OPENCODE"}, {"email", "pending@example.com"}, {"role", "player"}});
  const QVariantMap answer = importAs("coach", {
                                                   player("Ann Lee", " Ann@Example.com "),
                                                   player("Bo Diaz", "bo@example.com"),
                                                   player("Ann again", "ann@example.com"),
                                                   player("", "nameless@example.com"),
                                                   player("Bad", "not-an-email"),
                                                   QVariant(42),
                                                   player("Pending", "pending@example.com"),
                                                   player("Member", "already@example.com"),
                                               });
  // Ann and Bo are invited. The repeated Ann, the empty name, the bad address and the number 42
  // are dropped as entries, and the pending and the member address are already known: 4 + 2 = 6.
  EXPECT_EQ(answer.value("invitedCount").toInt(), 2);
  EXPECT_EQ(answer.value("skippedCount").toInt(), 6);
  // The pending address appears once, from the seeded invite, so no second one was made for it.
  EXPECT_THAT(invitedEmails(), UnorderedElementsAre("ann@example.com", "bo@example.com", "pending@example.com"));
  for (const docdb::Map& invite : invites()) {
    // The seeded invite has no createdBy or maxUses, and reading them with at() would fail.
    if (invite.at("email").toString() == "pending@example.com") continue;
    EXPECT_EQ(invite.at("role").toString(), "player");
    EXPECT_EQ(invite.at("createdBy").toString(), coach);
    EXPECT_EQ(invite.at("maxUses").toDouble(), 1);
    EXPECT_EQ(invite.at("code").toString().size(), 8);
  }
  const QStringList mails = newMails();
  // Two mails for three stored invites: the one that was already open is not mailed again.
  ASSERT_EQ(mails.size(), 2);
  EXPECT_TRUE(mails.join("\n").contains("To: ann@example.com"));
  EXPECT_TRUE(mails.join("\n").contains("Otters"));
}

// The file's jersey number and position reach the player's roster entry
// when they join with the mailed code; values a roster cannot hold do not.
TEST_F(ImportPlayersTest, AnImportedPlayerJoinsWithTheFilesNumberAndPosition) {
  // Ann's row has values that must arrive, the position with its spaces trimmed. Bo's has a number
  // and a text too large to keep.
  QVariantMap ann = player("Ann Lee", "ann@example.com");
  ann.insert("jerseyNumber", 7);
  ann.insert("position", " Wing ");
  QVariantMap bo = player("Bo Diaz", "bo@example.com");
  bo.insert("jerseyNumber", 140);
  bo.insert("position", QString(121, 'x'));
  importAs("coach", {ann, bo});
  QString annCode, boCode;
  // Whatever is not Ann's is taken to be Bo's, which holds because these two rows are the only
  // invites in this test.
  for (const docdb::Map& invite : invites()) {
    (invite.at("email").toString() == "ann@example.com" ? annCode : boCode) = invite.at("code").toString();
  }
  // Each code is redeemed by its own player, since the call adds whoever is signed in.
  for (const auto& [name, code] : {std::pair{"ann", annCode}, std::pair{"bo", boCode}}) {
    harness.signIn(name);
    harness.await(harness.functions().httpsCallable("redeemInvite").call({{"code", code}}));
  }
  // Signing in again under the same name must give the same uid, as the uid is the roster entry's
  // id.
  const auto entryOf = [&](const char* name) {
    const QString uid = harness.signIn(name);
    return harness.await(harness.trusted().doc("teams/t1/seasons/s1/rosterEntries/" + uid).get());
  };
  const docdb::DocumentSnapshot annEntry = entryOf("ann");
  ASSERT_TRUE(annEntry.exists());
  EXPECT_EQ(annEntry.data().at("jerseyNumber").toInteger(), 7);
  EXPECT_EQ(annEntry.data().at("position").toString(), "Wing");
  const docdb::DocumentSnapshot boEntry = entryOf("bo");
  // Unusable details cost Bo only those two fields; neither the invite nor the joining is refused.
  ASSERT_TRUE(boEntry.exists()) << "the player still joins";
  EXPECT_FALSE(boEntry.data().contains("jerseyNumber"));
  EXPECT_FALSE(boEntry.data().contains("position"));
}

TEST_F(ImportPlayersTest, TheLeaguesAdminMayImportAndNobodyElseButManagers) {
  // No member document exists for this caller, so the first check finds nothing and the role in
  // league o1 decides.
  EXPECT_EQ(importAs("leagueadmin", {player("Cy", "cy@example.com")}).value("invitedCount").toInt(), 1);
  EXPECT_EQ(importCode("player", {player("Di", "di@example.com")}), "permission-denied");
  EXPECT_EQ(importCode("stranger", {player("Di", "di@example.com")}), "permission-denied");
  // The stranger now has a valid member document, yet the role is not a manager's, and the league
  // check that follows finds no role either.
  member(stranger, "captain");
  EXPECT_EQ(importCode("stranger", {player("Di", "di@example.com")}), "permission-denied")
      << "captains are not managers";
  // The team is looked up before any role, hence not-found rather than permission-denied.
  EXPECT_EQ(importCode("coach", {player("Di", "di@example.com")}, "nope"), "not-found");
  // The slash makes this no valid document id, so it is refused before a path is built from it.
  EXPECT_EQ(importCode("coach", {player("Di", "di@example.com")}, "../t1"), "invalid-argument");
  harness.signOut();
  // Calls the function directly, because importAs would sign somebody in again.
  EXPECT_EQ(platform::testing::codeOf([&] {
              QVariantMap request{{"teamId", "t1"}, {"players", QVariantList{player("Di", "di@example.com")}}};
              harness.await(harness.functions().httpsCallable("importTeamPlayers").call(std::move(request)));
            }),
            "unauthenticated");
  // Of all the calls above only the league admin's left an invite.
  EXPECT_THAT(invitedEmails(), UnorderedElementsAre("cy@example.com"));
}

TEST_F(ImportPlayersTest, TwoHundredPlayersAreTheMostOneImportTakes) {
  QVariantList players;
  // Every address is different, so no row is skipped as a repeat and the counts below depend on
  // the limit alone.
  for (int i = 0; i < 201; ++i) players << player(QString("P %1").arg(i), QString("p%1@example.com").arg(i));
  EXPECT_EQ(importCode("coach", players), "invalid-argument");
  EXPECT_TRUE(invites().empty()) << "nothing written";
  EXPECT_TRUE(newMails().isEmpty());
  players.removeLast();
  // The same list less one row goes through whole, with one mail for each invite.
  EXPECT_EQ(importAs("coach", players).value("invitedCount").toInt(), 200);
  EXPECT_EQ(newMails().size(), 200);
}

TEST_F(ImportPlayersTest, AHostileClientWritesNoInviteAndAPlayerAddsNoGames) {
  harness.signIn("coach");
  const QString inviteWrite = platform::testing::codeOf([&] {
    // harness.database() writes as the signed-in client, unlike harness.trusted(), which the
    // fixture seeds with. Even the coach, who may import, cannot store an invite this way.
    harness.await(harness.database()
                      .doc("teams/t1/pendingInvites/HOSTILE1")
                      .set({{"code", "HOSTILE1"}, {"email", "x@example.com"}, {"role", "player"}}));
  });
  EXPECT_EQ(inviteWrite, "permission-denied") << "invites come only from the callables";

  harness.signIn("player");
  const QString gameWrite = platform::testing::codeOf([&] {
    // The player belongs to the team and names themselves as creator, and the write is still
    // refused.
    docdb::WriteBatch batch = harness.database().batch();
    batch.set(harness.database().collection("teams/t1/seasons/s1/events").doc(),
              {{"type", "game"},
               {"title", "Riverside"},
               {"startTime", docdb::Timestamp{2000, 0}},
               {"createdBy", player1},
               {"createdAt", docdb::Timestamp{1000, 0}},
               {"importBatchId", "b1"},
               {"importCount", 1}});
    harness.await(batch.commit());
  });
  EXPECT_EQ(gameWrite, "permission-denied") << "only staff add games";
}

TEST_F(ImportPlayersTest, ATeamsImportsMailADaysAllowanceAtMost) {
  // Batch and row numbers both go into the address, so no batch repeats another's. A repeat would
  // be skipped as already invited and would not count towards the allowance.
  const auto batchOf = [](int batch, int size) {
    QVariantList players;
    for (int i = 0; i < size; ++i)
      players << player(QString("P %1.%2").arg(batch).arg(i), QString("p%1.%2@example.com").arg(batch).arg(i));
    return players;
  };
  int batch = 0;
  // Runs while another full 200 still fits. The single player below is one too many only if the
  // allowance is a multiple of 200: 1000 would be filled by five batches, while 1100 would leave
  // room for 100 more.
  for (; (batch + 1) * 200 <= send_limits::kImportMailsPerGroupPerDay; ++batch)
    ASSERT_EQ(importAs("coach", batchOf(batch, 200)).value("invitedCount").toInt(), 200) << batch;
  // Both counts are taken before the call that must fail, to compare with afterwards.
  const qsizetype mailed = newMails().size();
  const qsizetype written = invites().size();
  try {
    importAs("coach", batchOf(batch, 1));
    // Reached only if the import did not throw, so a missing refusal cannot pass unnoticed.
    ADD_FAILURE() << "not refused";
  } catch (const platform::functions::FunctionsException& refused) {
    EXPECT_EQ(refused.code(), "resource-exhausted");
    EXPECT_EQ(refused.message(), "This import would send more invitations than allowed for now. Try again later.");
  }
  EXPECT_EQ(invites().size(), written) << "nothing written";
  EXPECT_EQ(newMails().size(), mailed) << "nothing mailed";
  // 25 hours carry the clock past the day that is counted, but not past the invites' 14 days, so
  // the earlier ones are still open.
  harness.advance(std::chrono::hours(25));
  // The very row refused before is now invited. Had the refusal left its invite behind, the
  // address would be known and the count 0.
  EXPECT_EQ(importAs("coach", batchOf(batch, 1)).value("invitedCount").toInt(), 1);
}

}  // namespace
}  // namespace qv::backend::importing
