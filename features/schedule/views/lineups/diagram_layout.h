#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "features/schedule/models/lineup_template.h"

namespace qv::schedule {

// Where a unit's markers stand on a diagram of the offered width.
struct LineupDiagramLayout {
  QSizeF surface;
  double markerSize = 0;
  double labelWidth = 0;
  // Each slot's box, labelWidth wide, its top half a marker above the
  // slot's y; in slot order.
  std::vector<QPointF> boxOrigins;
};

// A wide window draws the field 1.35 times flatter. Bounds that cross (a
// narrow diagram) give way to the lower one: markers stay at least 36 and
// labels at least a marker and 12 wide.
LineupDiagramLayout lineupDiagramLayout(const LineupGroup& group, const LineupUnit& unit, double width, bool wide);

}  // namespace qv::schedule
