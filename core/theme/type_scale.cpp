/*
 * Builds the text styles in two steps. The base scale gives each role its size, weight, spacing
 * and line height, with no family or colour; the app's scale then lays its own changes over a base
 * passed in, and fills in both. Line height is kept as a multiple of the size, so a role that
 * changes only its size keeps its proportions.
 */
#include "core/theme/type_scale.h"

#include <optional>

#include "core/theme/pav_theme.h"

namespace qv::core {

namespace {

TextStyle base(double size, int weight, double letterSpacing, double lineHeightPx) {
  // The pixel line height becomes a ratio: 64 px at size 57 gives about 1.12. The empty family and
  // invalid colour are placeholders for apply to replace.
  return TextStyle{QString(), size, weight, letterSpacing, lineHeightPx / size, QColor()};
}

// One role's changes; an unset value keeps the base's.
struct RoleChange {
  std::optional<double> size;
  std::optional<double> letterSpacing;
  std::optional<double> height;
  // Weight and family have no unset state, so a role that keeps its base weight must pass it in,
  // as the body roles do.
  int weight;
  const char* family;
};

// The style is taken by value, so the caller's base scale stays as it was.
TextStyle apply(TextStyle style, const RoleChange& change, const QColor& colour) {
  if (change.size) style.size = *change.size;
  if (change.letterSpacing) style.letterSpacing = *change.letterSpacing;
  if (change.height) style.height = *change.height;
  style.weight = change.weight;
  style.family = QString::fromLatin1(change.family);
  style.color = colour;
  return style;
}

}  // namespace

TypeScale baseTypeScale() {
  TypeScale s;
  s.displayLarge = base(57, 400, -0.25, 64);
  s.displayMedium = base(45, 400, 0, 52);
  s.displaySmall = base(36, 400, 0, 44);
  s.headlineLarge = base(32, 400, 0, 40);
  s.headlineMedium = base(28, 400, 0, 36);
  s.headlineSmall = base(24, 400, 0, 32);
  s.titleLarge = base(22, 400, 0, 28);
  s.titleMedium = base(16, 500, 0.15, 24);
  s.titleSmall = base(14, 500, 0.1, 20);
  s.bodyLarge = base(16, 400, 0.5, 24);
  s.bodyMedium = base(14, 400, 0.25, 20);
  s.bodySmall = base(12, 400, 0.4, 16);
  s.labelLarge = base(14, 500, 0.1, 20);
  s.labelMedium = base(12, 500, 0.5, 16);
  s.labelSmall = base(11, 500, 0.5, 16);
  return s;
}

TypeScale appTextTheme(const TypeScale& b, const ColorScheme& scheme) {
  const QColor c = scheme.onSurface;
  const auto keep = std::nullopt;
  TypeScale s;
  s.displayLarge = apply(b.displayLarge, {44, -0.9, 1.0, 600, kDisplayFamily}, c);
  s.displayMedium = apply(b.displayMedium, {36, -0.55, 1.12, 600, kDisplayFamily}, c);
  s.displaySmall = apply(b.displaySmall, {30, -0.3, 1.1, 600, kDisplayFamily}, c);
  s.headlineLarge = apply(b.headlineLarge, {28, keep, 1.15, 600, kDisplayFamily}, c);
  s.headlineMedium = apply(b.headlineMedium, {24, keep, 1.15, 600, kDisplayFamily}, c);
  s.headlineSmall = apply(b.headlineSmall, {20, keep, keep, 600, kDisplayFamily}, c);
  // Only the size changes here: the base ratio 28 / 22 (about 1.27) stays, so the line becomes
  // about 21.6 px high at size 17.
  s.titleLarge = apply(b.titleLarge, {17, keep, keep, 600, kDisplayFamily}, c);
  s.titleMedium = apply(b.titleMedium, {15.5, keep, keep, 700, kTextFamily}, c);
  s.titleSmall = apply(b.titleSmall, {14, keep, keep, 600, kTextFamily}, c);
  s.bodyLarge = apply(b.bodyLarge, {15, keep, 1.45, b.bodyLarge.weight, kTextFamily}, c);
  s.bodyMedium = apply(b.bodyMedium, {14, keep, 1.5, b.bodyMedium.weight, kTextFamily}, c);
  s.bodySmall = apply(b.bodySmall, {12.5, keep, 1.55, b.bodySmall.weight, kTextFamily}, c);
  s.labelLarge = apply(b.labelLarge, {13, keep, keep, 700, kTextFamily}, c);
  // The last two labels keep the base's size, 12 and 11, along with its spacing and height.
  s.labelMedium = apply(b.labelMedium, {keep, keep, keep, 700, kTextFamily}, c);
  s.labelSmall = apply(b.labelSmall, {keep, keep, keep, 600, kTextFamily}, c);
  return s;
}

}  // namespace qv::core
