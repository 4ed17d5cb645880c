/*
 * Draws a moving page from a pixmap of itself, applying opacity, reveal circle and scale in one
 * pass; each setter stores its value and asks for a repaint.
 */
#include "app/routes/page_transition_effect.h"

#include <QPainter>

namespace qv::app {

QPainterPath RevealClipper::clipPath(const QRectF& page) const {
  QPainterPath path;
  path.addEllipse(page.center(), radius(), radius());
  return path;
}

void PageTransitionEffect::setOpacity(double opacity) {
  m_opacity = opacity;
  update();
}

void PageTransitionEffect::setScale(double scale) {
  m_scale = scale;
  update();
}

void PageTransitionEffect::setReveal(std::optional<RevealClipper> reveal) {
  m_reveal = reveal;
  update();
}

void PageTransitionEffect::draw(QPainter* painter) {
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  const QRectF page(offset, pixmap.deviceIndependentSize());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Multiplied, so an opacity already set on the painter still counts.
  painter->setOpacity(painter->opacity() * m_opacity);
  // Clipped before scaling, so the circle keeps its size in page coordinates.
  if (m_reveal) painter->setClipPath(m_reveal->clipPath(page));
  // Scaling works about the origin, so the centre is moved there and back.
  if (m_scale != 1) {
    painter->translate(page.center());
    painter->scale(m_scale, m_scale);
    painter->translate(-page.center());
  }
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}

}  // namespace qv::app
