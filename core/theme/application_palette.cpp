/*
 * Maps a theme's colours onto the palette roles that stock widgets draw with, and installs the
 * result together with the Fusion style on the running QApplication. Two file-wide flags outlive
 * each call: whether a theme has been applied, and whether the window colour was dark before that.
 * The order matters, because once the first theme is set the application palette no longer shows
 * the desktop's colours.
 */
#include "core/theme/application_palette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace qv::core {

namespace {

bool themed = false;
bool desktopDark = false;

}  // namespace

QPalette applicationPaletteFor(const AppTheme& theme) {
  const ColorScheme& s = theme.scheme;
  QPalette palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // Disabled widgets swap the primary highlight for a plain surface, so their selected text can
    // stay faint and still be read.
    const bool disabled = group == QPalette::Disabled;
    const QColor text = disabled ? theme.pav.faint : s.onSurface;
    palette.setColor(group, QPalette::Window, s.surfaceContainer);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Base, s.surfaceContainerLow);
    palette.setColor(group, QPalette::AlternateBase, s.surfaceContainerHigh);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::PlaceholderText, theme.pav.placeholder);
    palette.setColor(group, QPalette::Button, s.surfaceContainerHigh);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::BrightText, s.error);
    palette.setColor(group, QPalette::Highlight, disabled ? s.surfaceContainerHighest : s.primary);
    palette.setColor(group, QPalette::HighlightedText, disabled ? text : s.onPrimary);
    palette.setColor(group, QPalette::Link, theme.pav.accent);
    palette.setColor(group, QPalette::LinkVisited, theme.pav.accent);
    palette.setColor(group, QPalette::ToolTipBase, s.inverseSurface);
    palette.setColor(group, QPalette::ToolTipText, s.onInverseSurface);
    // Fusion's bevels and scroll-bar grooves.
    palette.setColor(group, QPalette::Light, s.surfaceContainerHighest);
    palette.setColor(group, QPalette::Midlight, s.surfaceContainerHigh);
    palette.setColor(group, QPalette::Mid, s.outlineVariant);
    palette.setColor(group, QPalette::Dark, s.outline);
    palette.setColor(group, QPalette::Shadow, s.shadow);
  }
  return palette;
}

void applyApplicationTheme(const AppTheme& theme) {
  // The cast gives null when there is no application object or it is not a QApplication; the flags
  // then stay as they were.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  }
  // Sampled on the first call only, before setPalette below; a later call would measure the app's
  // own theme. A lightness of exactly 0.5 counts as light.
  if (!themed) desktopDark = QApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
  themed = true;
  const QPalette palette = applicationPaletteFor(theme);
  // An equal palette is not set again, which spares the widgets a needless palette change.
  if (QApplication::palette() != palette) QApplication::setPalette(palette);
}

bool applicationPaletteIsThemed() { return themed; }
bool desktopPaletteWasDark() { return desktopDark; }

}  // namespace qv::core
