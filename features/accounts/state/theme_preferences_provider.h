#pragma once

#include "features/accounts/models/theme_preferences_data.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

inline constexpr const char* kThemeModeKey = "theme_mode";
inline constexpr const char* kUseMaterial3Key = "use_material_3";

// The theme choice, read from the device preferences when first built.
class ThemePreferencesNotifier : public platform::state::Notifier<ThemePreferencesData> {
 public:
  ThemePreferencesData build() override;
  // The new value is seen at once (also for an unchanged mode); both
  // preferences are then written without waiting for the store.
  void setThemeMode(ThemeMode mode);
};

extern const platform::state::NotifierProvider<ThemePreferencesNotifier> themePreferencesProvider;

}  // namespace qv::accounts
