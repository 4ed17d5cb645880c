#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/pav_theme.h"
#include "core/theme/type_scale.h"

namespace qv::core {

// Sizes of the component styling every theme carries; colours and text
// styles of components come from the scheme, the type scale and PavTheme.
struct ComponentMetrics {
  double stadiumRadius = 100;   // fully rounded ends
  double toolbarHeight = 56;    // app bar
  double buttonMinHeight = 52;  // raised, filled and outlined buttons
  double outlinedButtonSide = 1.5;
  double textButtonMinHeight = 44;
  double iconButtonMinSize = 44;
  double chipPaddingHorizontal = 13;
  double chipPaddingVertical = 8;
  double chipLabelSize = 12;
  double cardRadius = 20;
  double dividerThickness = 1;
  double progressMinHeight = 5;
  double progressTrackOpacity = 0.10;
  double bottomBarHeight = 60;
  double bottomBarIconSize = 21;
  double bottomBarLabelSize = 10.5;
  double listTitleSize = 15.5;
  double listSubtitleSize = 12;
  double listLeadingGap = 14;
  double listMinVerticalPadding = 13;
  double listContentPaddingVertical = 4;
  double snackBarRadius = 16;
  double textFieldBottomPadding = 9;
  double textFieldCornerRadius = 4;
  double textFieldFocusedBorder = 1.5;
  double buttonHoverOverlay = 0.08;
  double buttonPressedOverlay = 0.10;
  double buttonFocusedOverlay = 0.10;

  bool operator==(const ComponentMetrics&) const = default;
};

struct AppTheme {
  ColorScheme scheme;
  TypeScale text;
  PavTheme pav;
  ComponentMetrics components;

  bool isDark() const { return scheme.dark; }
};

AppTheme themeFromScheme(const ColorScheme& scheme);
AppTheme lightTheme();
AppTheme darkTheme();

}  // namespace qv::core

namespace qv::core {

// Every colour and text style interpolated at t (for animated theme changes);
// the metrics are the same in both themes.
AppTheme lerpAppTheme(const AppTheme& a, const AppTheme& b, double t);
// Every colour interpolated at t over a's sizes and fonts: a frame of an
// animated change, which repaints without measuring again.
AppTheme lerpAppThemeColors(const AppTheme& a, const AppTheme& b, double t);

}  // namespace qv::core
