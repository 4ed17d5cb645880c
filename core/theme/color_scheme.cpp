/*
 * Builds the light and dark sets of colour roles. Each builder starts from sharedRoles, which sets
 * the mode flag and the colours that do not vary, then fills in surfaces, outlines and text for
 * its own mode. A role missed by both steps would stay an invalid QColor, so a new one has to be
 * set either in sharedRoles or in both builders.
 */
#include "core/theme/color_scheme.h"

namespace qv::core {

namespace {

// QColor::fromRgb ignores any alpha in the value, so opacity is passed separately and defaults to
// opaque.
QColor rgb(QRgb value, int alpha = 0xFF) {
  QColor colour = QColor::fromRgb(value);
  colour.setAlpha(alpha);
  return colour;
}

// The roles both modes share.
ColorScheme sharedRoles(bool dark) {
  ColorScheme s;
  s.dark = dark;
  s.primary = rgb(0x10B981);
  s.onPrimary = rgb(0xFFFFFF);
  s.secondary = rgb(0x2F6FED);
  s.onSecondary = rgb(0xFFFFFF);
  s.tertiary = rgb(0xC08A1E);
  s.onTertiary = rgb(0xFFFFFF);
  s.error = rgb(0xE0233D);
  s.onError = rgb(0xFFFFFF);
  s.surfaceTint = rgb(0x000000, 0x00);
  return s;
}

}  // namespace

ColorScheme lightColorScheme() {
  ColorScheme s = sharedRoles(false);
  s.surface = rgb(0xF5F1E6);
  s.onSurface = rgb(0x15161A);
  s.surfaceContainerLowest = rgb(0xF5F1E6);
  s.surfaceContainerLow = rgb(0xF5F1E6);
  s.surfaceContainer = rgb(0xEDE8DA);
  s.surfaceContainerHigh = rgb(0xEDE8DA);
  s.surfaceContainerHighest = rgb(0xEDE8DA);
  s.onSurfaceVariant = rgb(0x6B6759);
  // Outlines are the text colour made translucent, so they tint whatever lies beneath: 0x1F is 31
  // of 255, about 12%.
  s.outline = rgb(0x15161A, 0x1F);
  s.outlineVariant = rgb(0x15161A, 0x12);
  s.shadow = rgb(0x15161A);
  s.inverseSurface = rgb(0x15161A);
  s.onInverseSurface = rgb(0xF5F1E6);
  s.background = rgb(0xFFFFFF);
  s.onBackground = rgb(0x000000);
  return s;
}

ColorScheme darkColorScheme() {
  ColorScheme s = sharedRoles(true);
  s.surface = rgb(0x15161A);
  s.onSurface = rgb(0xF5F1E6);
  s.surfaceContainerLowest = rgb(0x0F1013);
  s.surfaceContainerLow = rgb(0x0F1013);
  s.surfaceContainer = rgb(0x15161A);
  s.surfaceContainerHigh = rgb(0x15161A);
  s.surfaceContainerHighest = rgb(0x15161A);
  s.onSurfaceVariant = rgb(0xA6A398);
  s.outline = rgb(0xF5F1E6, 0x2E);
  s.outlineVariant = rgb(0xF5F1E6, 0x1A);
  s.shadow = rgb(0x000000);
  s.inverseSurface = rgb(0xF5F1E6);
  s.onInverseSurface = rgb(0x15161A);
  s.background = rgb(0x121212);
  s.onBackground = rgb(0xFFFFFF);
  return s;
}

}  // namespace qv::core
