// The accounts' server side against the in-memory backend: the rules of
// users/{uid} refusing a hostile client, and the two callables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include "backend/accounts/accounts_server.h"
#include "backend/accounts/push_token_callable.h"
#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "config/build_settings.h"
#include "core/backend/backend_app.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::accounts {
namespace {

namespace docdb = platform::docdb;
using platform::testing::codeOf;
using platform::testing::FeatureHarness;

// Two ways lead to the stored data. trusted() seeds and inspects past the access rules, while
// database() and functions() act as whoever is signed in, so a refusal can be provoked on one and
// its effect checked on the other.
class AccountsServerTest : public ::testing::Test {
 protected:
  AccountsServerTest() : harness({.serverFeatures = {&installAccountsServer}}) {
    // The order matters: Ada signs in last and so is the caller in each test until it signs out or
    // in again. Bob is there to be the other user.
    bob = harness.signIn(QStringLiteral("bob"));
    ada = harness.signIn(QStringLiteral("ada"));
  }

  // Gives no merge option, unlike writeCode, so a test that seeds the same path again lists each
  // field it still wants there.
  void seed(const QString& path, docdb::Map data) { harness.await(harness.trusted().doc(path).set(std::move(data))); }
  // The creator is neither Ada nor Bob, so neither of them gains anything from having founded the
  // league.
  static docdb::Map leagueData() {
    return {{"name", "Metro"}, {"createdBy", "founder"}, {"createdAt", docdb::Timestamp{1, 0}}};
  }
  // Writes the league as well as the admin record, and repeats the record's document id in its uid
  // field.
  void seedLeagueAdmin(const QString& orgId, const QString& uid) {
    seed("organizations/" + orgId, leagueData());
    seed("organizations/" + orgId + "/admins/" + uid, {{"uid", uid}, {"role", "admin"}});
  }
  // Asks through trusted(), so false means that the document is gone and not that the rules
  // refused the read.
  bool stored(const QString& path) { return harness.await(harness.trusted().doc(path).get()).exists(); }
  // Merges by default, so a case that names one key leaves the others alone. Passing {} as options
  // writes the whole document instead. The result is "ok" when nothing is thrown, otherwise the
  // error's code.
  QString writeCode(const QString& path, docdb::Map data, docdb::SetOptions options = docdb::SetOptions::mergeAll()) {
    return codeOf([&] { harness.await(harness.database().doc(path).set(std::move(data), options)); });
  }
  QString readCode(const QString& path) {
    return codeOf([&] { harness.await(harness.database().doc(path).get()); });
  }
  // Lets a failure escape as an exception. callCode reduces it to its code, and callFailure hands
  // back the exception itself.
  QVariantMap call(const QString& name, QVariantMap data = {}) {
    return harness.await(harness.functions().httpsCallable(name).call(std::move(data)));
  }
  QString callCode(const QString& name, QVariantMap data = {}) {
    return codeOf([&] { call(name, std::move(data)); });
  }
  // For tests that need the message or the details too, since two refusals can share the code
  // "failed-precondition" and differ only there.
  platform::functions::FunctionsException callFailure(const QString& name) {
    try {
      call(name);
    } catch (const platform::functions::FunctionsException& error) {
      return error;
    }
    // Reached only when the call returned normally. It stands outside the try block, so it leaves
    // this helper and fails the test instead of yielding an exception that never happened.
    throw std::logic_error("the call succeeded");
  }

