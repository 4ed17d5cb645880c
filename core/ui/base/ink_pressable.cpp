#include "core/ui/base/ink_pressable.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

InkPressable::InkPressable(QWidget* parent) : Pressable(parent) { registerAppFonts(); }

void InkPressable::paintStateLayer(QPainter& painter, const QPainterPath& shape, const QColor& contentColor) const {
  if (!hasAction()) return;
  const ComponentMetrics& metrics = themeOf(this).components;
  double opacity = 0;
  if (isPressed()) {
    opacity = metrics.buttonPressedOverlay;
  } else if (keyboardFocus_) {
    opacity = metrics.buttonFocusedOverlay;
  } else if (isHovered()) {
    opacity = metrics.buttonHoverOverlay;
  }
  if (opacity <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, withOpacity(contentColor, opacity));
  painter.restore();
}

void InkPressable::themeChanged() {
  updateGeometry();
  update();
}

bool InkPressable::event(QEvent* event) {
  if (event->type() == ThemeScope::themeChangeEventType()) {
    themeChanged();
    return true;
  }
  return Pressable::event(event);
}

// Only focus reached from the keyboard shows; a click's focus does not.
void InkPressable::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  update();
  Pressable::focusInEvent(event);
}

void InkPressable::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  update();
  Pressable::focusOutEvent(event);
}

}  // namespace qv::core::ui
