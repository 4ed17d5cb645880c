#include "backend/seed/local_seed.h"

#include <gtest/gtest.h>

#include <QHash>

#include "backend/accounts/accounts_server.h"
#include "backend/accounts/shortcut_codes_server.h"
#include "backend/dues/dues_server.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/leagues_server.h"
#include "backend/polls/polls_server.h"
#include "backend/teams/teams_server.h"
#include "core/backend/backend_app.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/leagues/models/org_audit_entry.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/functions/functions.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::backend::seed {
namespace {

namespace docdb = platform::docdb;

const SeedSettings kSettings{QStringLiteral("seed-password-1"), QStringLiteral("quorvale.test")};

class LocalSeedTest : public ::testing::Test {
 protected:
  LocalSeedTest()
      : harness({.serverFeatures = {&accounts::installAccountsServer, &teams::installTeamsServer,
                                    &dues::installDuesServer, &leagues::installLeaguesServer,
                                    &accounts::installShortcutCodesServer, &polls::installPollsServer}}) {}

  SeedSummary seed(core::AppEnvironment environment = core::AppEnvironment::local) {
    return harness.await(seedLocalBackend(harness.app(), kSettings, environment));
  }
  QString signIn(const QString& key) {
    const QString email = qv::accounts::seedAccountEmail(key, kSettings.mailDomain);
    return harness.await(harness.auth().signInWithEmailAndPassword(email, kSettings.password)).user.uid;
  }
  docdb::Map stored(const QString& path) { return harness.await(harness.trusted().doc(path).get()).data(); }
  QStringList idsOf(const QString& uid, const char* key) {
    QStringList ids;
    const docdb::Map user = stored(qv::accounts::userPath(uid));
    const auto found = user.find(QString::fromLatin1(key));
    if (found == user.end() || !found->second.asArray()) return ids;
    for (const docdb::Value& id : *found->second.asArray()) ids << id.toString();
    return ids;
  }
  QStringList teamIdsOf(const QString& uid) { return idsOf(uid, "teamIds"); }
  // The owner's only league, checked for its name, its people and their
  // roles as the backend tells them, and its activity log; its id.
  QString expectLeague(const QString& name, const QString& ownerKey, const QStringList& adminKeys) {
    const QString owner = signIn(ownerKey);
    const QStringList orgIds = idsOf(owner, "orgIds");
    EXPECT_EQ(orgIds.size(), 1) << qPrintable(name);
    const QString orgId = orgIds.value(0);
    const auto league = core::fromData<qv::leagues::Organization>(stored("organizations/" + orgId), orgId);
    EXPECT_EQ(league.name, name);
    EXPECT_EQ(league.status, qv::leagues::OrgStatus::active);
    const auto roleOf = [&](const QString& uid) {
      return harness.await(leagues::callerInLeague(harness.trusted(), orgId, uid)).role;
    };
    EXPECT_EQ(roleOf(owner), leagues::LeagueRole::owner) << qPrintable(name);
    EXPECT_EQ(stored("organizations/" + orgId + "/admins/" + owner).at("role").toString(), "owner");
    for (const QString& key : adminKeys) {
      const QString admin = signIn(key);
      EXPECT_EQ(roleOf(admin), leagues::LeagueRole::admin) << qPrintable(key);
      EXPECT_EQ(idsOf(admin, "orgIds"), QStringList{orgId}) << qPrintable(key);
      // The rules let the admin read the league as the app does.
      EXPECT_EQ(
          platform::testing::codeOf([&] { harness.await(harness.database().doc("organizations/" + orgId).get()); }),
          "ok")
          << qPrintable(key);
    }
    const docdb::QuerySnapshot log =
        harness.await(harness.trusted().collection("organizations/" + orgId + "/auditLog").get());
    // The founding and each admin's joining; a season started, a team made
    // in the league or an announcement sent since adds its own entry, which
    // the league's own checks count.
    size_t membership = 0;
    for (const docdb::DocumentSnapshot& entry : log.docs()) {
      const auto action = core::fromData<qv::leagues::OrgAuditEntry>(entry.data(), entry.id()).action;
      if (action != qv::leagues::OrgAuditAction::startedSeason &&
          action != qv::leagues::OrgAuditAction::sentAnnouncement && action != qv::leagues::OrgAuditAction::linkedTeam)
        ++membership;
    }
    EXPECT_EQ(membership, size_t(1 + adminKeys.size())) << qPrintable(name);
    return orgId;
  }
  // The inviter's league: the Otters in it, and the two invites whose codes
  // the backend's code index resolves to their league, kind and address.
  void expectLeagueInvites() {
    const QString orgId = expectLeague("Riverside Rec League", "inviter", {});
    const QString otters = teamIdsOf(signIn("inviter")).front();
    EXPECT_EQ(stored("teams/" + otters).at("orgId").toString(), orgId);
    const auto league = core::fromData<qv::leagues::Organization>(stored("organizations/" + orgId), orgId);
    EXPECT_EQ(league.teamIds, QStringList{otters});

    const docdb::QuerySnapshot invites =
        harness.await(harness.trusted().collection("organizations/" + orgId + "/pendingInvites").get());
    ASSERT_EQ(invites.docs().size(), 2u);
    QHash<QString, qv::leagues::OrgPendingInvite> byEmail;
    for (const docdb::DocumentSnapshot& invite : invites.docs()) {
      const QString code = invite.data().at("code").toString();
      const std::optional<leagues::FoundOrgInvite> found =
          harness.await(leagues::findOrgInvite(harness.trusted(), " " + code.toLower()));
      ASSERT_TRUE(found) << qPrintable(code);
      EXPECT_EQ(found->orgId, orgId);
      EXPECT_EQ(found->invite.id(), invite.id());
      byEmail.insert(found->record.email.value_or(QString()), found->record);
    }
    const qv::leagues::OrgPendingInvite admin = byEmail.value("league-invitee@quorvale.test");
    EXPECT_EQ(admin.kind, qv::leagues::OrgInviteKind::admin);
    const qv::leagues::OrgPendingInvite captain = byEmail.value("captain-invitee@quorvale.test");
    EXPECT_EQ(captain.kind, qv::leagues::OrgInviteKind::captain);
    EXPECT_EQ(captain.teamId, otters);
    EXPECT_EQ(captain.teamName, "Riverside Otters");
    const qint64 now = docdb::Timestamp::fromTimePoint(harness.clock().now()).toMicroseconds();
    EXPECT_GT(captain.expiresAt.value().microsecondsSinceEpoch(), now);
    EXPECT_FALSE(captain.claimed);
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
  EXPECT_EQ(summary.teams, 11);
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

  // Their season: games and practices either side of today, with the
  // answers each teammate wrote as themselves.
  EXPECT_EQ(summary.events, 36);
  const QString season = stored("teams/" + harriers).at("currentSeasonId").toString();
  const QString events = "teams/" + harriers + "/seasons/" + season + "/events";
  const docdb::Timestamp now = docdb::Timestamp::fromTimePoint(harness.clock().now());
  QHash<QString, int> kinds;
  int rsvps = 0;
  const docdb::QuerySnapshot seasonEvents = harness.await(harness.trusted().collection(events).get());
  for (const docdb::DocumentSnapshot& event : seasonEvents.docs()) {
    const bool past = event.data().at("startTime").toTimestamp() < now;
    kinds[event.data().at("type").toString() + (past ? " past" : " upcoming")] += 1;
    const QString path = events + "/" + event.id() + "/rsvps";
    const docdb::QuerySnapshot answers = harness.await(harness.trusted().collection(path).get());
    for (const docdb::DocumentSnapshot& rsvp : answers.docs()) {
      EXPECT_EQ(rsvp.data().at("uid").toString(), rsvp.id());
      ++rsvps;
    }
  }
  EXPECT_EQ(kinds, (QHash<QString, int>{
                       {"game past", 6}, {"practice past", 6}, {"game upcoming", 6}, {"practice upcoming", 6}}));
  EXPECT_GT(rsvps, 24 * 3);
  EXPECT_LT(rsvps, 24 * 16) << "some stay unanswered";
  // And an open poll with votes, and fees some have paid.
  const docdb::QuerySnapshot polls = harness.await(harness.trusted().collection("teams/" + harriers + "/polls").get());
  ASSERT_EQ(polls.docs().size(), 1u);
  EXPECT_EQ(polls.docs().front().data().at("status").toString(), "open");
  const QString votes = "teams/" + harriers + "/polls/" + polls.docs().front().id() + "/votes";
  EXPECT_EQ(harness.await(harness.trusted().collection(votes).get()).docs().size(), 8u);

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

  EXPECT_EQ(summary.leagues, 6);
  const QString metro = expectLeague("Metro", "org-owner", {"org-admin", "org-admin2"});
  // Metro's teams, as its admins' league home reads them.
  signIn("org-admin");
  const docdb::QuerySnapshot metroTeams =
      harness.await(harness.database().collection("teams").where("orgId", docdb::FilterOp::Equal, metro).get());
  QStringList metroNames;
  for (const docdb::DocumentSnapshot& team : metroTeams.docs()) metroNames << team.data().at("name").toString();
  metroNames.sort();
  EXPECT_EQ(metroNames, (QStringList{"Harbor Hawks", "Metro Comets", "Metro Lions"}));
  const auto metroLeague = core::fromData<qv::leagues::Organization>(stored("organizations/" + metro), metro);
  EXPECT_EQ(metroLeague.teamIds.size(), 3);
  // Its running season holds all three.
  ASSERT_TRUE(metroLeague.currentSeasonId);
  const auto spring = core::fromData<qv::leagues::OrgSeason>(
      stored("organizations/" + metro + "/seasons/" + *metroLeague.currentSeasonId), *metroLeague.currentSeasonId);
  EXPECT_EQ(spring.name, "Spring");
  EXPECT_EQ(spring.teamIds.size(), 3);
  // One announcement sent to all three, one draft kept back.
  QStringList announcements;
  const auto sentAndKept =
      harness.await(harness.trusted().collection("organizations/" + metro + "/announcements").get());
  for (const docdb::DocumentSnapshot& kept : sentAndKept.docs()) announcements << kept.data().at("status").toString();
  announcements.sort();
  EXPECT_EQ(announcements, (QStringList{"draft", "sent"}));
  for (const docdb::DocumentSnapshot& team : metroTeams.docs()) {
    EXPECT_EQ(
        harness.await(harness.trusted().collection("teams/" + team.id() + "/leagueAnnouncements").get()).docs().size(),
        1u);
  }
  const QString rival = expectLeague("Rival", "rival-admin", {});
  expectLeague("Sable Valley League", "mgmt-transfer-owner", {"mgmt-transfer-admin"});
  expectLeague("Copper Creek League", "mgmt-removal-owner", {"mgmt-removal-admin-a", "mgmt-removal-admin-b"});
  expectLeague("Wraithmoor League", "mgmt-archive-owner", {});
  expectLeagueInvites();

  // The seed wrote past the rules; a client still cannot: no league, admin
  // record or code index entry of its own, and no look at another league.
  const auto clientCode = [&](const QString& key, const std::function<void(docdb::Database&)>& access) {
    signIn(key);
    return platform::testing::codeOf([&] { access(harness.database()); });
  };
  const docdb::Map ownLeague{
      {"name", "Mine"}, {"createdBy", signIn("outsider")}, {"createdAt", docdb::Timestamp{1, 0}}};
  EXPECT_EQ(
      clientCode("outsider", [&](docdb::Database& db) { harness.await(db.doc("organizations/mine").set(ownLeague)); }),
      "permission-denied");
  const QString outsider = signIn("outsider");
  const docdb::Map adminRecord{{"uid", outsider}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1, 0}}};
  EXPECT_EQ(clientCode("outsider",
                       [&](docdb::Database& db) {
                         harness.await(db.doc("organizations/" + metro + "/admins/" + outsider).set(adminRecord));
                       }),
            "permission-denied");
  const QString orgAdmin = signIn("org-admin");
  const docdb::Map promoted{{"uid", orgAdmin}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}};
  EXPECT_EQ(clientCode("org-admin",
                       [&](docdb::Database& db) {
                         harness.await(db.doc("organizations/" + metro + "/admins/" + orgAdmin).set(promoted));
                       }),
            "permission-denied");
  EXPECT_EQ(clientCode("league-invitee",
                       [&](docdb::Database& db) {
                         harness.await(db.doc("orgInviteCodes/ABCDEFGH").set(docdb::Map{{"orgId", metro}}));
                       }),
            "permission-denied");
  EXPECT_EQ(
      clientCode("league-invitee", [&](docdb::Database& db) { harness.await(db.collection("orgInviteCodes").get()); }),
      "permission-denied");
  EXPECT_EQ(
      clientCode("rival-admin", [&](docdb::Database& db) { harness.await(db.doc("organizations/" + metro).get()); }),
      "permission-denied");
  EXPECT_EQ(
      clientCode("org-owner", [&](docdb::Database& db) { harness.await(db.doc("organizations/" + rival).get()); }),
      "permission-denied");

  harness.signOut();
  EXPECT_EQ(codeOf([&] { seed(); }), "already-seeded");
}

