#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <utility>
#include <vector>

class QPainter;

namespace qv::core::ui {

// The pieces of each contour of `outline`: `dash` long from distance 0,
// then every dash + gap; the last piece may be shorter.
QPainterPath dashedPieces(const QPainterPath& outline, double dash, double gap);
// The dashes' [start, end] along a line of the length: 4 long, 7 apart.
std::vector<std::pair<double, double>> bottomLineDashes(double length);

// A 1-wide dashed outline of the box with corners of radius 12: dashes 5
// long with gaps of 4, or 4 and 3 when fine.
void paintDashedRoundedRect(QPainter& painter, const QSizeF& size, const QColor& color, bool fine = false);
// A 1-wide dashed line along the bottom edge of the box.
void paintDashedBottomLine(QPainter& painter, const QSizeF& size, const QColor& color);

}  // namespace qv::core::ui
