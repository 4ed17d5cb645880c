#pragma once

#include <QColor>

namespace qv::core {

// The colour roles of one mode; both modes fill every role.
struct ColorScheme {
  bool dark = false;
  QColor primary, onPrimary;
  QColor secondary, onSecondary;
  QColor tertiary, onTertiary;
  QColor error, onError;
  QColor surface, onSurface;
  QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
  QColor onSurfaceVariant;
  QColor outline, outlineVariant;
  QColor shadow;
  QColor inverseSurface, onInverseSurface;
  QColor surfaceTint;
  QColor background, onBackground;
};

ColorScheme lightColorScheme();
ColorScheme darkColorScheme();

}  // namespace qv::core
