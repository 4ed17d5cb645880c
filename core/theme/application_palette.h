#pragma once

#include <QPalette>

#include "core/theme/app_theme.h"

namespace qv::core {

// The stock Qt widgets' colours in a theme: date and time pop-ups, scroll
// bars, context menus, tooltips and file dialogs, which stand outside any
// ThemeScope (pop-ups are windows of their own) and read the application's
// palette.
QPalette applicationPaletteFor(const AppTheme& theme);

// Puts the theme on the whole application: one style that draws from the
// palette (Fusion) and the theme's palette. Called on every theme change.
void applyApplicationTheme(const AppTheme& theme);

// Whether the application's palette is now one of the app's own themes, not
// the desktop's; and whether the desktop's was dark before the first theme
// replaced it (what the "system" mode goes on following).
bool applicationPaletteIsThemed();
bool desktopPaletteWasDark();

}  // namespace qv::core
