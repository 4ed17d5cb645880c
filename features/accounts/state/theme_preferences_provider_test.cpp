/*
 * Runs the theme preferences notifier against an in-memory preferences store, put in place of the
 * device's by a provider override. Each test makes its own store and reads the provider through a
 * container, so stored names pass through the notifier's build and choices pass back through its
 * writes. The containers get a bare pointer to the store, so the store is declared first and
 * outlives them.
 */
#include "features/accounts/state/theme_preferences_provider.h"

#include <gtest/gtest.h>

#include "core/services/startup_providers.h"
#include "platform/device/preferences_store.h"
#include "platform/state/container.h"

namespace qv::accounts {
namespace {

namespace state = platform::state;

TEST(ThemePreferencesTest, FirstStartIsSystemAndAChoiceIsStoredForTheNextStart) {
  auto store = platform::device::PreferencesStore::inMemory();
  {
    state::Container container{{core::sharedPreferencesProvider.overrideWithValue(store.get())}};
    EXPECT_EQ(container.read(themePreferencesProvider), ThemePreferencesData{});
    container.read(themePreferencesProvider.notifier())->setThemeMode(ThemeMode::dark);
    EXPECT_EQ(container.read(themePreferencesProvider).themeMode, ThemeMode::dark);
    EXPECT_EQ(store->getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
    // The bool was never set, yet it is stored now: choosing a mode writes both keys.
    EXPECT_EQ(store->getBool(QStringLiteral("use_material_3")), false);
  }
  // A second container over the same store stands in for a restart. It shares no notifier state
  // with the first, so dark can only come from the stored name.
  state::Container nextStart{{core::sharedPreferencesProvider.overrideWithValue(store.get())}};
  EXPECT_EQ(nextStart.read(themePreferencesProvider).themeMode, ThemeMode::dark);
}

TEST(ThemePreferencesTest, ChoosingTheCurrentModeStillNotifiesAndWritesAgain) {
  auto store = platform::device::PreferencesStore::inMemory();
  store->setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
  state::Container container{{core::sharedPreferencesProvider.overrideWithValue(store.get())}};
  std::vector<ThemeMode> seen;
  auto listening = container.listen(
      themePreferencesProvider,
      [&](const ThemePreferencesData*, const ThemePreferencesData& next) { seen.push_back(next.themeMode); });
  // With the key gone, the store check below passes only if choosing dark again really writes it.
  store->remove(QStringLiteral("theme_mode"));
  container.read(themePreferencesProvider.notifier())->setThemeMode(ThemeMode::dark);
  // One entry exactly: starting to listen reported nothing, and the repeated choice was announced
  // once.
  EXPECT_EQ(seen, std::vector<ThemeMode>{ThemeMode::dark});
  EXPECT_EQ(store->getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
  EXPECT_EQ(store->getBool(QStringLiteral("use_material_3")), false);
}

TEST(ThemePreferencesTest, PrintedFormAndUnknownStoredMode) {
  EXPECT_EQ(core::printRecord(ThemePreferencesData{}),
            QStringLiteral("ThemePreferencesData(useMaterial3: false, themeMode: ThemeMode.system)"));
  auto store = platform::device::PreferencesStore::inMemory();
  // No ThemeMode is called "sepia", so the mode falls back to system while the bool beside it is
  // still read as stored.
  store->setString(QStringLiteral("theme_mode"), QStringLiteral("sepia"));
  store->setBool(QStringLiteral("use_material_3"), true);
  state::Container container{{core::sharedPreferencesProvider.overrideWithValue(store.get())}};
  const ThemePreferencesData read = container.read(themePreferencesProvider);
  EXPECT_EQ(read.themeMode, ThemeMode::system);
  EXPECT_TRUE(read.useMaterial3);
}

}  // namespace
}  // namespace qv::accounts
