// The league providers over the in-memory database.
#include "features/leagues/state/league_providers.h"

#include <gtest/gtest.h>

#include "features/leagues/models/organization_unavailable.h"
#include "features/leagues/state/leagues_state_fixture.h"
#include "platform/testing/support/record_ids.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

using platform::testing::idsOf;

// Adds season seeding to the shared fixture, whose seed writes documents and whose
// harness.settle() lets the streams deliver before a test looks at them.
class LeagueProvidersTest : public testing::LeaguesStateTest {
 protected:
  // The older season is written first, so a result of "newest" cannot come from insertion order:
  // the entry seeded with 20 has to sort ahead of the one with 10.
  void seasons(const QString& orgId) {
    seed.under(orgId, "seasons", "older", 10, {{"name", "Fall"}});
    seed.under(orgId, "seasons", "newest", 20, {{"name", "Spring"}});
  }
};

// Equal keys must compare equal even when built by separate calls, and changing only the season
// must give a different key.
TEST_F(LeagueProvidersTest, FamiliesPrintTheirKeysAndShareAMemberPerKey) {
  EXPECT_EQ(organizationProvider("o1").toString(), QStringLiteral("organizationProvider(o1)"));
  EXPECT_EQ(orgGamesProvider("o1", "s1").toString(), QStringLiteral("orgGamesProvider(o1, s1)"));
  EXPECT_EQ(orgGamesProvider("o1", "s2").toString(), QStringLiteral("orgGamesProvider(o1, s2)"));
  EXPECT_EQ(orgTeamsProvider.name(), QStringLiteral("orgTeamsProvider"));
  EXPECT_TRUE(orgGamesProvider("o1", "s1").key() == orgGamesProvider("o1", "s1").key());
  EXPECT_FALSE(orgGamesProvider("o1", "s1").key() == orgGamesProvider("o1", "s2").key());
}

TEST_F(LeagueProvidersTest, TheCurrentSeasonIsTheNamedOneWhenListedElseTheNewest) {
  // An unset currentSeasonId leaves the field out of the league document altogether.
  struct Case {
    const char* org;
    std::optional<const char*> currentSeasonId;
    const char* expected;
  };
  const Case cases[] = {
      {"named", "older", "older"},
      {"unset", std::nullopt, "newest"},
      {"stale", "gone", "newest"},
  };
  // Each case uses its own league id, so neither seasons nor provider members carry over from one
  // case to the next.
  for (const Case& c : cases) {
    seed.organization(c.org, c.currentSeasonId ? docdb::Map{{"currentSeasonId", *c.currentSeasonId}} : docdb::Map{});
    seasons(c.org);
    const std::optional<OrgSeason> current = dataOf(currentOrgSeasonProvider(c.org));
    ASSERT_TRUE(current) << c.org;
    EXPECT_EQ(current->id, QString::fromLatin1(c.expected)) << c.org;
  }
  // The league names a season but has none seeded, so the result is none and not an error.
  seed.organization("bare", {{"currentSeasonId", "older"}});
  EXPECT_EQ(dataOf(currentOrgSeasonProvider("bare")), std::nullopt);
}

TEST_F(LeagueProvidersTest, AMissingLeagueFailsTheCurrentSeasonUntilItAppears) {
  // Seasons exist from the start, which leaves the missing league as the only cause of the error.
  seasons("o1");
  const auto league = keep(organizationProvider("o1"));
  const auto current = keep(currentOrgSeasonProvider("o1"));
  harness.settle();
  ASSERT_TRUE(current.read().hasError());
  EXPECT_EQ(current.read().error()->message(), QStringLiteral("OrganizationUnavailableException(o1)"));

  // Writing the league is enough to recover: the provider kept above computes again without being
  // asked for anew.
  seed.organization("o1");
  harness.settle();
  ASSERT_TRUE(current.read().value());
  EXPECT_EQ((*current.read().value())->id, QStringLiteral("newest"));
  EXPECT_EQ(league.read().value()->id, QStringLiteral("o1"));
}

TEST_F(LeagueProvidersTest, MyAdminRecordAppearsOnceWritten) {
  const auto mine = keep(myOrgAdminProvider("o1", "u1"));
  harness.settle();
  // The outer value shows that the stream has delivered; the inner one is none until the record is
  // written.
  ASSERT_TRUE(mine.read().value());
  EXPECT_EQ(*mine.read().value(), std::nullopt);
  seed.admin("o1", "u1", "admin");
  harness.settle();
  ASSERT_TRUE(*mine.read().value());
  EXPECT_EQ((*mine.read().value())->role, OrgAdminRole::admin);
}

TEST_F(LeagueProvidersTest, MyLeaguesFollowTheUserDocumentsOrgIds) {
  const auto mine = keep(myOrganizationsProvider);
  harness.settle();
  ASSERT_TRUE(mine.read().value()) << "signed out: one empty list";
  EXPECT_TRUE(mine.read().value()->empty());

  const QString uid = harness.signIn("ada");
  seed.organization("o1");
  seed.organization("o2");
  // A signed-in user whose document has no orgIds field is treated like one with an empty list.
  seed.user(uid, {{"displayName", "Ada"}});
  harness.settle();
  ASSERT_TRUE(mine.read().value());
  EXPECT_TRUE(mine.read().value()->empty());

  seed.user(uid, {{"displayName", "Ada"}, {"orgIds", docdb::Array{docdb::Value("o1"), docdb::Value("o2")}}});
  harness.settle();
  QStringList ids = idsOf(*mine.read().value());
  // Sorted because the test checks which leagues arrive, not their order.
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"o1", "o2"}));

  // Dropping o1 from orgIds must also remove it from the list, although its league document still
  // exists.
  seed.user(uid, {{"displayName", "Ada"}, {"orgIds", docdb::Array{docdb::Value("o2")}}});
  harness.settle();
  EXPECT_EQ(idsOf(*mine.read().value()), QStringList{"o2"});
}

}  // namespace
}  // namespace qv::leagues
