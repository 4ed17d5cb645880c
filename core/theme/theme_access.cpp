/*
 * Finds the theme that applies to a widget and hands out its parts, so views need not know which
 * scope they sit in. The accessors all go through themeOf, which walks up the parents. The two
 * style builders instead take a PavTheme and return an adjusted copy, and the layout test looks
 * only at width.
 */
#include "core/theme/theme_access.h"

#include <QWidget>
#include <cmath>

#include "core/theme/theme_scope.h"

namespace qv::core {

const AppTheme& themeOf(const QWidget* widget) {
  // The walk starts at the widget itself, so a ThemeScope answers with its own theme. It also
  // crosses window borders, so a dialog with a parent finds the scope above that parent.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // This refers to the scope's current theme: its values change as the scope changes, and it
    // must not outlive the scope.
    if (const auto* scope = qobject_cast<const ThemeScope*>(w)) return scope->theme();
  }
  // Static because a reference is returned; a null widget ends up here too.
  static const AppTheme fallback = lightTheme();
  return fallback;
}

const TypeScale& textThemeOf(const QWidget* widget) { return themeOf(widget).text; }
const ColorScheme& colorSchemeOf(const QWidget* widget) { return themeOf(widget).scheme; }
const PavTheme& pavThemeOf(const QWidget* widget) { return themeOf(widget).pav; }

const TextStyle& displayMediumStyle(const QWidget* w) { return textThemeOf(w).displayMedium; }
const TextStyle& displaySmallStyle(const QWidget* w) { return textThemeOf(w).displaySmall; }
const TextStyle& headlineMediumStyle(const QWidget* w) { return textThemeOf(w).headlineMedium; }
const TextStyle& headlineSmallStyle(const QWidget* w) { return textThemeOf(w).headlineSmall; }
const TextStyle& titleLargeStyle(const QWidget* w) { return textThemeOf(w).titleLarge; }
const TextStyle& titleMediumStyle(const QWidget* w) { return textThemeOf(w).titleMedium; }
const TextStyle& titleSmallStyle(const QWidget* w) { return textThemeOf(w).titleSmall; }
const TextStyle& bodyLargeStyle(const QWidget* w) { return textThemeOf(w).bodyLarge; }
const TextStyle& bodyMediumStyle(const QWidget* w) { return textThemeOf(w).bodyMedium; }
const TextStyle& bodySmallStyle(const QWidget* w) { return textThemeOf(w).bodySmall; }
const TextStyle& labelLargeStyle(const QWidget* w) { return textThemeOf(w).labelLarge; }
const TextStyle& labelSmallStyle(const QWidget* w) { return textThemeOf(w).labelSmall; }
QColor primaryColor(const QWidget* w) { return colorSchemeOf(w).primary; }
QColor surfaceColor(const QWidget* w) { return colorSchemeOf(w).surface; }
QColor onSurfaceColor(const QWidget* w) { return colorSchemeOf(w).onSurface; }

TextStyle eyebrowTextStyle(const PavTheme& theme, double size, const EyebrowOptions& options) {
  TextStyle style = theme.monoLabel;
  style.size = size;
  // Spacing is stored in pixels, so it is worked out from the new size: 11 at the default factor
  // 0.14 gives 1.54.
  style.letterSpacing = options.spacingFactor * size;
  if (options.color) style.color = *options.color;
  if (options.weight) style.weight = *options.weight;
  return style;
}

TextStyle monoTextStyle(const PavTheme& theme, double size, const MonoOptions& options) {
  TextStyle style = theme.mono;
  style.size = size;
  // Without a factor the spacing stays at mono's pixel value and does not grow with the size.
  if (options.spacingFactor) style.letterSpacing = *options.spacingFactor * size;
  if (options.color) style.color = *options.color;
  if (options.weight) style.weight = *options.weight;
  if (options.height) style.height = *options.height;
  return style;
}

bool isWideLayout(double windowWidth) { return !std::isnan(windowWidth) && windowWidth >= kWideLayoutMinWidth; }

// Measures the top-level window, not the widget, so a narrow panel in a wide window still counts
// as wide. A null widget is not wide.
bool isWideLayout(const QWidget* widget) { return widget && isWideLayout(double(widget->window()->width())); }

}  // namespace qv::core
