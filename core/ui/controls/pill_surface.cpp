/*
 * Builds rounded paths with a capped radius and uses them to fill and outline pills.
 */
#include "core/ui/controls/pill_surface.h"

#include <QPainter>
#include <algorithm>

namespace qv::core::ui {

QPainterPath roundedShape(const QRectF& rect, double radius) {
  // A 200 by 44 rect with radius 100 gives 22; the outer max turns a negative size into radius 0.
  const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
  QPainterPath path;
  path.addRoundedRect(rect, r, r);
  return path;
}

void paintPillSurface(QPainter& painter, const QRectF& rect, double radius, const PillColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (colors.background) painter.fillPath(roundedShape(rect, radius), *colors.background);
  if (colors.border && colors.border->width > 0) {
    const double w = colors.border->width;
    // A pen straddles its path, so a 1.5 wide border moves in by 0.75 to stay within rect.
    const QRectF inner = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    QPen pen(colors.border->color, w);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedShape(inner, radius - w / 2));
  }
  painter.restore();
}

}  // namespace qv::core::ui
