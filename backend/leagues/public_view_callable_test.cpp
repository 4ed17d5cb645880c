// getPublicOrgView: open to anyone, only what the public page shows, and
// held back for a caller who keeps trying links that lead nowhere.
#include "backend/leagues/leagues_server_fixture.h"
#include "backend/teams/invite_throttle.h"

namespace qv::backend::leagues {
namespace {

// League o1 names s2 as current although s1 was created later (1000 against 900). Choosing by
// creation time would therefore show g3 instead of g1 and g2, and the tests would notice.
class PublicViewCallableTest : public LeaguesServerTest {
 protected:
  PublicViewCallableTest() {
    seed("organizations/o1", {{"name", "Metro"},
                              {"createdBy", ada},
                              {"createdAt", docdb::Timestamp{1000, 0}},
                              {"colorHex", "#10B981"},
                              {"currentSeasonId", "s2"},
                              {"publicShareId", "share-7f3a9c2e41d84b6a"},
                              {"teamIds", docdb::Array{docdb::Value("t1")}}});
    seed("organizations/o1/seasons/s1", {{"name", "Fall"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    seed("organizations/o1/seasons/s2", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{900, 0}}});
    // The later game is seeded first, so the expected order has to come from sorting on the start
    // time and not from the order of storage.
    game("g1", "s2", 3000, {{"homeScore", 3}, {"awayScore", 1}, {"status", "finalScore"}});
    // Holds a lone home score while still scheduled, to prove that a stored score is not enough
    // for it to be shown.
    game("g2", "s2", 2000, {{"homeScore", 2}, {"status", "scheduled"}, {"location", "Field 4"}});
    game("g3", "s1", 1000, {});
  }
  void game(const QString& id, const QString& seasonId, qint64 start, docdb::Map extra) {
    docdb::Map data{{"seasonId", seasonId},     {"homeTeamId", "t1"},
                    {"awayTeamId", "t2"},       {"homeTeamName", "Otters"},
                    {"awayTeamName", "Herons"}, {"startTime", docdb::Timestamp{start, 0}},
                    {"createdBy", ada},         {"createdAt", docdb::Timestamp{1000, 0}}};
    // Entries in extra win over the defaults, and a game given no extra has neither scores nor a
    // status.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    seed("organizations/o1/games/" + id, std::move(data));
  }
  QVariantMap view(const QString& shareId) {
    return harness.await(harness.functions().httpsCallable("getPublicOrgView").call({{"shareId", shareId}}));
  }
  // Takes a QVariant rather than text so that a test can send an id of the wrong type; a call that
  // succeeds gives "ok".
  QString viewCode(const QVariant& shareId) {
    return platform::testing::codeOf([&] {
      harness.await(harness.functions().httpsCallable("getPublicOrgView").call({{"shareId", shareId}}));
    });
  }
};

TEST_F(PublicViewCallableTest, AnyoneSignedOutGetsOnlyTheLeaguesNameLookAndCurrentGames) {
  harness.signOut();
  const QVariantMap answer = view("share-7f3a9c2e41d84b6a");
  // QVariantMap keeps its keys sorted, so the expected lists are alphabetical. Comparing whole key
  // lists also fails the test when an extra field slips into the answer.
  EXPECT_EQ(answer.keys(), (QStringList{"games", "org"}));
  const QVariantMap org = answer.value("org").toMap();
  EXPECT_EQ(org.keys(), (QStringList{"colorHex", "name"})) << "no logo stored, no members, no ids";
  EXPECT_EQ(org.value("name"), "Metro");
  const QVariantList games = answer.value("games").toList();
  ASSERT_EQ(games.size(), 2) << "the current season's, earliest first";
  const QVariantMap open = games[0].toMap();
  // The seeded start of 2000 seconds, in milliseconds.
  EXPECT_EQ(open.value("startTime").toLongLong(), 2000000);
  EXPECT_EQ(open.value("location"), "Field 4");
  EXPECT_FALSE(open.contains("homeScore")) << "an undecided game carries no score";
  const QVariantMap played = games[1].toMap();
  EXPECT_EQ(played.keys(), (QStringList{"awayScore", "awayTeamName", "homeScore", "homeTeamName", "startTime"}));
  EXPECT_EQ(played.value("homeScore").toInt(), 3);
}

TEST_F(PublicViewCallableTest, UnsharedArchivedOrUnknownLinksAreNotFound) {
  harness.signOut();
  // This one is well formed and reaches the query, which matches nothing; the empty text and the
  // number after it are refused by shape, before any query.
  EXPECT_EQ(viewCode("nope"), "not-found");
  EXPECT_EQ(viewCode(""), "not-found");
  EXPECT_EQ(viewCode(42), "not-found");
  // The share id stays on the league, so the lookup still finds it and only the status check can
  // refuse.
  seed("organizations/o1", {{"name", "Metro"},
                            {"createdBy", ada},
                            {"createdAt", docdb::Timestamp{1000, 0}},
                            {"status", "archived"},
                            {"publicShareId", "share-7f3a9c2e41d84b6a"}});
  EXPECT_EQ(viewCode("share-7f3a9c2e41d84b6a"), "not-found");
}

TEST_F(PublicViewCallableTest, WrongLinksHoldBackTheCallerWhoTriesThemAndNoOneElse) {
  harness.signIn("cy");
  // The allowance is checked before a miss is recorded, so the miss that uses up the last of it is
  // still answered "not-found".
  for (int i = 0; i < teams::InviteThrottle::kMaxMisses; ++i) EXPECT_EQ(viewCode("guess"), "not-found") << i;
  // The call after that is refused before the id is looked at, which is why a valid one doesn't
  // help.
  EXPECT_EQ(viewCode("share-7f3a9c2e41d84b6a"), "resource-exhausted") << "even the right link, for a while";
  harness.signIn("bob");
  EXPECT_EQ(viewCode("share-7f3a9c2e41d84b6a"), "ok") << "another account has its own allowance";
  // A team invite code is counted apart.
  harness.signIn("cy");
  // Only the throttle's own code would be wrong here; how an unknown invite code is otherwise
  // refused does not matter to this test.
  EXPECT_NE(platform::testing::codeOf([&] {
              harness.await(harness.functions().httpsCallable("redeemOrgInvite").call({{"code", "ZZZZZZZZ"}}));
            }),
            "resource-exhausted");
}

}  // namespace
}  // namespace qv::backend::leagues
