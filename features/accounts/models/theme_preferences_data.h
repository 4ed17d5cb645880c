#pragma once

#include "core/records/record.h"

namespace qv::accounts {

QV_ENUM(ThemeMode, system, light, dark);

// The theme choice kept in the device preferences: `theme_mode` holds the
// mode's name, `use_material_3` the flag (read at start, written back with
// every theme change).
struct ThemePreferencesData {
  bool useMaterial3 = false;
  ThemeMode themeMode = ThemeMode::system;

  QV_RECORD(ThemePreferencesData, QV_F(useMaterial3).orDefault(), QV_F(themeMode).orDefault())
};

}  // namespace qv::accounts
