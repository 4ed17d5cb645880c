/*
 * Gives navigation entries their shared cursor, focus and theme handling, and a feedback layer
 * that subclasses call from their own paintEvent.
 */
#include "core/ui/navigation/nav_pressable.h"

#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

NavPressable::NavPressable(QWidget* parent) : Pressable(parent) {
  setCursor(Qt::PointingHandCursor);
  // Focus comes by the Tab key only, so a click does not leave an entry looking focused.
  setFocusPolicy(Qt::TabFocus);
}

bool NavPressable::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    // Size hints in subclasses depend on the theme's text styles, so a repaint alone would keep
    // the old size.
    updateGeometry();
    update();
  }
  return Pressable::event(event);
}

void NavPressable::paintFeedback(QPainter& painter, const QPainterPath& shape) const {
  if (!hasAction()) return;
  double opacity = 0;
  // Pressed is tested first because a pressed entry is usually hovered too. Keyboard focus shows
  // at the hover strength.
  if (isPressed()) {
    opacity = 0.12;
  } else if (isHovered() || hasFocus()) {
    opacity = 0.08;
  }
  if (opacity > 0) painter.fillPath(shape, withOpacity(onSurfaceColor(this), opacity));
}

}  // namespace qv::core::ui