  FeatureHarness harness;
  // The uids that signIn returned, from which the document paths are built.
  QString bob, ada;
};

// ---- users/{uid} ----

TEST_F(AccountsServerTest, TheOwnerWritesOnlyTheClientKeys) {
  // The keys the client may not change are stored first, so that the merges have something to
  // leave alone and the whole-document write further down has something to drop.
  seed("users/" + ada, {{"teamIds", docdb::Array{"t1"}}, {"role", "user"}});
  const QString own = "users/" + ada;
  struct Case {
    const char* what;
    docdb::Map data;
    const char* code;
  };
  // The cases run in order on the same document, so accepted fields pile up. Lengths are tried at
  // their edges: a name of 40 passes and one of 41 does not, and the e-mail is 243 letters plus
  // the 12 characters of "@example.com", 255 in all.
  const std::vector<Case> cases{
      {"profile", {{"displayName", "Ada"}, {"email", "ada@example.com"}, {"photoURL", "https://x/a.png"}}, "ok"},
      {"player profile", {{"heightInches", 70}, {"handedness", "left"}, {"phoneNumber", "555"}}, "ok"},
      {"notification switches", {{"notificationPreferences", docdb::Map{{"chatEnabled", false}}}}, "ok"},
      {"push token added", {{"fcmTokens", docdb::FieldValue::arrayUnion({"tok"})}}, "permission-denied"},
      {"push tokens listed", {{"fcmTokens", docdb::Array{"tok"}}}, "permission-denied"},
      {"name of 40", {{"displayName", QString(40, QLatin1Char('n'))}}, "ok"},
      {"name of 41", {{"displayName", QString(41, QLatin1Char('n'))}}, "permission-denied"},
      {"name of 300,000", {{"displayName", QString(300000, QLatin1Char('n'))}}, "permission-denied"},
      {"phone of 21", {{"phoneNumber", QString(21, QLatin1Char('5'))}}, "permission-denied"},
      {"e-mail of 255", {{"email", QString(243, QLatin1Char('a')) + "@example.com"}}, "permission-denied"},
      {"stamps as server time",
       {{"ageConfirmedAt", docdb::FieldValue::serverTimestamp()},
        {"termsVersion", "2026-09-10"},
        {"termsAcceptedAt", docdb::FieldValue::serverTimestamp()}},
       "ok"},
      {"teamIds", {{"teamIds", docdb::Array{"t1", "t2"}}}, "permission-denied"},
      {"teamIds by union", {{"teamIds", docdb::FieldValue::arrayUnion({"t2"})}}, "permission-denied"},
      {"orgIds", {{"orgIds", docdb::Array{"o1"}}}, "permission-denied"},
      {"role", {{"role", "admin"}}, "permission-denied"},
      {"managedTeamCount", {{"managedTeamCount", 3}}, "permission-denied"},
      {"unknown key", {{"isStaff", true}}, "permission-denied"},
      {"stamp in the past", {{"ageConfirmedAt", docdb::Timestamp{1000, 0}}}, "permission-denied"},
      {"stamp in the future", {{"termsAcceptedAt", docdb::Timestamp{4102444800, 0}}}, "permission-denied"},
      {"stamp cleared", {{"ageConfirmedAt", nullptr}}, "permission-denied"},
      {"malformed name", {{"displayName", 42}}, "permission-denied"},
      {"unknown handedness", {{"handedness", "both"}}, "permission-denied"},
  };
  // EXPECT goes on after a mismatch, and the printed label tells which case it was.
  for (const Case& c : cases) EXPECT_EQ(writeCode(own, c.data), QString::fromLatin1(c.code)) << c.what;
  // A whole-document write that drops the backend's keys is a change of them.
  EXPECT_EQ(writeCode(own, {{"displayName", "Ada"}}, {}), "permission-denied");
  // After all the attempts, accepted and refused, the seeded keys must still hold their first
  // values.
  const auto after = harness.await(harness.trusted().doc(own).get());
  EXPECT_EQ(after.get(QStringLiteral("teamIds"))->toArray(), docdb::Array{"t1"});
  EXPECT_EQ(after.get(QStringLiteral("role"))->toString(), QStringLiteral("user"));
}

// A push token reaches fcmTokens only through registerPushToken, for the
// caller alone, and leaves whatever other account listed it.
TEST_F(AccountsServerTest, APushTokenIsListedThroughTheBackendOnlyAndBelongsToOneAccount) {
  // "device-1" starts on Bob's list, so registering it for Ada has to change two documents.
  // "bobs-phone" shows that Bob's other token stays.
  seed("users/" + bob, {{"displayName", "Bob"}, {"fcmTokens", docdb::Array{"device-1", "bobs-phone"}}});
  seed("users/" + ada, {{"displayName", "Ada"}, {"fcmTokens", docdb::Array{"old"}}});
  // Reads through trusted() because Ada, as a client, may not read Bob's document here.
  auto tokensOf = [&](const QString& uid) {
    return harness.await(harness.trusted().doc("users/" + uid).get()).get("fcmTokens")->toArray();
  };
  // Ada names Bob's uid. The token is already on his list, yet the call is refused because the uid
  // is not the caller's.
  EXPECT_EQ(callCode("registerPushToken", {{"uid", bob}, {"token", "device-1"}}), "permission-denied");
  // Here the uid is right and the token is at fault, one character past 256, hence a different
  // code.
  EXPECT_EQ(callCode("registerPushToken", {{"uid", ada}, {"token", QString(257, QLatin1Char('t'))}}),
            "invalid-argument");
  EXPECT_EQ(callCode("registerPushToken", {{"uid", ada}, {"token", "device-1"}}), "ok");
  // A new token goes to the end of the list, so the front holds the oldest.
  EXPECT_EQ(tokensOf(ada), (docdb::Array{"old", "device-1"}));
  EXPECT_EQ(tokensOf(bob), docdb::Array{"bobs-phone"}) << "the device now takes Ada's pushes only";
  // A device more than the allowance pushes out the oldest.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(callCode("registerPushToken", {{"uid", ada}, {"token", QStringLiteral("d%1").arg(i)}}), "ok");
  // Fourteen tokens have been on offer by now: "old", "device-1" and "d0" to "d11". The list stops
  // at the allowance and ends with the latest.
  const docdb::Array kept = tokensOf(ada);
  EXPECT_EQ(int(kept.size()), kMaxPushTokensPerUser);
  EXPECT_EQ(kept.back(), docdb::Value("d11"));
  // The owner still drops tokens directly (signing out of a device).
  EXPECT_EQ(writeCode("users/" + ada, {{"fcmTokens", docdb::FieldValue::arrayRemove({"d11"})}}), "ok");
  harness.signOut();
  // The uid in the request does not stand in for a sign-in: without a caller the answer is
  // "unauthenticated", not "permission-denied".
  EXPECT_EQ(callCode("registerPushToken", {{"uid", ada}, {"token", "device-2"}}), "unauthenticated");
}

TEST_F(AccountsServerTest, NobodyWritesOrDeletesAnotherUsersDocument) {
  seed("users/" + bob, {{"displayName", "Bob"}});
  EXPECT_EQ(writeCode("users/" + bob, {{"displayName", "Not Bob"}}), "permission-denied");
  // No such document exists yet, so this covers creating one under a foreign uid, where the line
  // before covers changing one.
  EXPECT_EQ(writeCode("users/newcomer", {{"displayName", "Squatter"}}), "permission-denied");
  EXPECT_EQ(codeOf([&] { harness.await(harness.database().doc("users/" + bob).deleteDocument()); }),
            "permission-denied");
  // Not even one's own: deleting an account goes through the backend.
  EXPECT_EQ(writeCode("users/" + ada, {{"displayName", "Ada"}}), "ok");
  // The write just above made sure the document exists, so the refusal concerns the deletion
  // itself.
  EXPECT_EQ(codeOf([&] { harness.await(harness.database().doc("users/" + ada).deleteDocument()); }),
            "permission-denied");
  harness.signOut();
  // The same path and the same kind of write that was accepted while Ada was signed in.
  EXPECT_EQ(writeCode("users/" + ada, {{"displayName", "Anon"}}), "permission-denied");
}

TEST_F(AccountsServerTest, AnotherUsersDocumentIsReadOnlyBySomeoneSharingATeamOrLeague) {
  // The second team id is not a plain path segment. It sits beside a good one to show that such an
  // entry does not spoil the check: the read succeeds once Ada is on t1.
  seed("users/" + bob, {{"displayName", "Bob"}, {"teamIds", docdb::Array{"t1", "../x"}}, {"orgIds", docdb::Array{}}});
  EXPECT_EQ(readCode("users/" + ada), "ok");
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
  EXPECT_EQ(readCode("users/missing"), "permission-denied");
  // Listing the collection is refused outright, although single documents in it may be readable.
  EXPECT_EQ(codeOf([&] { harness.await(harness.database().collection("users").get()); }), "permission-denied");

  // Ada's member record is the only thing that changes between the refusal and the success, and
  // removing it closes the document again. Access follows the record as it stands at the time of
  // the read.
  seed("teams/t1/members/" + ada, {{"role", "player"}});
  EXPECT_EQ(readCode("users/" + bob), "ok");
  harness.await(harness.trusted().doc("teams/t1/members/" + ada).deleteDocument());
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");

  // Bob's document now names a league and no team, so the next success comes through the league
  // alone.
  seed("users/" + bob, {{"orgIds", docdb::Array{"o1"}}});
  seedLeagueAdmin("o1", ada);
  EXPECT_EQ(readCode("users/" + bob), "ok");
  harness.signOut();
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
}

// Ada is on none of Bob's teams. Her access runs along a chain: Bob's teamIds names t1, the orgId
// of t1 names o1, the admins of o1 include Ada, and the members of t1 include Bob. The last seed
// completes it.
TEST_F(AccountsServerTest, ALeaguesAdminReadsTheMembersOfItsTeams) {
  seed("users/" + bob, {{"displayName", "Bob"}, {"teamIds", docdb::Array{"t1"}}});
  // An admin record that names someone else, or a role without a league, makes no admin.
  seed("organizations/o1/admins/" + ada, {{"uid", "someone"}, {"role", "admin"}});
  seed("organizations/o1", leagueData());
  seed("teams/t1", {{"name", "Hawks"}, {"orgId", "o1"}});
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
  seed("organizations/o1/admins/" + ada, {{"uid", ada}, {"role", "admin"}});
  seed("teams/t1", {{"name", "Hawks"}});
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
  // Nothing is seeded for o2, and Ada's admin record belongs to o1.
  seed("teams/t1", {{"name", "Hawks"}, {"orgId", "o2"}});
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
  // A stored orgId that is no single segment points nowhere.
  seed("teams/t1", {{"name", "Hawks"}, {"orgId", "o1/admins/x/../.."}});
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
  seed("teams/t1", {{"name", "Hawks"}, {"orgId", "o1"}});
  // Naming the team is not being on it: a stale teamIds entry shows nothing.
  EXPECT_EQ(readCode("users/" + bob), "permission-denied");
  // Nothing but this member record is added after the last refusal, so it is what turns the answer
  // to "ok".
  seed("teams/t1/members/" + bob, {{"uid", bob}, {"role", "player"}});
  EXPECT_EQ(readCode("users/" + bob), "ok");
}

// ---- sendPasswordReset ----

class PasswordResetTest : public AccountsServerTest {
 protected:
  // Leaves nobody signed in, as for a person who has forgotten the password.
  PasswordResetTest() {
    // A fresh address for each test keeps mails of other runs apart. Id128 gives 32 hex digits
    // without braces or dashes, which fit into an address as they are.
    address = QStringLiteral("reset-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128));
    harness.await(harness.auth().createUserWithEmailAndPassword(address, QStringLiteral("old-password-1")));
    harness.signOut();
    // The folder may already hold mails, so their names are noted and mailsTo passes over them.
    const QDir outbox(harness.app().backend().services().outbox.folder());
    for (const QString& name : outbox.entryList({"*.eml"}, QDir::Files)) before.insert(name);
  }

  // The mails sent since the test began to `to`.
  QStringList mailsTo(const QString& to) const {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    QStringList mails;
    for (const QString& name : outbox.entryList({"*.eml"}, QDir::Files)) {
      if (before.contains(name)) continue;
      QFile file(outbox.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(file.readAll());
      // Matching from "To: " to the line's end compares the whole address. Without the prefix, a
      // mail to "nobody-" plus the address would count for the address as well.
      if (text.contains(QStringLiteral("To: ") + to + QStringLiteral("\r\n"))) mails << text;
    }
    return mails;
  }

  QString address;
  QSet<QString> before;
};

TEST_F(PasswordResetTest, AnAccountsAddressGetsALinkAndAnUnknownOneTheSameAnswer) {
  EXPECT_EQ(call("sendPasswordReset", {{"email", address}}), QVariantMap{});
  const QStringList mails = mailsTo(address);
  // ASSERT stops the test here, since the next line reads mails[0] and would run past an empty
  // list.
  ASSERT_EQ(mails.size(), 1);
  EXPECT_TRUE(mails[0].contains(QStringLiteral("mode=resetPassword&oobCode=")));

  const QString stranger = QStringLiteral("nobody-") + address;
  // The answer is the same empty map as for a known address, so it does not tell whether an
  // account exists. Only the outbox shows the difference.
  EXPECT_EQ(call("sendPasswordReset", {{"email", stranger}, {"redirect", "/teams/create"}}), QVariantMap{});
  EXPECT_TRUE(mailsTo(stranger).isEmpty());
}

TEST_F(PasswordResetTest, TheLinkLeadsBackToTheReturnLocationThroughTheLoginPage) {
  EXPECT_EQ(call("sendPasswordReset", {{"email", address}, {"redirect", "/teams/create"}}), QVariantMap{});
  const QStringList mails = mailsTo(address);
  ASSERT_EQ(mails.size(), 1);
  // arg() fills only the lowest marker, %1, so each "%2F" stays as an encoded slash. The whole
  // address is then encoded once more for continueUrl, which turns "redirect=%2Fteams" into
  // "redirect%3D%252Fteams".
  const QString back = QStringLiteral("https://%1/login?redirect=%2Fteams%2Fcreate").arg(build::kWebAppHost);
  EXPECT_TRUE(mails[0].contains(QStringLiteral("&continueUrl=") + QUrl::toPercentEncoding(back)))
      << mails[0].toStdString();
}

TEST_F(PasswordResetTest, AnAddressGetsAFewMailsAnHourWhateverItsAccount) {
  const QString stranger = QStringLiteral("nobody-") + address;
  // Each of the five rounds must give the usual empty answer, also after the limit is reached, so
  // the caller cannot tell that a mail was held back.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(call("sendPasswordReset", {{"email", address}}), QVariantMap{});
    EXPECT_EQ(call("sendPasswordReset", {{"email", stranger}}), QVariantMap{});
  }
  // Five requests, three mails: the fourth and fifth sent nothing.
  EXPECT_EQ(mailsTo(address).size(), 3);
  // The same address in another spelling counts as the same.
  EXPECT_EQ(call("sendPasswordReset", {{"email", " " + address.toUpper()}}), QVariantMap{});
  EXPECT_EQ(mailsTo(address).size(), 3);
  // Moves the harness's clock past the hour, so the three earlier mails no longer count and the
  // next request brings the total to four.
  harness.advance(std::chrono::minutes(61));
  EXPECT_EQ(call("sendPasswordReset", {{"email", address}}), QVariantMap{});
  EXPECT_EQ(mailsTo(address).size(), 4);
}

TEST_F(PasswordResetTest, BadRequestsAreRefusedAndSendNothing) {
  // The first three fail on the e-mail. The other four carry a good address, so their redirect is
  // what is refused: "//host" starts with a slash but names another host, and "/x\\y" holds a
  // single backslash.
  const std::vector<QVariantMap> refused{
      {},
      {{"email", "   "}},
      {{"email", "not an address"}},
      {{"email", address}, {"redirect", "//evil.example/x"}},
      {{"email", address}, {"redirect", "/x\\y"}},
      {{"email", address}, {"redirect", "https://evil.example"}},
      {{"email", address}, {"redirect", 7}},
  };
  for (const QVariantMap& request : refused) {
    EXPECT_EQ(callCode("sendPasswordReset", request), "invalid-argument")
        << request.value("redirect").toString().toStdString();
  }
  // Four of the refused requests named an address that has an account, so a mail sent before the
  // redirect was checked would show up here.
  EXPECT_TRUE(mailsTo(address).isEmpty());
}

// ---- deleteAccount ----

class DeleteAccountTest : public AccountsServerTest {
 protected:
  // Set up so that deletion is allowed: t1 has Bob as a second admin, Ada is a mere player on t2,
  // and Bob owns the league she helps to run. Later tests take away one of these conditions at a
  // time.
  DeleteAccountTest() {
    seed("users/" + ada,
         {{"displayName", "Ada"}, {"teamIds", docdb::Array{"t1", "t2"}}, {"orgIds", docdb::Array{"o1"}}});
    seed("users/" + bob, {{"displayName", "Bob"}, {"teamIds", docdb::Array{"t1"}}});
    seed("teams/t1", {{"name", "Hawks"}});
    seed("teams/t1/members/" + ada, {{"role", "admin"}});
    seed("teams/t1/members/" + bob, {{"role", "admin"}});
    seed("teams/t2", {{"name", "Owls"}});
    seed("teams/t2/members/" + ada, {{"role", "player"}});
    seed("organizations/o1", {{"name", "Metro League"}, {"ownerUid", bob}});
    seed("organizations/o1/admins/" + ada, {{"role", "admin"}});
  }
  // Finds out by signing in, so a success leaves Ada signed in with a new session. Checks on the
  // current user have to come before it.
  bool accountExists() {
    return codeOf([&] { harness.signIn(QStringLiteral("ada")); }) == QStringLiteral("ok");
  }
};

TEST_F(DeleteAccountTest, TheProfileMembershipsAndAccountGoTogether) {
  EXPECT_EQ(call("deleteAccount"), QVariantMap{});
  EXPECT_FALSE(stored("users/" + ada));
  EXPECT_FALSE(stored("teams/t1/members/" + ada));
  EXPECT_FALSE(stored("teams/t2/members/" + ada));
  EXPECT_FALSE(stored("organizations/o1/admins/" + ada));
  EXPECT_EQ(harness.auth().currentUser(), std::nullopt);
  EXPECT_FALSE(accountExists());
  EXPECT_TRUE(stored("users/" + bob));
  EXPECT_TRUE(stored("teams/t1/members/" + bob));
}

TEST_F(DeleteAccountTest, TheRunningSeasonsEntryStopsBeingActiveAsWhenLeaving) {
  // Seeds the team again with a current season, which the fixture leaves out. Of the two roster
  // entries below, just the one in s2 belongs to that season.
  seed("teams/t2", {{"name", "Owls"}, {"currentSeasonId", "s2"}});
  seed("teams/t2/seasons/s2/rosterEntries/" + ada, {{"uid", ada}, {"active", true}, {"position", "Setter"}});
  seed("teams/t2/seasons/s1/rosterEntries/" + ada, {{"uid", ada}, {"active", true}});
  EXPECT_EQ(call("deleteAccount"), QVariantMap{});
  const docdb::DocumentSnapshot entry =
      harness.await(harness.trusted().doc("teams/t2/seasons/s2/rosterEntries/" + ada).get());
  // The entry is kept with its other fields and only switched off, so it must exist before its
  // values are read.
  ASSERT_TRUE(entry.exists());
  EXPECT_EQ(*entry.get("active"), docdb::Value(false));
  EXPECT_EQ(*entry.get("position"), docdb::Value("Setter"));
  // An ended season's roster is history and stays as it was.
  EXPECT_EQ(*harness.await(harness.trusted().doc("teams/t2/seasons/s1/rosterEntries/" + ada).get()).get("active"),
            docdb::Value(true));
}

TEST_F(DeleteAccountTest, AnOldSignInNeedsAFreshOneFirst) {
  // Ada signed in when the fixture was built, so her sign-in is now six minutes old, which is too
  // old for a deletion.
  harness.advance(std::chrono::minutes(6));
  const auto failure = callFailure("deleteAccount");
  EXPECT_EQ(failure.code(), QStringLiteral("failed-precondition"));
  // The details let a client tell this refusal, which a new sign-in cures, from the others with
  // the same code. Those carry no details, as the next test checks.
  EXPECT_EQ(failure.details().value("reason").toString(), QStringLiteral("requires-recent-login"));
  EXPECT_TRUE(stored("users/" + ada));

  // Signing in again is enough. The clock does not move, and the same call now succeeds.
  harness.signIn(QStringLiteral("ada"));
  EXPECT_EQ(callCode("deleteAccount"), "ok");
  harness.signOut();
  EXPECT_EQ(callCode("deleteAccount"), "unauthenticated");
}

TEST_F(DeleteAccountTest, ATeamsOnlyAdminOrALeaguesOwnerIsRefusedAndKeepsEverything) {
  // Turning Bob into a coach leaves Ada as the only admin of t1. Her place on t2 does not matter,
  // as she is no admin there.
  harness.await(harness.trusted().doc("teams/t1/members/" + bob).set({{"role", "coach"}}));
  auto failure = callFailure("deleteAccount");
  EXPECT_EQ(failure.code(), QStringLiteral("failed-precondition"));
  EXPECT_TRUE(failure.message().contains(QStringLiteral("only admin of Hawks"))) << failure.message().toStdString();
  EXPECT_TRUE(failure.details().isEmpty());

  // Bob is made admin again first, so that owning the league is the only reason left for the
  // second refusal.
  harness.await(harness.trusted().doc("teams/t1/members/" + bob).set({{"role", "admin"}}));
  seed("organizations/o1", {{"name", "Metro League"}, {"ownerUid", ada}});
  failure = callFailure("deleteAccount");
  EXPECT_EQ(failure.code(), QStringLiteral("failed-precondition"));
  EXPECT_TRUE(failure.message().contains(QStringLiteral("You own Metro League"))) << failure.message().toStdString();

  // Checked after both refusals: neither may have removed a part of the data before giving up.
  for (const QString& path :
       {"users/" + ada, "teams/t1/members/" + ada, "teams/t2/members/" + ada, "organizations/o1/admins/" + ada}) {
    EXPECT_TRUE(stored(path)) << path.toStdString();
  }
  // Signs out first, so that accountExists() has to sign in anew and proves that the account
  // itself is still there.
  harness.signOut();
  EXPECT_TRUE(accountExists());
}

}  // namespace
}  // namespace qv::backend::accounts
