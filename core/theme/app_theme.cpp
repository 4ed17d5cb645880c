#include "core/theme/app_theme.h"

namespace qv::core {

AppTheme themeFromScheme(const ColorScheme& scheme) {
  AppTheme theme;
  theme.scheme = scheme;
  theme.text = appTextTheme(baseTypeScale(), scheme);
  theme.pav = pavThemeFromScheme(scheme);
  return theme;
}

AppTheme lightTheme() { return themeFromScheme(lightColorScheme()); }

AppTheme darkTheme() { return themeFromScheme(darkColorScheme()); }

}  // namespace qv::core
