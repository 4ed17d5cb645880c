#include "core/ui/layout/rounded_path_shape.h"

#include <QPainter>
#include <QPen>

namespace qv::core::ui {

QPainterPath RoundedPathShape::path(const QRectF& rect) const {
  QPainterPath result;
  if (m_radius)
    result.addRoundedRect(rect, *m_radius, *m_radius);
  else
    result.addRect(rect);
  return result;
}

void RoundedPathShape::paintBorder(QPainter& painter, const QRectF& rect) const {
  const double inset = kStrokeWidth / 2;
  QPen pen(QColor(0x15, 0x16, 0x1A, 0x4D), kStrokeWidth);
  // Qt counts dash lengths in stroke widths; each subpath starts its own
  // pattern, and the last dash is cut where the contour ends.
  pen.setDashPattern({kDash / kStrokeWidth, kSpace / kStrokeWidth});
  pen.setCapStyle(Qt::FlatCap);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path(rect.adjusted(inset, inset, -inset, -inset)));
  painter.restore();
}

}  // namespace qv::core::ui
