// The redirect against the database: the user's leagues fetched when a rule
// needs them (in chunks past 30 ids), and a failed fetch.
#include "app/sign_in/handle_redirect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/sign_in/router_listenable.h"
#include "app/state/last_viewed_providers.h"
#include "features/accounts/data/accounts_fixture.h"
#include "features/leagues/data/leagues_fixture.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::app {
namespace {

namespace docdb = platform::docdb;

// Runs the redirect against seeded users and leagues, with the router's sign-in state followed
// live.
class HandleRedirectTest : public accounts::testing::AccountsTest {
 protected:
  // The leagues are read past the access rules unless `ruled`: the client's
  // session then asks, and the league rules are not part of this test.
  explicit HandleRedirectTest(bool ruled = false)
      : AccountsTest([this, ruled](platform::auth::ScriptedAccountChooser&) {
          Overrides overrides;
          if (!ruled) {
            // harness is used only inside the inner lambda, when the repository is made, not while
            // the overrides are being listed.
            overrides.push_back(leagues::organizationRepositoryProvider.overrideWith(
                [this](platform::state::Ref&) { return leagues::OrganizationRepository(harness.trusted()); }));
          }
          return overrides;
        }),
        seeds(harness) {
    // The subscription is kept in a member because signInWith reads the state through it.
    state = harness.container().listen(routerListenableProvider, [](const auto*, const auto&) {});
  }

  // Signed in with the document holding these teams and leagues.
  void signInWith(docdb::Array teamIds, docdb::Array orgIds) {
    // The stored uid must match the signed-in one, or the state would not become signedIn. A
    // failed ASSERT leaves only this helper, not the test that called it.
    const QString uid = signInWithPassword(QStringLiteral("ada"));
    seeds.user(uid, {{"uid", uid}, {"teamIds", std::move(teamIds)}, {"orgIds", std::move(orgIds)}});
    harness.settle();
    ASSERT_EQ(state.read(), UserState::signedIn);
  }
  std::optional<QString> redirect(const QString& location, QMap<QString, QString> parameters = {}) {
    return harness.await(handleRedirect(harness.container(), location, std::move(parameters)));
  }
  QStringList infos() const {
    QStringList messages;
    for (const core::LogEntry& entry : log.values) {
      if (entry.level == core::LogLevel::info) messages << entry.message;
    }
    return messages;
  }

  leagues::testing::LeagueSeeds seeds;
  platform::state::ProviderSubscription<UserState> state;
};

// With no teams and one league, the login page leads to that league, while "/teams" is a location
// that may stand.
TEST_F(HandleRedirectTest, ALandingPageFetchesTheLeaguesAndLogsWhereItSends) {
  seeds.organization("o1");
  signInWith({}, {"o1"});
  EXPECT_EQ(redirect("/login"), "/organizations/o1");
  EXPECT_TRUE(infos().contains("[handleRedirect] /login -> /organizations/o1"));
  EXPECT_EQ(redirect("/teams"), std::nullopt);
}

TEST_F(HandleRedirectTest, MoreThanThirtyLeaguesAreAllRead) {
  docdb::Array orgIds;
  // 35 ids make two queries, o00 to o29 and o30 to o34.
  for (int i = 0; i < 35; ++i) {
    // Padded to two digits, 7 becoming "o07", so that sorting the ids as text keeps their number
    // order.
    const QString id = QStringLiteral("o%1").arg(i, 2, 10, QLatin1Char('0'));
    seeds.organization(id, {{"teamIds", docdb::Array{"team-of-" + id}}});
    orgIds.push_back(id);
  }
  signInWith({"t1"}, orgIds);
  // Listed only by a league of the second chunk.
  EXPECT_EQ(redirect("/teams/team-of-o34/roster", {{"teamId", "team-of-o34"}}), std::nullopt);
  // t9 is neither the user's own team nor listed by one of the leagues.
  EXPECT_EQ(redirect("/teams/t9/roster", {{"teamId", "t9"}}), "/teams");

  // o31 comes from the second query, so landing on it shows that both results are used.
  harness.container().read(lastViewedLeagueProvider.notifier())->saveLastViewedLeague("o31");
  EXPECT_EQ(redirect("/welcome"), "/organizations/o31");
  // o99 is not among the user's leagues, so the landing falls back to o00, the first by id.
  harness.container().read(lastViewedLeagueProvider.notifier())->saveLastViewedLeague("o99");
  EXPECT_EQ(redirect("/welcome"), "/organizations/o00");
}

class FailingLeagueFetchTest : public HandleRedirectTest {
 protected:
  // Passing true leaves the repository provider as it is, so the read goes through the client's
  // session and is refused.
  FailingLeagueFetchTest() : HandleRedirectTest(true) {}
};

TEST_F(FailingLeagueFetchTest, TheRulesGoOnWithoutLeagues) {
  seeds.organization("o1", {{"teamIds", docdb::Array{"t5"}}});
  signInWith({"t1"}, {"o1"});
  // t5 belongs to the user's league, but without the leagues it counts as a stranger's team. The
  // login page then leads to t1, the user's own.
  EXPECT_EQ(redirect("/teams/t5/schedule", {{"teamId", "t5"}}), "/teams");
  EXPECT_EQ(redirect("/login"), "/teams/t1");
  const QStringList logged = warnings();
  // Only the start is compared; the error's own text after the colon is left open.
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const QString& message) {
    return message.startsWith("[handleRedirect] org fetch failed: ");
  })) << logged.join('\n').toStdString();
}

}  // namespace
}  // namespace qv::app
