#pragma once

#include <optional>

#include "core/theme/app_theme.h"

class QWidget;

// Views read colours and text styles from the ambient theme of their widget
// tree through these accessors, never from values of their own.
namespace qv::core {

// The theme of the nearest ThemeScope above the widget (the light theme when
// the widget is in none, as in a bare unit test).
const AppTheme& themeOf(const QWidget* widget);
const TypeScale& textThemeOf(const QWidget* widget);
const ColorScheme& colorSchemeOf(const QWidget* widget);
const PavTheme& pavThemeOf(const QWidget* widget);

const TextStyle& displayMediumStyle(const QWidget* widget);
const TextStyle& displaySmallStyle(const QWidget* widget);
const TextStyle& headlineMediumStyle(const QWidget* widget);
const TextStyle& headlineSmallStyle(const QWidget* widget);
const TextStyle& titleLargeStyle(const QWidget* widget);
const TextStyle& titleMediumStyle(const QWidget* widget);
const TextStyle& titleSmallStyle(const QWidget* widget);
const TextStyle& bodyLargeStyle(const QWidget* widget);
const TextStyle& bodyMediumStyle(const QWidget* widget);
const TextStyle& bodySmallStyle(const QWidget* widget);
const TextStyle& labelLargeStyle(const QWidget* widget);
const TextStyle& labelSmallStyle(const QWidget* widget);
QColor primaryColor(const QWidget* widget);
QColor surfaceColor(const QWidget* widget);
QColor onSurfaceColor(const QWidget* widget);

struct EyebrowOptions {
  std::optional<QColor> color;
  double spacingFactor = 0.14;
  std::optional<int> weight;
};
// monoLabel at the size, letter spacing = factor x size.
TextStyle eyebrowTextStyle(const PavTheme& theme, double size, const EyebrowOptions& options = {});

struct MonoOptions {
  std::optional<double> spacingFactor;
  std::optional<QColor> color;
  std::optional<int> weight;
  std::optional<double> height;
};
// mono at the size; mono's own letter spacing unless a factor is given.
TextStyle monoTextStyle(const PavTheme& theme, double size, const MonoOptions& options = {});

inline constexpr double kWideLayoutMinWidth = 840;
bool isWideLayout(double windowWidth);
// Whether the widget's window is at least 840 wide.
bool isWideLayout(const QWidget* widget);

}  // namespace qv::core
