/*
 * Checks key scoping, provider names and the start-up providers. The fixture puts an in-memory
 * store behind sharedPreferencesProvider, so services read from the container all write to one
 * store and the tests can look at the raw keys in it.
 */
#include "core/services/preferences_service.h"

#include <gtest/gtest.h>

#include "platform/device/preferences_store.h"
#include "platform/state/container.h"

namespace qv::core {
namespace {

namespace state = platform::state;

class PreferencesServiceTest : public ::testing::Test {
 protected:
  // Declared before the container, so it is built first and destroyed last; the container holds
  // only a raw pointer to it.
  std::unique_ptr<platform::device::PreferencesStore> store = platform::device::PreferencesStore::inMemory();
  state::Container container{{sharedPreferencesProvider.overrideWithValue(store.get())}};
};

TEST_F(PreferencesServiceTest, ScopesKeepKeysApart) {
  const PreferencesService app = container.read(appPreferences());
  // The scope here is present but holds an empty text, which is a different family member from no
  // scope at all.
  const PreferencesService empty = container.read(preferencesProvider(PreferenceScope{QString()}));
  const PreferencesService teamA = container.read(teamPreferences(QStringLiteral("a")));
  const PreferencesService teamB = container.read(teamPreferences(QStringLiteral("b")));

  EXPECT_EQ(teamA.scopedPreferenceKey(QStringLiteral("chat_inline_cards_expanded")),
            QStringLiteral("team_a!_chat_inline_cards_expanded"));
  EXPECT_EQ(empty.scopedPreferenceKey(QStringLiteral("theme_mode")), QStringLiteral("theme_mode"));

  // Stored as "team_a!_flag". Team b looks for "team_b!_flag" and the app-wide service for "flag",
  // so both fall back to false.
  teamA.setBoolPreference(QStringLiteral("flag"), true);
  EXPECT_TRUE(teamA.getBoolPreference(QStringLiteral("flag")));
  EXPECT_FALSE(teamB.getBoolPreference(QStringLiteral("flag")));
  EXPECT_FALSE(app.getBoolPreference(QStringLiteral("flag")));
  // Nothing was stored under this key, so the caller's default of true comes back.
  EXPECT_TRUE(app.getBoolPreference(QStringLiteral("never"), true));
  EXPECT_TRUE(app.getStringListPreference(QStringLiteral("event_seen_ids")).isEmpty());

  // Written through the empty scope and removed through no scope: both must reach the same bare
  // key for the last check to hold.
  empty.setStringPreference(QStringLiteral("pending_invite_location"), QString());
  EXPECT_TRUE(store->contains(QStringLiteral("pending_invite_location")));  // cleared, not removed
  app.removePreference(QStringLiteral("pending_invite_location"));
  EXPECT_FALSE(store->contains(QStringLiteral("pending_invite_location")));
}

TEST_F(PreferencesServiceTest, MembersPrintTheirScope) {
  EXPECT_EQ(appPreferences().toString(), QStringLiteral("preferencesProvider(null)"));
  EXPECT_EQ(teamPreferences(QStringLiteral("t1")).toString(), QStringLiteral("preferencesProvider(team_t1)"));
}

// With no overrides in the container, each provider's own create function runs, and it does
// nothing but throw.
TEST(StartupProvidersTest, ReadingWithoutTheOverrideIsAProgrammingFault) {
  state::Container container;
  EXPECT_THROW(container.read(environmentProvider), UnimplementedError);
  EXPECT_THROW(container.read(sharedPreferencesProvider), UnimplementedError);
  EXPECT_THROW(container.read(deviceInfoProvider), UnimplementedError);
  EXPECT_EQ(appTitle(AppEnvironment::prod), QStringLiteral("Quorvale"));
  EXPECT_EQ(appTitle(AppEnvironment::dev), QStringLiteral("Quorvale (dev)"));
}

}  // namespace
}  // namespace qv::core
