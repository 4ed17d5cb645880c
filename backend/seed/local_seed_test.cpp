#include "backend/seed/local_seed.h"

#include <gtest/gtest.h>

#include <QHash>

#include "backend/accounts/accounts_server.h"
#include "backend/dues/dues_server.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_app.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/models/seed_accounts.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::backend::seed {
namespace {

namespace docdb = platform::docdb;

const SeedSettings kSettings{QStringLiteral("seed-password-1"), QStringLiteral("quorvale.test")};

class LocalSeedTest : public ::testing::Test {
 protected:
  LocalSeedTest()
      : harness({.serverFeatures = {&accounts::installAccountsServer, &teams::installTeamsServer,
                                    &dues::installDuesServer}}) {}

  SeedSummary seed(core::AppEnvironment environment = core::AppEnvironment::local) {
    return harness.await(seedLocalBackend(harness.app(), kSettings, environment));
  }
  QString signIn(const QString& key) {
    const QString email = qv::accounts::seedAccountEmail(key, kSettings.mailDomain);
    return harness.await(harness.auth().signInWithEmailAndPassword(email, kSettings.password)).user.uid;
  }
  docdb::Map stored(const QString& path) { return harness.await(harness.trusted().doc(path).get()).data(); }
  QStringList teamIdsOf(const QString& uid) {
    QStringList ids;
    const docdb::Map user = stored(qv::accounts::userPath(uid));
    const auto teamIds = user.find("teamIds");
    if (teamIds == user.end() || !teamIds->second.asArray()) return ids;
    for (const docdb::Value& id : *teamIds->second.asArray()) ids << id.toString();
    return ids;
  }
  QString roleIn(const QString& teamId, const QString& uid) {
    return stored("teams/" + teamId + "/members/" + uid).at("role").toString();
  }
  // The two requests of the team's season and each member's payment on them.
  void expectHarborHawksDues(const QString& teamId) {
    const QString seasonId = stored("teams/" + teamId).at("currentSeasonId").toString();
    const QString requests = "teams/" + teamId + "/seasons/" + seasonId + "/paymentRequests";
    QHash<QString, QString> idOf;
    const docdb::QuerySnapshot raised = harness.await(harness.trusted().collection(requests).get());
    for (const docdb::DocumentSnapshot& request : raised.docs())
      idOf.insert(request.data().at("title").toString(), request.id());
    ASSERT_EQ(idOf.size(), 2);
    ASSERT_TRUE(idOf.contains("Season fees") && idOf.contains("Jerseys"));
    const auto request = [&](const QString& title) { return stored(requests + "/" + idOf.value(title)); };
    const qint64 now = docdb::Timestamp::fromTimePoint(harness.clock().now()).toMicroseconds();
    EXPECT_LT(request("Season fees").at("dueDate").toTimestamp().toMicroseconds(), now);
    EXPECT_GT(request("Jerseys").at("dueDate").toTimestamp().toMicroseconds(), now);

    struct Expected {
      const char* title;
      const char* key;
      qint64 due;
      qint64 paid;
      const char* status;
    };
    const Expected table[] = {
        {"Season fees", "treasurer", 0, 0, "paid"},       {"Jerseys", "treasurer", 0, 0, "paid"},
        {"Season fees", "payer", 12000, 12000, "paid"},   {"Jerseys", "payer", 4500, 4500, "paid"},
        {"Season fees", "partial", 12000, 12000, "paid"}, {"Jerseys", "partial", 4500, 0, "unpaid"},
        {"Season fees", "slacker", 12000, 0, "unpaid"},   {"Jerseys", "slacker", 4500, 0, "unpaid"},
    };
    for (const Expected& row : table) {
      const QString path = requests + "/" + idOf.value(row.title) + "/payments/" + signIn(row.key);
      const docdb::Map payment = stored(path);
      ASSERT_TRUE(payment.contains("amountDueCents")) << row.title << " " << row.key;
      EXPECT_EQ(payment.at("amountDueCents").toInteger(), row.due) << row.title << " " << row.key;
      EXPECT_EQ(payment.contains("paidCents") ? payment.at("paidCents").toInteger() : 0, row.paid)
          << row.title << " " << row.key;
      EXPECT_EQ(payment.at("status").toString(), row.status) << row.title << " " << row.key;
    }
    // The figures the backend keeps follow the payments.
    EXPECT_EQ(request("Season fees").at("collectedCents").toInteger(), 24000);
    EXPECT_EQ(request("Jerseys").at("collectedCents").toInteger(), 4500);
  }
  static QString codeOf(const std::function<void()>& run) {
    try {
      run();
    } catch (const SeedError& error) {
      return error.code();
    }
    return "ok";
  }

