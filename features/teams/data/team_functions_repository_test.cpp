// The team callables through the repository: against the real teams
// backend end to end, and against a scripted backend that shows the request
// maps as sent and the answers the repository refuses.
#include "features/teams/data/team_functions_repository.h"

#include <gtest/gtest.h>

#include "backend/core/backend.h"
#include "backend/core/server_install.h"
#include "backend/teams/teams_server.h"
#include "core/records/record_errors.h"
#include "features/teams/data/teams_fixture.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using platform::testing::codeOf;

// Works on the real teams backend: the repository makes the calls, and the stored documents are
// then read back to see what they did.
class TeamFunctionsRepositoryTest : public ::testing::Test {
 protected:
  TeamFunctionsRepositoryTest() {
    // The order matters: ada signs in last and is therefore the current user when a test starts.
    // Both uids are kept for building document paths.
    bob = harness.signIn("bob");
    ada = harness.signIn("ada");
  }
  template <class T>
  T await(platform::async::Task<T> task) {
    return harness.await(std::move(task));
  }
  QString stored(const QString& path, const QString& key) {
    const docdb::DocumentSnapshot snapshot = seeds.get(path);
    const docdb::Value* value = snapshot.get(key);
    return value && value->type() == docdb::ValueType::String ? value->toString() : QStringLiteral("<none>");
  }

  // Must be declared before the seeds and the repository, whose initialisers use it; members are
  // built in order of declaration.
  platform::testing::FeatureHarness harness{{.serverFeatures = {&backend::teams::installTeamsServer}}};
  testing::TeamSeeds seeds{harness};
  TeamFunctionsRepository repository{harness.functions()};
  QString ada, bob;
};

// The season's name is optional: with one, the team points to a new season document; without one,
// currentSeasonId is not set. In both cases the creator's user document gains the team's id, in
// order of creation.
TEST_F(TeamFunctionsRepositoryTest, CreatingATeamWithAndWithoutASeason) {
  const QString withSeason = await(repository.createTeam("Otters", TeamSport::fieldHockey, "Fall", std::nullopt));
  const QString seasonId = stored("teams/" + withSeason, "currentSeasonId");
  EXPECT_EQ(stored("teams/" + withSeason + "/seasons/" + seasonId, "name"), "Fall");
  EXPECT_EQ(stored("teams/" + withSeason + "/members/" + ada, "role"), "admin");
  EXPECT_EQ(stored("teams/" + withSeason, "sport"), "fieldHockey");

  const QString bare = await(repository.createTeam("Herons", TeamSport::soccer, std::nullopt, std::nullopt));
  EXPECT_EQ(stored("teams/" + bare, "currentSeasonId"), "<none>");
  EXPECT_EQ(*seeds.get("users/" + ada).get("teamIds"), docdb::Value(docdb::Array{withSeason, bare}));
}

// Follows an invite through its life, changing the signed-in user as the steps require: ada
// issues, bob redeems, ada mails and revokes.
TEST_F(TeamFunctionsRepositoryTest, AnInviteIsIssuedLookedUpRedeemedAndRevoked) {
  const QString teamId = await(repository.createTeam("Otters", TeamSport::soccer, std::nullopt, std::nullopt));
  const QString code = await(repository.createInvite(teamId, TeamRole::captain, std::nullopt));
  // The code is sent in lower case to show that the backend finds it regardless of case.
  const InviteInfo info = await(repository.getInviteInfo(code.toLower()));
  EXPECT_EQ(info, (InviteInfo{.accentHex = "#10B981",
                              .invitedEmail = std::nullopt,
                              .role = "captain",
                              .sport = "soccer",
                              .teamName = "Otters",
                              .valid = true}));

  harness.signIn("bob");
  EXPECT_EQ(await(repository.redeemInvite(code)), (JoinResult{.alreadyMember = false, .teamId = teamId}));
  // Redeeming twice is no error: the second answer names the same team and reports the membership
  // that already exists.
  EXPECT_EQ(await(repository.redeemInvite(code)), (JoinResult{.alreadyMember = true, .teamId = teamId}));
  EXPECT_EQ(stored("teams/" + teamId + "/members/" + bob, "role"), "captain");
  // Bob is still signed in, now as a captain, and that role may not invite an admin.
  EXPECT_EQ(codeOf([&] { await(repository.createInvite(teamId, TeamRole::admin, std::nullopt)); }), "permission-denied")
      << "a captain inviting an admin";

  harness.signIn("ada");
  const QString mailed = await(repository.createInvite(teamId, TeamRole::player, "pat@example.com"));
  EXPECT_EQ(await(repository.getInviteInfo(mailed)).invitedEmail, QStringLiteral("pat@example.com"));
  // The blanks around the address are deliberate: the stored one must come out trimmed.
  await(repository.resendTeamInvite(teamId, mailed, "  lee@example.com "));
  EXPECT_EQ(stored("teams/" + teamId + "/pendingInvites/" + mailed, "email"), "lee@example.com");
  await(repository.revokeTeamInvite(teamId, code));
  // A revoked code makes the lookup itself fail, which differs from an answer with valid set to
  // false.
  EXPECT_EQ(codeOf([&] { await(repository.getInviteInfo(code)); }), "not-found");
}

