#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/text_style.h"

namespace qv::core {

// The fifteen roles of the type scale.
struct TypeScale {
  TextStyle displayLarge, displayMedium, displaySmall;
  TextStyle headlineLarge, headlineMedium, headlineSmall;
  TextStyle titleLarge, titleMedium, titleSmall;
  TextStyle bodyLarge, bodyMedium, bodySmall;
  TextStyle labelLarge, labelMedium, labelSmall;

  bool operator==(const TypeScale&) const = default;
};

// The design language's base scale (sizes, weights, spacing, line heights).
TypeScale baseTypeScale();

// The app's scale: the base changed per role, set in the app's families and
// coloured on-surface.
TypeScale appTextTheme(const TypeScale& base, const ColorScheme& scheme);

}  // namespace qv::core
