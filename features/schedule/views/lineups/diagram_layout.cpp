/*
 * Turns the fractional slot positions of one lineup unit into pixel geometry for a diagram of a
 * given width. Sizes are settled before positions, because each slot's box is shifted by half the
 * label width and half the marker size.
 */
#include "features/schedule/views/lineups/diagram_layout.h"

#include <algorithm>
#include <cmath>

namespace qv::schedule {

namespace {

// Lower bound first: when it is above the upper one it wins.
double clampLowerWins(double value, double lower, double upper) { return std::max(lower, std::min(value, upper)); }

// The smallest horizontal gap between two slots of one row.
double rowGap(const LineupUnit& unit, double width) {
  double gap = 0;
  for (std::size_t i = 0; i < unit.slotList.size(); ++i) {
    for (std::size_t j = i + 1; j < unit.slotList.size(); ++j) {
      const LineupSlot& a = unit.slotList[i];
      const LineupSlot& b = unit.slotList[j];
      const double apart = std::abs(a.x - b.x) * width;
      // Slots within 0.1 of each other in y share a row; a pair at the same x is passed over.
      if (std::abs(a.y - b.y) <= 0.1 && apart > 0 && (gap == 0 || apart < gap)) gap = apart;
    }
  }
  return gap > 0 ? gap : width;
}

}  // namespace

LineupDiagramLayout lineupDiagramLayout(const LineupGroup& group, const LineupUnit& unit, double width, bool wide) {
  const double aspect = std::max(0.01, group.aspectRatio * (wide ? 1.35 : 1.0));
  const double w = std::max(0.0, width);
  LineupDiagramLayout layout;
  layout.surface = QSizeF(w, w / aspect);
  layout.markerSize = clampLowerWins(group.markerSize, 36, 0.2 * w);
  // With slots at x 0.25 and 0.5 on a width of 400, the gap is 100 and labels are 94 wide.
  layout.labelWidth = clampLowerWins(rowGap(unit, w) - 6, layout.markerSize + 12, 150);
  for (const LineupSlot& slot : unit.slotList) {
    const double left = clampLowerWins(slot.x * w - layout.labelWidth / 2, 0, w - layout.labelWidth);
    layout.boxOrigins.emplace_back(left, layout.surface.height() * slot.y - layout.markerSize / 2);
  }
  return layout;
}

}  // namespace qv::schedule
