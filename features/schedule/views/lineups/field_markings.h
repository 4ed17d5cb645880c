#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <vector>

#include "features/schedule/models/lineup_template.h"

class QPainter;

namespace qv::schedule {

// One drawn marking of a field: stroked at `width`, or filled.
struct FieldStroke {
  QPainterPath path;
  double width = 2;
  bool filled = false;
};

// What a marking draws over a surface of the size, in its pixels.
std::vector<FieldStroke> fieldMarkings(LineupMarking marking, const QSizeF& size);
// The markings in the style's line colour.
void paintLineupField(QPainter& painter, const QSizeF& size, const LineupFieldStyle& style);

}  // namespace qv::schedule