  platform::testing::FeatureHarness harness;
};

// One seed for all the checks: it writes some fifty accounts.
TEST_F(LocalSeedTest, TheShortcutAccountsAndTheirScenarios) {
  const SeedSummary summary = seed();
  EXPECT_EQ(summary.accounts, int(qv::accounts::seedAccounts().size()) + 16);
  EXPECT_EQ(summary.teams, 9);
  EXPECT_FALSE(harness.auth().currentUser());

  // Every account has the user document registration writes.
  QHash<QString, docdb::Map> byEmail;
  const docdb::QuerySnapshot users = harness.await(harness.trusted().collection("users").get());
  for (const docdb::DocumentSnapshot& user : users.docs())
    byEmail.insert(user.data().at("email").toString(), user.data());
  for (const qv::accounts::SeedAccount& account : qv::accounts::seedAccounts()) {
    const docdb::Map user = byEmail.value(account.key + "@quorvale.test");
    ASSERT_TRUE(user.contains("displayName")) << qPrintable(account.key);
    EXPECT_EQ(user.at("displayName").toString(), account.displayName) << qPrintable(account.key);
    EXPECT_EQ(user.at("termsVersion").toString(), "2026-09-10") << qPrintable(account.key);
  }

  const QString admin = signIn("admin");
  ASSERT_EQ(teamIdsOf(admin).size(), 1);
  const QString northside = teamIdsOf(admin).front();
  EXPECT_EQ(stored("teams/" + northside).at("name").toString(), "Northside");
  EXPECT_EQ(roleIn(northside, admin), "admin");
  for (const char* role : {"coach", "captain", "player"}) EXPECT_EQ(roleIn(northside, signIn(role)), role);
  EXPECT_TRUE(teamIdsOf(signIn("fresh")).isEmpty());

  // The team with history: debug1 runs it and fifteen play.
  const QString debug16 = signIn("debug16");
  EXPECT_EQ(harness.auth().currentUser()->displayName, "Ruth Abara");
  const QString harriers = teamIdsOf(debug16).front();
  EXPECT_EQ(roleIn(harriers, debug16), "player");
  EXPECT_EQ(roleIn(harriers, signIn("debug1")), "admin");

  // The kicked player's document still names the team it was removed from.
  const QString kicked = signIn("kicked");
  ASSERT_EQ(teamIdsOf(kicked).size(), 1);
  EXPECT_FALSE(
      harness.await(harness.trusted().doc("teams/" + teamIdsOf(kicked).front() + "/members/" + kicked).get()).exists());
  const QString adminB = signIn("mgmt-admin-b");
  EXPECT_EQ(roleIn(teamIdsOf(adminB).front(), adminB), "admin");
  EXPECT_EQ(teamIdsOf(signIn("claimer")).size(), 1);
  EXPECT_TRUE(teamIdsOf(signIn("invitee")).isEmpty());

  expectHarborHawksDues(teamIdsOf(signIn("treasurer")).front());

  harness.signOut();
  EXPECT_EQ(codeOf([&] { seed(); }), "already-seeded");
}

TEST_F(LocalSeedTest, RefusesOutsideLocalAndWithoutAPassword) {
  EXPECT_EQ(codeOf([&] { seed(core::AppEnvironment::dev); }), "not-local");
  EXPECT_EQ(codeOf([&] { seed(core::AppEnvironment::prod); }), "not-local");
  const SeedSettings noPassword{"", "quorvale.test"};
  EXPECT_EQ(codeOf([&] { harness.await(seedLocalBackend(harness.app(), noPassword, core::AppEnvironment::local)); }),
            "no-settings");
  EXPECT_TRUE(harness.await(harness.trusted().collection("users").get()).empty());
}

}  // namespace
}  // namespace qv::backend::seed
