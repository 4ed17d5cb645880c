// Founding a league.
#include "backend/leagues/organization_callables.h"

#include <gtest/gtest.h>

#include "backend/leagues/leagues_server_fixture.h"
#include "platform/functions/functions.h"

namespace qv::backend::leagues {
namespace {

// Adds to the league fixture a founder with a name and no leagues, and a valid request that the
// tests vary one field at a time.
class CreateOrganizationTest : public LeaguesServerTest {
 protected:
  // Runs after the base constructor, so cy's uid is set. The name is what the activity entry
  // should show, and the empty orgIds makes the new league the sole entry.
  CreateOrganizationTest() { seed("users/" + cy, {{"displayName", "Cy Player"}, {"orgIds", docdb::Array{}}}); }
  // Answers the callable's result; unlike callCode it does not turn a refusal into a code.
  QVariantMap create(const QString& name, QVariantMap request) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable("createOrganization").call(std::move(request)));
  }
  // The spaces around the name are there to show that it is trimmed.
  static QVariantMap valid() { return {{"name", "  Lakeshore Rec  "}, {"sport", "hockey"}, {"colorHex", "#1F5FA8"}}; }
};

TEST_F(CreateOrganizationTest, TheCallerFoundsAnActiveLeagueAndOwnsIt) {
  const QString orgId = create("cy", valid()).value("orgId").toString();
  ASSERT_FALSE(orgId.isEmpty());
  const docdb::Map league = *stored("organizations/" + orgId);
  EXPECT_EQ(league.at("name").toString(), QStringLiteral("Lakeshore Rec"));
  EXPECT_EQ(league.at("sport").toString(), QStringLiteral("hockey"));
  EXPECT_EQ(league.at("colorHex").toString(), QStringLiteral("#1F5FA8"));
  EXPECT_EQ(league.at("ownerUid").toString(), cy);
  EXPECT_EQ(league.at("status").toString(), QStringLiteral("active"));
  EXPECT_EQ(stored("organizations/" + orgId + "/admins/" + cy)->at("role").toString(), QStringLiteral("owner"));
  const docdb::Array orgIds = stored("users/" + cy)->at("orgIds").toArray();
  ASSERT_EQ(orgIds.size(), 1u);
  EXPECT_EQ(orgIds.front().toString(), orgId);

  const docdb::QuerySnapshot log =
      harness.await(harness.trusted().collection("organizations/" + orgId + "/auditLog").get());
  ASSERT_EQ(log.docs().size(), 1u);
  EXPECT_EQ(log.docs().front().data().at("action").toString(), QStringLiteral("createdOrganization"));
  EXPECT_EQ(log.docs().front().data().at("actorName").toString(), QStringLiteral("Cy Player"));
}

TEST_F(CreateOrganizationTest, BadFieldsAndSignedOutCallersAreRefusedAndWriteNothing) {
  struct Case {
    const char* key;
    QVariant value;
  };
  // Near misses stand beside plain ones: 51 characters is one over the limit, "#1F5FA" is one
  // digit short, and "#1F5FA8;x" starts with a good colour but goes on. An invalid QVariant stands
  // for leaving the field out.
  const Case cases[] = {{"name", "   "},       {"name", QString(51, QLatin1Char('x'))},
                        {"name", 7},           {"sport", "curling"},
                        {"sport", QVariant()}, {"colorHex", "#1F5FA"},
                        {"colorHex", "red"},   {"colorHex", "#1F5FA8;x"}};
  for (const Case& c : cases) {
    QVariantMap request = valid();
    if (c.value.isValid())
      request.insert(c.key, c.value);
    else
      request.remove(c.key);
    EXPECT_EQ(callCode("cy", "createOrganization", request), QStringLiteral("invalid-argument"))
        << c.key << " " << qPrintable(c.value.toString());
  }
  harness.signOut();
  // Called directly, since callCode would sign someone in first. The request is valid, which
  // leaves the missing sign-in as the reason to refuse.
  EXPECT_EQ(platform::testing::codeOf(
                [&] { harness.await(harness.functions().httpsCallable("createOrganization").call(valid())); }),
            QStringLiteral("unauthenticated"));
  // Counted after the refused calls; the one league expected is the fixture's own.
  EXPECT_EQ(harness.await(harness.trusted().collection("organizations").get()).docs().size(), 1u) << "only o1";
  EXPECT_TRUE(stored("users/" + cy)->at("orgIds").toArray().empty());
}

// The other side of the limit: 50 passes where 51 is refused above.
TEST_F(CreateOrganizationTest, AFiftyCharacterNameIsKept) {
  QVariantMap request = valid();
  request.insert("name", QString(50, QLatin1Char('x')));
  const QString orgId = create("cy", request).value("orgId").toString();
  EXPECT_EQ(stored("organizations/" + orgId)->at("name").toString().size(), 50);
}

}  // namespace
}  // namespace qv::backend::leagues
