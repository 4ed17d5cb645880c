#pragma once

#include <QPainterPath>
#include <QRectF>

#include "core/ui/controls/pill_colors.h"

class QPainter;

namespace qv::core::ui {

inline constexpr double kStadiumRadius = 100;

// A rounded rectangle whose radius is capped at half the shorter side, so
// 100 gives fully rounded ends.
QPainterPath roundedShape(const QRectF& rect, double radius);

// Fills the shape with the background (none when absent) and strokes the
// border inside its edge.
void paintPillSurface(QPainter& painter, const QRectF& rect, double radius, const PillColors& colors);

}  // namespace qv::core::ui
