/*
 * Turns pairs of cubic control points into Qt easing curves.
 */
#include "core/ui/controls/surface_motion.h"

#include <QPointF>

namespace qv::core::ui {

namespace {

QEasingCurve cubicBezier(double x1, double y1, double x2, double y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // Qt starts the curve at (0, 0); the segment has to end at (1, 1) to complete it.
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}

}  // namespace

QEasingCurve surfaceEasing() { return cubicBezier(0.4, 0, 0.2, 1); }

QEasingCurve easeOutCurve() { return cubicBezier(0, 0, 0.58, 1); }

}  // namespace qv::core::ui