// One team passes through all these steps, so their order counts: bob has to join before he can be
// promoted, and the team must still exist until the last step.
TEST_F(TeamFunctionsRepositoryTest, MemberActionsLeavingDeletingThePhotoAndTheSport) {
  const QString teamId = await(repository.createTeam("Otters", TeamSport::soccer, "Fall", std::nullopt));
  const QString code = await(repository.createInvite(teamId, TeamRole::coach, std::nullopt));
  harness.signIn("bob");
  await(repository.redeemInvite(code));
  EXPECT_EQ(codeOf([&] { await(repository.promoteToManager(teamId, ada, TeamRole::admin)); }), "permission-denied")
      << "a coach promoting to admin";

  harness.signIn("ada");
  // The lambda hands the caught exception out so that its code can be checked. If leaving
  // succeeded, the logic_error would fail the test instead of letting it go on.
  const platform::functions::FunctionsException refused = [&] {
    try {
      await(repository.leaveTeam(teamId));
    } catch (const FunctionsException& error) {
      return error;
    }
    throw std::logic_error("the last admin left");
  }();
  EXPECT_EQ(refused.code(), "failed-precondition");
  // Works now because ada, an admin, is signed in; bob was refused the same kind of call above.
  await(repository.promoteToManager(teamId, bob, TeamRole::admin));
  EXPECT_EQ(stored("teams/" + teamId + "/members/" + bob, "role"), "admin");

  const QByteArray jpeg = QByteArrayLiteral("\xFF\xD8\xFF\xE0 a photo");
  const QString photoUrl = await(repository.uploadTeamPhoto(teamId, jpeg));
  EXPECT_EQ(stored("teams/" + teamId, "photoUrl"), photoUrl);
  // The request still declares image/jpeg, so the refusal comes from the bytes, which start like a
  // GIF.
  EXPECT_EQ(codeOf([&] { await(repository.uploadTeamPhoto(teamId, "GIF89a")); }), "invalid-argument");

  await(repository.changeTeamSport(teamId, TeamSport::hockey));
  EXPECT_EQ(stored("teams/" + teamId, "sport"), "hockey");

  await(repository.removeMember(teamId, bob));
  // Removal deletes the member document itself and does not merely mark it.
  EXPECT_FALSE(seeds.get("teams/" + teamId + "/members/" + bob).exists());
  await(repository.deleteTeam(teamId));
  EXPECT_FALSE(seeds.get("teams/" + teamId).exists());
  // The list is left empty, not removed, once the only team is gone.
  EXPECT_EQ(*seeds.get("users/" + ada).get("teamIds"), docdb::Value(docdb::Array{}));
}

// A backend whose every team callable records its request and answers what
// the test scripted.
struct Script {
  // The name and request are those of the latest call; a further call overwrites them. The answer
  // stays until a test replaces it.
  QString called;
  QVariantMap request;
  QVariantMap answer;
};
// Shared state is needed because the installer is passed as a plain function and cannot capture a
// fixture's members.
Script& script() {
  static Script shared;
  return shared;
}

