/*
 * Builds complete themes from a colour scheme and blends two themes for animated changes. A scheme
 * feeds both the text styles and the extra PavTheme colours, so light and dark differ only by the
 * scheme passed in. The two blends share the scheme and type scale helpers and differ in whether
 * text sizes move or stay at the first theme's values.
 */
#include "core/theme/app_theme.h"

namespace qv::core {

// The components member is not set here and keeps its default metrics.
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

namespace qv::core {

namespace {

ColorScheme lerpScheme(const ColorScheme& a, const ColorScheme& b, double t) {
  // Copies a whole scheme first, so fields outside the list below, such as the dark flag, jump
  // instead of blending: at t = 0.49 they come from a, at 0.5 from b.
  ColorScheme s = t < 0.5 ? a : b;
  // A colour role missing from this list would switch abruptly at the midpoint, so new roles
  // belong here too.
  QColor ColorScheme::*roles[] = {
      &ColorScheme::primary,
      &ColorScheme::onPrimary,
      &ColorScheme::secondary,
      &ColorScheme::onSecondary,
      &ColorScheme::tertiary,
      &ColorScheme::onTertiary,
      &ColorScheme::error,
      &ColorScheme::onError,
      &ColorScheme::surface,
      &ColorScheme::onSurface,
      &ColorScheme::surfaceContainerLowest,
      &ColorScheme::surfaceContainerLow,
      &ColorScheme::surfaceContainer,
      &ColorScheme::surfaceContainerHigh,
      &ColorScheme::surfaceContainerHighest,
      &ColorScheme::onSurfaceVariant,
      &ColorScheme::outline,
      &ColorScheme::outlineVariant,
      &ColorScheme::shadow,
      &ColorScheme::inverseSurface,
      &ColorScheme::onInverseSurface,
      &ColorScheme::surfaceTint,
      &ColorScheme::background,
      &ColorScheme::onBackground,
  };
  for (auto role : roles) s.*role = lerpColor(a.*role, b.*role, t);
  return s;
}

// Keeps a's font, size and spacing and moves only the colour, so text measured with a still fits.
TextStyle lerpColorOnly(const TextStyle& a, const TextStyle& b, double t) {
  return a.withColor(lerpColor(a.color, b.color, t));
}

// The style function decides what is blended: lerpTextStyle for whole styles, lerpColorOnly for
// colour alone.
TypeScale lerpScale(const TypeScale& a, const TypeScale& b, double t,
                    TextStyle (*lerpStyle)(const TextStyle&, const TextStyle&, double)) {
  TextStyle TypeScale::*roles[] = {
      &TypeScale::displayLarge,   &TypeScale::displayMedium, &TypeScale::displaySmall, &TypeScale::headlineLarge,
      &TypeScale::headlineMedium, &TypeScale::headlineSmall, &TypeScale::titleLarge,   &TypeScale::titleMedium,
      &TypeScale::titleSmall,     &TypeScale::bodyLarge,     &TypeScale::bodyMedium,   &TypeScale::bodySmall,
      &TypeScale::labelLarge,     &TypeScale::labelMedium,   &TypeScale::labelSmall,
  };
  // Starts from a default scale rather than a copy, so a role left out of the list would keep
  // default values, not a's.
  TypeScale s;
  for (auto role : roles) s.*role = lerpStyle(a.*role, b.*role, t);
  return s;
}

}  // namespace

AppTheme lerpAppTheme(const AppTheme& a, const AppTheme& b, double t) {
  AppTheme theme;
  theme.scheme = lerpScheme(a.scheme, b.scheme, t);
  theme.text = lerpScale(a.text, b.text, t, lerpTextStyle);
  theme.pav = lerpPavTheme(a.pav, b.pav, t);
  theme.components = a.components;
  return theme;
}

AppTheme lerpAppThemeColors(const AppTheme& a, const AppTheme& b, double t) {
  AppTheme theme;
  theme.scheme = lerpScheme(a.scheme, b.scheme, t);
  theme.text = lerpScale(a.text, b.text, t, lerpColorOnly);
  theme.pav = lerpPavTheme(a.pav, b.pav, t);
  // lerpPavTheme blends whole text styles, so its two mono styles are replaced here with a's
  // metrics and a blended colour. These lines must come after the call.
  theme.pav.monoLabel = lerpColorOnly(a.pav.monoLabel, b.pav.monoLabel, t);
  theme.pav.mono = lerpColorOnly(a.pav.mono, b.pav.mono, t);
  theme.components = a.components;
  return theme;
}

}  // namespace qv::core
