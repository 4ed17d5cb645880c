// A league's settings actions through the access rules and the callables.
#include "features/leagues/state/org_settings_actions.h"

#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/leagues/leagues_server.h"
#include "features/leagues/data/leagues_fixture.h"
#include "platform/state/container.h"
#include "platform/testing/support/error_code.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

// Drives the controller against the installed accounts and leagues servers, with ada as owner and
// bob as plain admin of league o1. Each case reads stored documents back, so it covers an action's
// answer and its effect together.
class OrgSettingsActionsTest : public ::testing::Test {
 protected:
  OrgSettingsActionsTest()
      : harness(
            {.serverFeatures = {&backend::accounts::installAccountsServer, &backend::leagues::installLeaguesServer}}) {
    // Signing in yields the ids that the seeds need. Ada is the last one signed in here, so run
    // signs in by name before its action.
    admin = harness.signIn("bob");
    owner = harness.signIn("ada");
    seed.organization("o1", {{"name", "Metro"}, {"createdBy", owner}, {"sport", "soccer"}});
    seed.admin("o1", owner, "owner");
    seed.admin("o1", admin, "admin");
  }
  // Runs one action as `name` and hands back its answer and the state after it.
  std::pair<bool, platform::state::AsyncValue<platform::state::Empty>> run(
      const QString& name, const std::function<platform::async::Task<bool>(OrgSettingsActions&)>& action) {
    harness.signIn(name);
    // The listener does nothing; the subscription is held through the action so that the state can
    // be read from it before it leaves scope.
    const auto listened = harness.container().listen(orgSettingsProvider("o1"), [](const auto*, const auto&) {});
    auto controller = harness.container().read(orgSettingsProvider("o1").notifier());
    const bool done = harness.await(action(*controller));
    return {done, listened.read()};
  }
  docdb::Map league() { return seed.get("organizations/o1").data(); }

  // Declared before seed, which is constructed from it; members are built in declaration order.
  platform::testing::FeatureHarness harness;
  testing::LeagueSeeds seed{harness};
  QString owner, admin;
};

TEST_F(OrgSettingsActionsTest, AnAdminWritesTheProfileAndChoosingTheSameSportWritesAgain) {
  EXPECT_TRUE(run("bob", [](OrgSettingsActions& a) { return a.setLeagueName("Metro Rec"); }).first);
  EXPECT_TRUE(run("bob", [](OrgSettingsActions& a) { return a.setLeagueTimezone("America/Denver"); }).first);
  EXPECT_TRUE(run("bob", [](OrgSettingsActions& a) { return a.setLeagueColor("#2F8F5B"); }).first);
  EXPECT_EQ(league().at("name").toString(), "Metro Rec");
  EXPECT_EQ(league().at("timezone").toString(), "America/Denver");
  EXPECT_EQ(league().at("colorHex").toString(), "#2F8F5B");
  // The league was seeded with soccer, so the stored value cannot show the write. The true answer
  // shows that the rules accept a write that changes nothing.
  EXPECT_TRUE(run("bob", [](OrgSettingsActions& a) { return a.setLeagueSport(teams::TeamSport::soccer); }).first);
  EXPECT_EQ(league().at("sport").toString(), "soccer");
}

TEST_F(OrgSettingsActionsTest, ArchivingIsTheOwnersAndAFailureIsTheErrorState) {
  // Bob is an admin but not the owner. The false answer alone would not tell a refusal from
  // another failure, so the error code is checked too.
  const auto refused = run("bob", [](OrgSettingsActions& a) { return a.archiveLeague(); });
  EXPECT_FALSE(refused.first);
  ASSERT_TRUE(refused.second.hasError());
  EXPECT_EQ(platform::testing::errorCode(refused.second.error()->exception), "permission-denied");

  EXPECT_TRUE(run("ada", [](OrgSettingsActions& a) { return a.archiveLeague(); }).first);
  EXPECT_EQ(league().at("status").toString(), "archived");
  EXPECT_TRUE(run("ada", [](OrgSettingsActions& a) { return a.unarchiveLeague(); }).first);
  EXPECT_EQ(league().at("status").toString(), "active");
}

TEST_F(OrgSettingsActionsTest, AnAdminLeavesButTheOwnerCannot) {
  EXPECT_FALSE(run("ada", [](OrgSettingsActions& a) { return a.leaveLeague(); }).first);
  EXPECT_TRUE(run("bob", [](OrgSettingsActions& a) { return a.leaveLeague(); }).first);
  EXPECT_FALSE(seed.get("organizations/o1/admins/" + admin).exists());
}

TEST_F(OrgSettingsActionsTest, TheLinkAnswersItsShareIdAndAFailedEnableAnswersNone) {
  // Works without run because enablePublicLink answers an optional id instead of a bool, and one
  // subscription serves all three calls.
  harness.signIn("bob");
  const auto listened = harness.container().listen(orgSettingsProvider("o1"), [](const auto*, const auto&) {});
  auto controller = harness.container().read(orgSettingsProvider("o1").notifier());
  const std::optional<QString> shareId = harness.await(controller->enablePublicLink());
  ASSERT_TRUE(shareId);
  EXPECT_EQ(league().at("publicShareId").toString(), *shareId);
  EXPECT_TRUE(harness.await(controller->disablePublicLink()));
  EXPECT_FALSE(league().contains("publicShareId"));

  // Written straight to the document, because bob may not archive through the callable. Enabling
  // the link on an archived league must fail, giving none and leaving the error in the state.
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  EXPECT_EQ(harness.await(controller->enablePublicLink()), std::nullopt);
  EXPECT_TRUE(listened.read().hasError());
}

TEST_F(OrgSettingsActionsTest, TheLogoGoesAsBase64AndTheOwnerDeletesTheLeague) {
  // The macro keeps the embedded zero bytes; building from a plain char pointer would stop at the
  // first one, after four bytes.
  const QByteArray jpeg = QByteArrayLiteral("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\xFF\xD9");
  EXPECT_TRUE(run("bob", [jpeg](OrgSettingsActions& a) { return a.uploadLeagueLogo(jpeg); }).first);
  EXPECT_TRUE(league().at("logoUrl").toString().startsWith("/files/"));
  // The request still claims image/jpeg and the action checks no bytes, so the refusal comes from
  // the call.
  EXPECT_FALSE(run("bob", [](OrgSettingsActions& a) { return a.uploadLeagueLogo("not a jpeg"); }).first);

  // The refusal is tried first, while the league still exists; then the owner's call removes the
  // document.
  EXPECT_FALSE(run("bob", [](OrgSettingsActions& a) { return a.deleteLeague(); }).first);
  EXPECT_TRUE(run("ada", [](OrgSettingsActions& a) { return a.deleteLeague(); }).first);
  EXPECT_FALSE(seed.get("organizations/o1").exists());
}

}  // namespace
}  // namespace qv::leagues
