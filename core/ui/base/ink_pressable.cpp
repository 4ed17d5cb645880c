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
      spread_(makeAnimation(this, kRippleSpreadMs, QEasingCurve::OutCubic)),
      fade_(makeAnimation(this, kRippleFadeMs, QEasingCurve::Linear)) {
  registerAppFonts();
  connect(spread_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    rippleSpread_ = v.toDouble();
    update();
  });
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    rippleOpacity_ = v.toDouble();
    update();
  });
}

void InkPressable::mousePressEvent(QMouseEvent* event) {
  Pressable::mousePressEvent(event);
  if (!isPressed()) return;
  rippleOrigin_ = event->position();
  fade_->stop();
  rippleOpacity_ = 1;
  spread_->stop();
  spread_->setStartValue(0.0);
  spread_->setEndValue(1.0);
  spread_->start();
}

// The fade starts before the release runs the action, which may replace
// this view.
void InkPressable::mouseReleaseEvent(QMouseEvent* event) {
  if (isPressed()) fadeRipple();
  Pressable::mouseReleaseEvent(event);
}

void InkPressable::leaveEvent(QEvent* event) {
  if (isPressed()) fadeRipple();
  Pressable::leaveEvent(event);
}

void InkPressable::fadeRipple() {
  fade_->stop();
  fade_->setStartValue(rippleOpacity_);
  fade_->setEndValue(0.0);
  fade_->start();
}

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
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (opacity > 0) painter.fillPath(shape, withOpacity(contentColor, opacity));
  if (rippleOpacity_ > 0) {
    const double radius = rippleSpread_ * farthestCorner(shape.boundingRect(), rippleOrigin_);
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(contentColor, kRippleOpacity * rippleOpacity_));
    painter.drawEllipse(rippleOrigin_, radius, radius);
  }
  painter.restore();
}

void InkPressable::themeChanged() {
  updateGeometry();
  update();
}

bool InkPressable::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    themeChanged();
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
