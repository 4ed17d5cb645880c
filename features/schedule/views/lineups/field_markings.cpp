/*
 * Turns a kind of field into strokes in pixel coordinates and paints them in one colour. Positions
 * are written as fractions of the surface and scaled while the paths are built, so the same
 * numbers fit a surface of any size. The strokes are built anew for each painting, and nothing is
 * kept between calls. They are painted in list order, and callers may also pick one out by its
 * index.
 */
#include "features/schedule/views/lineups/field_markings.h"

#include <QPainter>
#include <numbers>

namespace qv::schedule {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Positions are fractions but the width is in pixels and doesn't scale: 0.25, 2, 0.04, 0.96 on a
// 100 by 200 surface runs from (4, 50) to (96, 50), 2 thick.
FieldStroke across(const QSizeF& size, double y, double width = 2, double from = 0, double to = 1) {
  QPainterPath path;
  path.moveTo(from * size.width(), y * size.height());
  path.lineTo(to * size.width(), y * size.height());
  return {path, width, false};
}

FieldStroke box(const QSizeF& size, double left, double top, double right, double bottom) {
  QPainterPath path;
  path.addRect(
      QRectF(QPointF(left * size.width(), top * size.height()), QPointF(right * size.width(), bottom * size.height())));
  return {path, 2, false};
}

// An open arc of the ellipse in the rectangle; angles in radians, a positive
// sweep turning clockwise on screen (towards +y).
FieldStroke arc(const QRectF& ellipse, double start, double sweep) {
  QPainterPath path;
  // QPainterPath turns counter-clockwise for positive angles, in degrees.
  path.arcMoveTo(ellipse, -start * kDegreesPerRadian);
  path.arcTo(ellipse, -start * kDegreesPerRadian, -sweep * kDegreesPerRadian);
  return {path, 2, false};
}

}  // namespace

std::vector<FieldStroke> fieldMarkings(LineupMarking marking, const QSizeF& size) {
  const double w = size.width();
  const double h = size.height();
  switch (marking) {
    case LineupMarking::none: return {};
    case LineupMarking::iceCenterLine: return {across(size, 0.35, 5)};
    case LineupMarking::pitch: {
      QPainterPath circle;
      // Both radii come from the width, so the circle stays round whatever the height: 48 on a
      // surface 300 wide.
      circle.addEllipse(QPointF(0.5 * w, 0.5 * h), 0.16 * w, 0.16 * w);
      return {across(size, 0.5), {circle, 2, false}, box(size, 0.25, 0, 0.75, 0.12), box(size, 0.25, 0.88, 0.75, 1)};
    }
    case LineupMarking::basketballKey:
      return {box(size, 0.34, 0.02, 0.66, 0.40),
              arc(QRectF(QPointF(0.04 * w, -0.35 * h), QPointF(0.96 * w, 0.85 * h)), 0.25, 2.64)};
    case LineupMarking::diamond: {
      QPainterPath infield;
      infield.moveTo(0.5 * w, 0.4 * h);
      infield.lineTo(0.78 * w, 0.66 * h);
      infield.lineTo(0.5 * w, 0.9 * h);
      infield.lineTo(0.22 * w, 0.66 * h);
      infield.closeSubpath();
      return {{infield, 0, true}};
    }
    case LineupMarking::yardLines:
      return {across(size, 0.25, 2, 0.04, 0.96), across(size, 0.5, 2, 0.04, 0.96), across(size, 0.75, 2, 0.04, 0.96)};
    case LineupMarking::volleyballCourt: return {across(size, 0.02, 5), across(size, 0.5, 1.5)};
    case LineupMarking::centerLine: return {across(size, 0.5)};
    case LineupMarking::fieldHockeyCircles: {
      const double circleWidth = 0.62 * w;
      const double circleHeight = 0.42 * h;
      // Centred on the top or bottom edge, so half of the ellipse lies outside. On a 100 high
      // surface the visible halves reach down to 21 and up to 79.
      const auto around = [&](double centreY) {
        return QRectF(0.5 * w - circleWidth / 2, centreY - circleHeight / 2, circleWidth, circleHeight);
      };
      return {across(size, 0.5), arc(around(0), 0, std::numbers::pi),
              arc(around(h), std::numbers::pi, std::numbers::pi)};
    }
    case LineupMarking::endZones: return {across(size, 0.14), across(size, 0.86)};
  }
  return {};
}

void paintLineupField(QPainter& painter, const QSizeF& size, const LineupFieldStyle& style) {
  const QColor lines = QColor::fromRgba(style.lineColor);
  // Saved so the antialiasing hint doesn't stay on the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const FieldStroke& stroke : fieldMarkings(style.marking, size)) {
    if (stroke.filled) {
      painter.fillPath(stroke.path, lines);
    } else {
      painter.strokePath(stroke.path, QPen(lines, stroke.width));
    }
  }
  painter.restore();
}

}  // namespace qv::schedule
