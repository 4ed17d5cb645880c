#include "features/accounts/state/theme_preferences_provider.h"

#include "core/services/preferences_service.h"

namespace qv::accounts {

ThemePreferencesData ThemePreferencesNotifier::build() {
  const core::PreferencesService prefs = ref().watch(core::appPreferences());
  const QString stored = prefs.getStringPreference(QString::fromLatin1(kThemeModeKey), QStringLiteral("system"));
  // Only this app writes the key; a name it does not know reads as system.
  return ThemePreferencesData{
      .useMaterial3 = prefs.getBoolPreference(QString::fromLatin1(kUseMaterial3Key)),
      .themeMode = core::enumFromName<ThemeMode>(stored).value_or(ThemeMode::system),
  };
}

void ThemePreferencesNotifier::setThemeMode(ThemeMode mode) {
  const ThemePreferencesData next{.useMaterial3 = state().useMaterial3, .themeMode = mode};
  // An equal state would reach no one; the choice is still news to listeners.
  const bool unchanged = state() == next;
  setState(next);
  if (unchanged) changed();
  const core::PreferencesService prefs = ref().read(core::appPreferences());
  prefs.setStringPreference(QString::fromLatin1(kThemeModeKey), core::enumName(mode));
  prefs.setBoolPreference(QString::fromLatin1(kUseMaterial3Key), next.useMaterial3);
}

const platform::state::NotifierProvider<ThemePreferencesNotifier> themePreferencesProvider(
    "themePreferencesProvider", platform::state::Lifetime::keepAlive);

}  // namespace qv::accounts
