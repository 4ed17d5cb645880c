/*
 * Cuts outlines into dashes by arc length and paints them with a solid pen. dashedPieces splits a
 * path into contours and walks along each one, while addPiece traces a single dash; straight
 * bottom lines take a shorter way through bottomLineDashes. The painting functions save and
 * restore the painter, so its pen and brush are unchanged afterwards.
 */
#include "core/ui/layout/dashed_painters.h"

#include <QPainter>
#include <algorithm>

namespace qv::core::ui {

namespace {

constexpr double kCornerRadius = 12;

// One closed or open contour of a path as its own path.
std::vector<QPainterPath> contoursOf(const QPainterPath& outline) {
  std::vector<QPainterPath> contours;
  // The polygons are flattened, so lengths are from here on measured along short straight segments
  // instead of curves.
  for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
    QPainterPath contour;
    contour.addPolygon(polygon);
    contours.push_back(contour);
  }
  return contours;
}

void addPiece(QPainterPath& into, const QPainterPath& contour, double from, double to) {
  const double length = contour.length();
  constexpr double kStep = 0.5;
  into.moveTo(contour.pointAtPercent(contour.percentAtLength(from)));
  // Samples the contour every 0.5, so that a dash bends with a corner instead of cutting across
  // it. The end point is added after the loop, which stops short of it.
  for (double d = std::min(from + kStep, to); d < to; d += kStep) {
    into.lineTo(contour.pointAtPercent(contour.percentAtLength(d)));
  }
  into.lineTo(contour.pointAtPercent(std::min(1.0, contour.percentAtLength(std::min(to, length)))));
}

}  // namespace

QPainterPath dashedPieces(const QPainterPath& outline, double dash, double gap) {
  QPainterPath pieces;
  // With no dash and no gap the step below would be 0 and the loop would never end.
  if (dash <= 0) return pieces;
  for (const QPainterPath& contour : contoursOf(outline)) {
    const double length = contour.length();
    for (double d = 0; d < length; d += dash + std::max(0.0, gap))
      addPiece(pieces, contour, d, std::min(d + dash, length));
  }
  return pieces;
}

std::vector<std::pair<double, double>> bottomLineDashes(double length) {
  std::vector<std::pair<double, double>> dashes;
  for (double x = 0; x < length; x += 7) dashes.emplace_back(x, std::min(x + 4, length));
  return dashes;
}

void paintDashedRoundedRect(QPainter& painter, const QSizeF& size, const QColor& color, bool fine) {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(QPointF(0, 0), size), kCornerRadius, kCornerRadius);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1));
  // A brush would fill the area between a bent dash and its chord.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(fine ? dashedPieces(outline, 4, 3) : dashedPieces(outline, 5, 4));
  painter.restore();
}

void paintDashedBottomLine(QPainter& painter, const QSizeF& size, const QColor& color) {
  painter.save();
  painter.setPen(QPen(color, 1));
  for (const auto& [from, to] : bottomLineDashes(size.width())) {
    painter.drawLine(QPointF(from, size.height()), QPointF(to, size.height()));
  }
  painter.restore();
}

}  // namespace qv::core::ui
