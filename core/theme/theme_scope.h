#pragma once

#include <QWidget>
#include <memory>

#include "core/theme/app_theme.h"

class QVariantAnimation;

namespace qv::core {

// The ambient theme of the widgets inside it. The root window holds one; a
// gallery can nest another to show a subtree in the other mode. A change
// reaches every descendant as a ThemeChange event and a repaint. An animated
// change moves the colours first, frame by frame, each frame a ThemeFrame
// event and one repaint of the scope, with sizes and fonts unchanged; the
// new sizes and fonts come with the ThemeChange at its end, so a view
// measures and lays out again once a change, not once a frame.
class ThemeScope : public QWidget {
  Q_OBJECT

 public:
  explicit ThemeScope(AppTheme theme, QWidget* parent = nullptr);
  ~ThemeScope() override;

  const AppTheme& theme() const { return m_current; }
  // The theme being moved to; equal to theme() once an animation ends.
  const AppTheme& targetTheme() const { return m_target; }
  void setTheme(const AppTheme& theme, bool animate = true);

  static constexpr int kAnimationMs = 200;
  // The event type sent to every descendant when the theme changes.
  static int themeChangeEventType();
  // The event type sent to every descendant on a frame of an animated
  // change, when only colours moved. A view that reads the theme as it paints
  // needs nothing more than the repaint; one that holds colours (a palette)
  // takes them again.
  static int themeFrameEventType();

 signals:
  void themeChanged();

 private:
  void apply(const AppTheme& theme);
  void applyFrame(const AppTheme& theme);

  AppTheme m_current;
  AppTheme m_from;
  AppTheme m_target;
  QVariantAnimation* m_animation;
};

// Whether the ambient theme of the receiving widget may have changed: a
// ThemeScope's change, a new parent (another scope may be above it now), or
// the polish before first show (a widget styled while still unparented sees
// its real scope only then). Views that cache styles restyle on these.
bool isAmbientThemeEvent(const QEvent* event);
// isAmbientThemeEvent, or the widget being shown: a view may lay out (and
// so polish) what it builds before placing it under its scope, and only a
// widget's own new parent hears of the move, so widgets that copy the theme
// into a palette read it again when shown.
bool isPaletteThemeEvent(const QEvent* event);
// Whether the event is a frame of an animated change (colours only).
bool isThemeFrameEvent(const QEvent* event);

}  // namespace qv::core
