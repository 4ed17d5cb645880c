/*
 * Checks the providers that remember a pending invite, the last viewed team and league, and which
 * of the two surfaces was shown last. The tests read the providers through a container, change
 * them through their notifiers, and then compare the provider's value with the text in an
 * in-memory preferences store. That shows both sides of a save: what the app sees at once and what
 * the next start would find.
 */
#include "app/state/last_viewed_providers.h"

#include <gtest/gtest.h>

#include "core/services/startup_providers.h"
#include "platform/device/preferences_store.h"
#include "platform/state/container.h"

namespace qv::app {
namespace {

namespace state = platform::state;

class LastViewedTest : public ::testing::Test {
 protected:
  // Declared before the container, which holds a raw pointer to it: members are destroyed in
  // reverse order, so the store outlives the container.
  std::unique_ptr<platform::device::PreferencesStore> store = platform::device::PreferencesStore::inMemory();
  state::Container container{{core::sharedPreferencesProvider.overrideWithValue(store.get())}};
};

TEST_F(LastViewedTest, FreshInstallHasNothing) {
  EXPECT_EQ(container.read(pendingInviteProvider), std::nullopt);
  EXPECT_EQ(container.read(lastViewedTeamProvider), std::nullopt);
  EXPECT_EQ(container.read(lastViewedLeagueProvider), std::nullopt);
  EXPECT_FALSE(container.read(lastViewedWasTeamProvider));
}

TEST_F(LastViewedTest, PendingInviteIsSavedAndClearedToTheEmptyText) {
  container.read(pendingInviteProvider.notifier())->savePendingInvite(QStringLiteral("/join?code=AB12"));
  EXPECT_EQ(container.read(pendingInviteProvider), QStringLiteral("/join?code=AB12"));
  EXPECT_EQ(store->getString(QStringLiteral("pending_invite_location")), QStringLiteral("/join?code=AB12"));
  container.read(pendingInviteProvider.notifier())->clearPendingInvite();
  EXPECT_EQ(container.read(pendingInviteProvider), std::nullopt);
  // Clearing leaves an empty text under the key, while the provider reports none.
  EXPECT_EQ(store->getString(QStringLiteral("pending_invite_location")), QString());
}

TEST_F(LastViewedTest, SurfaceIsWrittenOnlyWhenItChanges) {
  auto surface = container.read(lastViewedWasTeamProvider.notifier());
  surface->saveLastViewedSurface(true);
  EXPECT_EQ(store->getString(QStringLiteral("last_viewed_surface")), QStringLiteral("team"));
  // Removing the key directly leaves the provider still holding true, so a repeated write would
  // show up as the key coming back.
  store->remove(QStringLiteral("last_viewed_surface"));
  surface->saveLastViewedSurface(true);  // unchanged: no second write
  EXPECT_FALSE(store->contains(QStringLiteral("last_viewed_surface")));
  surface->saveLastViewedSurface(false);
  EXPECT_EQ(store->getString(QStringLiteral("last_viewed_surface")), QStringLiteral("league"));
}

// Real values are saved first, so the empty saves have something to replace in both the provider
// and the store.
TEST_F(LastViewedTest, SavingTheEmptyTextIsNone) {
  container.read(lastViewedTeamProvider.notifier())->saveLastViewedTeam(QStringLiteral("team-1"));
  container.read(lastViewedLeagueProvider.notifier())->saveLastViewedLeague(QStringLiteral("league-1"));
  container.read(pendingInviteProvider.notifier())->savePendingInvite(QStringLiteral("/join?code=AB12"));
  container.read(lastViewedTeamProvider.notifier())->saveLastViewedTeam(QString());
  container.read(lastViewedLeagueProvider.notifier())->saveLastViewedLeague(QString());
  container.read(pendingInviteProvider.notifier())->savePendingInvite(QString());
  EXPECT_EQ(container.read(lastViewedTeamProvider), std::nullopt);
  EXPECT_EQ(container.read(lastViewedLeagueProvider), std::nullopt);
  EXPECT_EQ(container.read(pendingInviteProvider), std::nullopt);
  EXPECT_EQ(store->getString(QStringLiteral("last_viewed_team_id")), QString());
  EXPECT_EQ(store->getString(QStringLiteral("last_viewed_league_id")), QString());
}

// The match with "team" is exact: "Team" differs by case alone and still reads false.
TEST(LastViewedReadTest, AnySurfaceButTeamReadsFalse) {
  for (const char* stored : {"league", "Team", "other"}) {
    auto store = platform::device::PreferencesStore::inMemory();
    // Stored before the container is built, so the provider's first read already finds it; a fresh
    // store and container per text keep the rounds apart.
    store->setString(QStringLiteral("last_viewed_surface"), QString::fromLatin1(stored));
    state::Container container{{core::sharedPreferencesProvider.overrideWithValue(store.get())}};
    EXPECT_FALSE(container.read(lastViewedWasTeamProvider)) << stored;
  }
}

}  // namespace
}  // namespace qv::app
