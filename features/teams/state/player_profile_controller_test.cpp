// Saving the member's own profile: the person's fields to the user document,
// the team's to the season's roster entry, under the access rules.
#include "features/teams/state/player_profile_controller.h"

#include <gtest/gtest.h>

#include "features/teams/state/teams_client_fixture.h"
#include "platform/state/container.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

// Ada starts signed in with team t1 in her list and season s1 running, but with no membership
// seeded. A test that expects a roster write to pass adds the member itself, with the role the
// access rules should see.
class PlayerProfileTest : public testing::TeamsClientTest {
 protected:
  PlayerProfileTest() {
    uid = signInWithTeams("ada", {"t1"});
    seed.team("t1", {{"currentSeasonId", "s1"}});
    seed.season("t1", "s1", 1);
  }

  // Runs one save to its end and copies the provider's state into `state`. The listener is taken
  // before the call and held until that copy, so a test can check the returned flag and the state
  // left behind by the same save.
  bool save(OwnProfile profile, bool wholeEntry = false) {
    const auto listened = harness.container().listen(playerProfileProvider, [](const auto*, const auto&) {});
    auto controller = harness.container().read(playerProfileProvider.notifier());
    const bool saved = harness.await(controller->saveOwnProfile(std::move(profile), wholeEntry));
    state = listened.read();
    return saved;
  }
  OwnProfile profile() const { return OwnProfile{.teamId = "t1", .seasonId = QString("s1")}; }
  // Reads the stored document instead of a provider, so the checks see what was really written.
  // Tests that expect no entry ask hasEntry() instead.
  docdb::Map entry() { return seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).data(); }
  bool hasEntry() { return seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).exists(); }
  docdb::Map user() { return seed.get("users/" + uid).data(); }

  QString uid;
  // Starts as loading, so the signed-out test's check that it is not loading can pass only after
  // save() has copied the provider's own state over it.
  platform::state::AsyncValue<platform::state::Empty> state =
      platform::state::AsyncValue<platform::state::Empty>::loading();
};

TEST_F(PlayerProfileTest, PersonFieldsGoToTheUserDocumentAndAStoredPhoneStays) {
  seed.member("t1", uid, "player");
  seed.user(
      uid,
      {{"displayName", "ada"}, {"teamIds", docdb::Array{"t1"}}, {"phoneNumber", "555-0100"}, {"heightInches", 70}});
  // Height and phone are left out on purpose: the seeded 70 and 555-0100 must survive a save that
  // gives only weight and handedness.
  OwnProfile fields = profile();
  fields.weightLbs = 150;
  fields.handedness = accounts::Handedness::left;
  ASSERT_TRUE(save(fields));
  const docdb::Map stored = user();
  EXPECT_EQ(stored.at("weightLbs"), docdb::Value(150));
  EXPECT_EQ(stored.at("handedness"), docdb::Value("left"));
  EXPECT_EQ(stored.at("heightInches"), docdb::Value(70));
  EXPECT_EQ(stored.at("phoneNumber"), docdb::Value("555-0100"));
  EXPECT_EQ(stored.at("displayName"), docdb::Value("ada"));
  // Nothing for the roster: the entry is not touched.
  EXPECT_FALSE(hasEntry());
}

TEST_F(PlayerProfileTest, APlayerWritesOnlyTheGivenRosterFields) {
  seed.member("t1", uid, "player");
  // Seeded inactive because a whole-entry write stores `active` as true: if this save replaced the
  // entry instead of merging into it, the flag would flip.
  seed.rosterEntry("t1", "s1", uid, {{"active", false}, {"position", "Keeper"}, {"jerseyNumber", 9}});
  OwnProfile fields = profile();
  fields.name = "Ada L";
  // An empty position counts as not given, so Keeper must stay.
  fields.position = "";
  ASSERT_TRUE(save(fields));
  const docdb::Map stored = entry();
  EXPECT_EQ(stored.at("displayName"), docdb::Value("Ada L"));
  EXPECT_EQ(stored.at("position"), docdb::Value("Keeper"));
  EXPECT_EQ(stored.at("jerseyNumber"), docdb::Value(9));
  EXPECT_EQ(stored.at("active"), docdb::Value(false));
  EXPECT_EQ(stored.at("managerOnly"), docdb::Value(false));
}

TEST_F(PlayerProfileTest, AManagerOnlyManagerWritesTheWholeEntry) {
  seed.member("t1", uid, "coach");
  // Position and number are stored first so that the nulls expected below can come only from the
  // whole write replacing them; a merge would keep Keeper and 9.
  seed.rosterEntry("t1", "s1", uid, {{"position", "Keeper"}, {"jerseyNumber", 9}});
  OwnProfile fields = profile();
  fields.name = "Coach Ada";
  fields.managerOnly = true;
  ASSERT_TRUE(save(fields, true));
  const docdb::Map stored = entry();
  EXPECT_EQ(stored.at("managerOnly"), docdb::Value(true));
  EXPECT_TRUE(stored.at("position").isNull());
  EXPECT_TRUE(stored.at("jerseyNumber").isNull());
  EXPECT_EQ(stored.at("active"), docdb::Value(true));
}

TEST_F(PlayerProfileTest, WithoutASeasonOnlyThePersonIsSaved) {
  seed.member("t1", uid, "player");
  OwnProfile fields = profile();
  // The name would be enough for a roster write, but without a season there is no entry to put it
  // in; the height still reaches the user document.
  fields.seasonId.reset();
  fields.name = "Ada";
  fields.heightInches = 72;
  ASSERT_TRUE(save(fields));
  EXPECT_EQ(user().at("heightInches"), docdb::Value(72));
  EXPECT_FALSE(hasEntry());
}

TEST_F(PlayerProfileTest, ARefusedRosterWriteIsAFailure) {
  // Not a member of the team: the roster rules refuse the entry.
  OwnProfile fields = profile();
  // One roster field is enough to make the save attempt the entry, and the refusal must show both
  // in the returned flag and as an error in the state.
  fields.name = "Ada";
  EXPECT_FALSE(save(fields));
  EXPECT_TRUE(state.hasError());
  EXPECT_FALSE(hasEntry());
}

TEST_F(PlayerProfileTest, SignedOutNothingIsSavedAndTheStateStays) {
  harness.signOut();
  EXPECT_FALSE(save(profile()));
  EXPECT_FALSE(state.hasError());
  EXPECT_FALSE(state.isLoading());
}

}  // namespace
}  // namespace qv::teams