// What the debug sign-in sheet shows: the codes of the invites the seed
// made, answered to a signed-out caller; the stored document itself stays
// out of every client's reach.
TEST_F(LocalSeedTest, TheShortcutInviteCodesAreTheSeededInvites) {
  const auto shortcutCodes = [&] {
    const platform::functions::HttpsCallable callable = harness.functions().httpsCallable("shortcutInviteCodes");
    return harness.await(callable.call(QVariantMap{})).value("codes").toMap();
  };
  EXPECT_TRUE(shortcutCodes().isEmpty());
  seed();
  ASSERT_FALSE(harness.auth().currentUser());
  const QVariantMap codes = shortcutCodes();
  EXPECT_EQ(codes.keys(), (QStringList{"captain-invitee", "claimer", "coadmin", "invitee", "league-invitee",
                                       "mgmt-resend-new", "mgmt-resend-old"}));

  // The team invites are the pending invites of the inviter's team, as mailed.
  const QString otters = teamIdsOf(signIn("inviter")).front();
  const auto invite = [&](const QString& teamId, const QString& code) {
    return stored("teams/" + teamId + "/pendingInvites/" + code);
  };
  const QStringList invitee = codes.value("invitee").toStringList();
  ASSERT_EQ(invitee.size(), 2);
  const qint64 now = docdb::Timestamp::fromTimePoint(harness.clock().now()).toMicroseconds();
  EXPECT_GT(invite(otters, invitee[0]).at("expiresAt").toTimestamp().toMicroseconds(), now);
  EXPECT_LT(invite(otters, invitee[1]).at("expiresAt").toTimestamp().toMicroseconds(), now);
  EXPECT_EQ(invite(otters, codes.value("coadmin").toStringList().value(0)).at("role").toString(), "admin");
  EXPECT_TRUE(invite(otters, codes.value("claimer").toStringList().value(0)).at("claimed").toBool());
  EXPECT_EQ(codes.value("mgmt-resend-old"), codes.value("mgmt-resend-new"));
  // The league invites resolve through the backend's code index.
  for (const char* key : {"league-invitee", "captain-invitee"}) {
    const QString code = codes.value(key).toStringList().value(0);
    const std::optional<leagues::FoundOrgInvite> found = harness.await(leagues::findOrgInvite(harness.trusted(), code));
    ASSERT_TRUE(found) << key;
    EXPECT_EQ(found->record.email.value_or(QString()), QString::fromLatin1(key) + "@quorvale.test");
  }

  signIn("inviter");
  EXPECT_EQ(platform::testing::codeOf([&] {
              harness.await(harness.database().doc(QString::fromLatin1(accounts::kShortcutInviteCodesPath)).get());
            }),
            "permission-denied");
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