// Answers with a copy, so one scripted answer serves any number of calls.
platform::async::Task<QVariantMap> scriptedAnswer(QString name, QVariantMap request) {
  script().called = name;
  script().request = std::move(request);
  co_return QVariantMap(script().answer);
}

void installScriptedTeams(backend::ServerInstall& install) {
  // A callable has to be listed here before a test can script it.
  for (const char* name :
       {"createTeam", "getInviteInfo", "createInvite", "redeemInvite", "revokeTeamInvite", "resendTeamInvite",
        "removeMember", "promoteToManager", "leaveTeam", "deleteTeam", "uploadTeamPhoto", "changeTeamSport"}) {
    const QString callable = QString::fromLatin1(name);
    // Captures the name by value, since the loop's string is gone by the time the handler runs.
    install.callables.registerCallable(callable, [callable](backend::CallableRequest request) {
      return scriptedAnswer(callable, std::move(request.data));
    });
  }
}

class ScriptedTeamFunctionsTest : public ::testing::Test {
 protected:
  ScriptedTeamFunctionsTest() {
    // Clears what the previous test left in the shared script.
    script() = Script{};
    harness.signIn("ada");
  }
  // The request the task sent, once it is known to have gone to `callable`.
  template <class T>
  QVariantMap sent(platform::async::Task<T> task, const QString& callable) {
    harness.await(std::move(task));
    EXPECT_EQ(script().called, callable);
    return script().request;
  }

  platform::testing::FeatureHarness harness{{.serverFeatures = {&installScriptedTeams}}};
  TeamFunctionsRepository repository{harness.functions()};
};

TEST_F(ScriptedTeamFunctionsTest, RequestsCarryOnlyTheKeysGiven) {
  // One answer serves all the calls below: it holds the keys that their methods require, and those
  // a method does not read are ignored.
  script().answer = {{"teamId", "t1"}, {"code", "ABCDEFGH"}, {"photoUrl", "http://x/p"}};
  using Map = QVariantMap;
  // Whole maps are compared, so an optional key sent as null would fail as surely as a wrong
  // value.
  EXPECT_EQ(sent(repository.createTeam("Otters", TeamSport::flagFootball, std::nullopt, std::nullopt), "createTeam"),
            (Map{{"name", "Otters"}, {"sport", "flagFootball"}}));
  EXPECT_EQ(sent(repository.createTeam("Otters", TeamSport::soccer, "Fall", "o1"), "createTeam"),
            (Map{{"name", "Otters"}, {"sport", "soccer"}, {"seasonName", "Fall"}, {"orgId", "o1"}}));
  EXPECT_EQ(sent(repository.createInvite("t1", TeamRole::coach, std::nullopt), "createInvite"),
            (Map{{"teamId", "t1"}, {"role", "coach"}}));
  EXPECT_EQ(sent(repository.createInvite("t1", TeamRole::player, "pat@example.com"), "createInvite"),
            (Map{{"teamId", "t1"}, {"role", "player"}, {"email", "pat@example.com"}}));
  EXPECT_EQ(sent(repository.resendTeamInvite("t1", "ABCDEFGH", std::nullopt), "resendTeamInvite"),
            (Map{{"teamId", "t1"}, {"code", "ABCDEFGH"}}));
  EXPECT_EQ(sent(repository.resendTeamInvite("t1", "ABCDEFGH", "lee@example.com"), "resendTeamInvite"),
            (Map{{"teamId", "t1"}, {"code", "ABCDEFGH"}, {"email", "lee@example.com"}}));
  EXPECT_EQ(sent(repository.revokeTeamInvite("t1", "ABCDEFGH"), "revokeTeamInvite"),
            (Map{{"teamId", "t1"}, {"code", "ABCDEFGH"}}));
  EXPECT_EQ(sent(repository.removeMember("t1", "u2"), "removeMember"), (Map{{"teamId", "t1"}, {"uid", "u2"}}));
  EXPECT_EQ(sent(repository.promoteToManager("t1", "u2", TeamRole::admin), "promoteToManager"),
            (Map{{"teamId", "t1"}, {"uid", "u2"}, {"role", "admin"}}));
  EXPECT_EQ(sent(repository.leaveTeam("t1"), "leaveTeam"), (Map{{"teamId", "t1"}}));
  EXPECT_EQ(sent(repository.deleteTeam("t1"), "deleteTeam"), (Map{{"teamId", "t1"}}));
  EXPECT_EQ(sent(repository.changeTeamSport("t1", TeamSport::hockey), "changeTeamSport"),
            (Map{{"teamId", "t1"}, {"sport", "hockey"}}));
  // The four bytes become eight characters, the last two being padding. The content type is
  // image/jpeg whatever the bytes are.
  EXPECT_EQ(sent(repository.uploadTeamPhoto("t1", "\x89PNG"), "uploadTeamPhoto"),
            (Map{{"teamId", "t1"}, {"imageBase64", "iVBORw=="}, {"contentType", "image/jpeg"}}));
}

