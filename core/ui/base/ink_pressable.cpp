/*
 * Adds hover, press and focus overlays and a tap ripple to a pressable view. Mouse handlers start
 * a spread and a fade animation, whose callbacks store the current values and schedule a repaint;
 * paintStateLayer turns those values and the interaction state into pixels for a subclass that
 * calls it. The base class owns the pressed state, so the order in which each handler reads it and
 * forwards the event matters.
 */
#include "core/ui/base/ink_pressable.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

namespace {

constexpr int kRippleSpreadMs = 225;
constexpr int kRippleFadeMs = 150;
constexpr double kRippleOpacity = 0.12;

QVariantAnimation* makeAnimation(QObject* parent, int ms, QEasingCurve::Type curve) {
  auto* animation = new QVariantAnimation(parent);
  animation->setDuration(ms);
  animation->setEasingCurve(curve);
  return animation;
}

double farthestCorner(const QRectF& rect, const QPointF& origin) {
  double farthest = 0;
  for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
    farthest = std::max(farthest, std::hypot(corner.x() - origin.x(), corner.y() - origin.y()));
  }
  return farthest;
}

}  // namespace

InkPressable::InkPressable(QWidget* parent)
    : Pressable(parent),
      m_spread(makeAnimation(this, kRippleSpreadMs, QEasingCurve::OutCubic)),
      m_fade(makeAnimation(this, kRippleFadeMs, QEasingCurve::Linear)) {
  registerAppFonts();
  connect(m_spread, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_rippleSpread = v.toDouble();
    update();
  });
  connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_rippleOpacity = v.toDouble();
    update();
  });
}

void InkPressable::mousePressEvent(QMouseEvent* event) {
  Pressable::mousePressEvent(event);
  // The base handler runs first because it decides whether this event counts as a press; if not,
  // no ripple starts.
  if (!isPressed()) return;
  m_rippleOrigin = event->position();
  // A fade still running from the last tap would go on lowering the opacity set on the next line.
  m_fade->stop();
  m_rippleOpacity = 1;
  // Calling start on a running animation has no effect, so a quick second tap needs the stop to
  // spread from 0 again.
  m_spread->stop();
  m_spread->setStartValue(0.0);
  m_spread->setEndValue(1.0);
  m_spread->start();
}

// The fade starts before the release runs the action, which may replace
// this view.
void InkPressable::mouseReleaseEvent(QMouseEvent* event) {
  if (isPressed()) fadeRipple();
  Pressable::mouseReleaseEvent(event);
}

void InkPressable::leaveEvent(QEvent* event) {
  // Read before the base class sees the event, as its handling may end the press.
  if (isPressed()) fadeRipple();
  Pressable::leaveEvent(event);
}

void InkPressable::fadeRipple() {
  m_fade->stop();
  // Starts from the opacity reached so far, so a fade restarted at 0.4 continues from 0.4 and does
  // not flash back to 1.
  m_fade->setStartValue(m_rippleOpacity);
  m_fade->setEndValue(0.0);
  m_fade->start();
}

void InkPressable::paintStateLayer(QPainter& painter, const QPainterPath& shape, const QColor& contentColor) const {
  // Without an action even a ripple that is still fading is not drawn.
  if (!hasAction()) return;
  const ComponentMetrics& metrics = themeOf(this).components;
  double opacity = 0;
  // Only one overlay applies, in the order press, keyboard focus, hover. A view that is both
  // pressed and hovered gets the pressed value alone, not a sum.
  if (isPressed()) {
    opacity = metrics.buttonPressedOverlay;
  } else if (m_keyboardFocus) {
    opacity = metrics.buttonFocusedOverlay;
  } else if (isHovered()) {
    opacity = metrics.buttonHoverOverlay;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (opacity > 0) painter.fillPath(shape, withOpacity(contentColor, opacity));
  if (m_rippleOpacity > 0) {
    // A full spread reaches the farthest corner and so covers the whole shape. In a 30 x 40
    // rectangle pressed at its top left corner that distance is 50, and a spread of 0.5 gives a
    // radius of 25.
    const double radius = m_rippleSpread * farthestCorner(shape.boundingRect(), m_rippleOrigin);
    // Intersecting keeps a clip the caller has already set; the restore below removes this one
    // again.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    // The fade scales the ripple's own opacity: halfway through, 0.12 x 0.5 = 0.06.
    painter.setBrush(withOpacity(contentColor, kRippleOpacity * m_rippleOpacity));
    painter.drawEllipse(m_rippleOrigin, radius, radius);
  }
  painter.restore();
}

void InkPressable::themeChanged() {
  // Tells the parent layout to ask for the size hint again; a repaint alone would keep the old
  // size.
  updateGeometry();
  update();
}

bool InkPressable::event(QEvent* event) {
  // The event is not consumed here; the base class still receives it.
  if (isAmbientThemeEvent(event)) {
    themeChanged();
  }
  return Pressable::event(event);
}

// Only focus reached from the keyboard shows; a click's focus does not.
void InkPressable::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  m_keyboardFocus =
      reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  update();
  Pressable::focusInEvent(event);
}

void InkPressable::focusOutEvent(QFocusEvent* event) {
  m_keyboardFocus = false;
  update();
  Pressable::focusOutEvent(event);
}

}  // namespace qv::core::ui
