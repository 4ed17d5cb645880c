// inviteInfoProvider against the teams backend, signed out as on the join page.
#include "features/teams/state/invite_info_provider.h"

#include <gtest/gtest.h>

#include "backend/teams/teams_server.h"
#include "features/teams/data/team_functions_repository.h"
#include "platform/state/container.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

// The signed-in user creates the team and the invite, then signs out, so both lookups run with
// nobody signed in.
TEST(InviteInfoProviderTest, ACodeIsLookedUpSignedOutAndAnUnknownOneFails) {
  platform::testing::FeatureHarness harness({.serverFeatures = {&backend::teams::installTeamsServer}});
  harness.signIn("ada");
  const TeamFunctionsRepository functions(harness.functions());
  const QString teamId = harness.await(functions.createTeam("Otters", TeamSport::soccer, std::nullopt, std::nullopt));
  const QString code = harness.await(functions.createInvite(teamId, TeamRole::captain, std::nullopt));
  harness.signOut();

  // Each call listens to the family member for one code. The returned handle has to be held, since
  // it keeps that member in use until the lookup has settled and its state is read.
  const auto keep = [&](const QString& asked) {
    return harness.container().listen(inviteInfoProvider(asked), [](const auto*, const auto&) {});
  };
  // The lower-cased text is itself the family's key, so this lookup goes out as typed and finds
  // the invite only because the server ignores letter case.
  const auto known = keep(code.toLower());
  const auto unknown = keep("ZZZZZZZZ");
  harness.settle();
  ASSERT_TRUE(known.read().value());
  EXPECT_EQ(*known.read().value(), (InviteInfo{.accentHex = "#10B981",
                                               .invitedEmail = std::nullopt,
                                               .role = "captain",
                                               .sport = "soccer",
                                               .teamName = "Otters",
                                               .valid = true}));
  // The failure arrives as the provider's state rather than as an exception thrown at the
  // listener, so the test reads the code from the stored error.
  ASSERT_TRUE(unknown.read().hasError());
  EXPECT_EQ(platform::testing::errorCode(unknown.read().error()->exception), "not-found");
  EXPECT_EQ(inviteInfoProvider("abc").toString(), QStringLiteral("inviteInfoProvider(abc)"));
}

}  // namespace
}  // namespace qv::teams
