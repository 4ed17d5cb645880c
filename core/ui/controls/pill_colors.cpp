/*
 * Maps a pill tier to the background, foreground and border colours of a theme; the widget
 * overload looks up that widget's theme first.
 */
#include "core/ui/controls/pill_colors.h"

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

PillColors pillColors(PavPillTier tier, const AppTheme& theme) {
  const ColorScheme& scheme = theme.scheme;
  const PavTheme& pav = theme.pav;
  switch (tier) {
    case PavPillTier::primary: return {scheme.primary, scheme.onPrimary, std::nullopt};
    case PavPillTier::inverse: return {pav.inverse, pav.onInverse, std::nullopt};
    case PavPillTier::outlined:
      return {withOpacity(scheme.onSurface, 0.045), pav.muted, BorderSide{1.5, withOpacity(scheme.onSurface, 0.30)}};
    case PavPillTier::tinted: return {withOpacity(scheme.primary, 0.14), pav.accent, BorderSide{1, scheme.primary}};
  }
  // Reached only by a value outside the four enumerators, as a cast can make; it gets the primary
  // colours.
  return {scheme.primary, scheme.onPrimary, std::nullopt};
}

PillColors pillColors(PavPillTier tier, const QWidget* widget) { return pillColors(tier, themeOf(widget)); }

}  // namespace qv::core::ui