TEST_F(ScriptedTeamFunctionsTest, AnswersWithoutAKeyOrOfTheWrongTypeFailTheCall) {
  // A generic lambda, because the tasks differ in their result type. Only a TypeError counts as
  // the expected failure; another exception escapes and fails the test.
  const auto typeError = [&](auto task) {
    try {
      harness.await(std::move(task));
    } catch (const core::TypeError&) {
      return true;
    }
    return false;
  };
  // The key is there but holds a number, which must not be converted to the text "7".
  script().answer = {{"teamId", 7}};
  EXPECT_TRUE(typeError(repository.createTeam("Otters", TeamSport::soccer, std::nullopt, std::nullopt)));
  script().answer = {};
  EXPECT_TRUE(typeError(repository.createInvite("t1", TeamRole::player, std::nullopt)));
  EXPECT_TRUE(typeError(repository.uploadTeamPhoto("t1", "\xFF\xD8\xFF")));
  // The team's id is fine here, so the failure can come only from the flag: optional allows
  // absence, not text.
  script().answer = {{"teamId", "t1"}, {"alreadyMember", "yes"}};
  EXPECT_TRUE(typeError(repository.redeemInvite("ABCDEFGH")));
  script().answer = {{"teamName", "Otters"}, {"role", "player"}, {"sport", "soccer"}};
  EXPECT_TRUE(typeError(repository.getInviteInfo("ABCDEFGH"))) << "no valid: an error, not invalid";
  // A number 1 is refused too, although QVariant would convert it to true.
  script().answer = {{"teamName", "Otters"}, {"role", "player"}, {"sport", "soccer"}, {"valid", 1}};
  EXPECT_TRUE(typeError(repository.getInviteInfo("ABCDEFGH")));
}

TEST_F(ScriptedTeamFunctionsTest, AbsentOrNullOptionalAnswersReadAsNone) {
  script().answer = {{"teamId", "t1"}};
  EXPECT_EQ(harness.await(repository.redeemInvite("ABCDEFGH")), (JoinResult{.alreadyMember = false, .teamId = "t1"}));
  // A variant holding nullptr stands for an explicit null, as opposed to the missing key above.
  script().answer = {{"teamId", "t1"}, {"alreadyMember", QVariant::fromValue(nullptr)}};
  EXPECT_FALSE(harness.await(repository.redeemInvite("ABCDEFGH")).alreadyMember);
  // An answer with valid false is still read in full: it carries the team's fields and raises no
  // error.
  script().answer = {{"teamName", "Otters"},
                     {"role", "player"},
                     {"sport", "soccer"},
                     {"valid", false},
                     {"invitedEmail", QVariant::fromValue(nullptr)}};
  const InviteInfo info = harness.await(repository.getInviteInfo("ABCDEFGH"));
  EXPECT_FALSE(info.valid);
  EXPECT_EQ(info.invitedEmail, std::nullopt);
  EXPECT_EQ(info.accentHex, std::nullopt) << "an older server's answer falls back to the name's colour";
}

}  // namespace
}  // namespace qv::teams
