/*
 * Draws a fading band behind a child widget and animates its opacity toward a target derived from
 * the pressed, hovered and highlighted flags. Each pointer handler lets Pressable handle the event
 * first, then followFlags picks the target and starts the animation, whose ticks store the opacity
 * and request a repaint. Size queries go to the child, which is given the row's full rectangle at
 * each resize.
 */
#include "core/ui/layout/pav_hover_row.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

PavHoverRow::PavHoverRow(QWidget* child, std::function<void()> action, QWidget* parent)
    : ThemeAware<Pressable>(parent), m_child(child), m_animation(new QVariantAnimation(this)) {
  // The child must not be null: it is dereferenced here and by each size query. Reparenting makes
  // the row its owner.
  m_child->setParent(this);
  m_animation->setDuration(kAnimationMs);
  m_animation->setEasingCurve(QEasingCurve::Linear);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_bandOpacity = value.toDouble();
    update();
  });
  setSizePolicy(m_child->sizePolicy());
  if (action) setAction(std::move(action));
}

double PavHoverRow::targetBandOpacity() const {
  // Pressed is tested first, since a pressed row is normally hovered too and 0.08 would otherwise
  // hide the 0.12.
  if (isPressed()) return kPressedOpacity;
  if (isHovered() || m_highlighted) return kHoverOpacity;
  return 0;
}

void PavHoverRow::setHighlighted(bool highlighted) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  followFlags();
}

void PavHoverRow::followFlags() {
  const double target = targetBandOpacity();
  // Skips a restart when the target is unchanged, as that would begin the 120 ms anew. The end
  // value is invalid until it is first set, so the first call gets through even for a target of 0.
  if (m_animation->endValue().isValid() && m_animation->endValue().toDouble() == target) return;
  m_animation->stop();
  // Starting from the opacity now on screen avoids a jump when the target changes midway, say at
  // 0.05 on the way to 0.08 when a press asks for 0.12.
  m_animation->setStartValue(m_bandOpacity);
  m_animation->setEndValue(target);
  m_animation->start();
}

QSize PavHoverRow::sizeHint() const { return m_child->sizeHint(); }
QSize PavHoverRow::minimumSizeHint() const { return m_child->minimumSizeHint(); }
bool PavHoverRow::hasHeightForWidth() const { return m_child->hasHeightForWidth(); }
int PavHoverRow::heightForWidth(int width) const { return m_child->heightForWidth(width); }

void PavHoverRow::resizeEvent(QResizeEvent*) { m_child->setGeometry(rect()); }

// The row has no layout of its own: a child whose hints changed asks it to
// lay out, and the row passes that on to whatever lays the row out.
bool PavHoverRow::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return ThemeAware<Pressable>::event(event);
}

void PavHoverRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_bandOpacity > 0) {
    const QColor band = withOpacity(onSurfaceColor(this), m_bandOpacity);
    // On a row 300 wide the band has full strength from x = 36 to x = 264 and fades out over the
    // 36 pixels at either end.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(0.12, band);
    gradient.setColorAt(0.88, band);
    gradient.setColorAt(1.0, Qt::transparent);
    painter.fillRect(rect(), gradient);
  }
  // Outside the test above, so a subclass still paints when no band shows.
  paintOverBand(painter);
}

void PavHoverRow::mousePressEvent(QMouseEvent* event) {
  Pressable::mousePressEvent(event);
  followFlags();
}

void PavHoverRow::mouseReleaseEvent(QMouseEvent* event) {
  Pressable::mouseReleaseEvent(event);
  followFlags();
}

void PavHoverRow::enterEvent(QEnterEvent* event) {
  Pressable::enterEvent(event);
  followFlags();
}

void PavHoverRow::leaveEvent(QEvent* event) {
  Pressable::leaveEvent(event);
  followFlags();
}

}  // namespace qv::core::ui
