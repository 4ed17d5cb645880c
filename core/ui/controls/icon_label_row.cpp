/*
 * Measures and paints an icon and label as one unit. The width functions and the painter share
 * iconPart(), so a box of the natural width plus padding fits the label uncut.
 */
#include "core/ui/controls/icon_label_row.h"

#include <algorithm>

#include "core/theme/icon.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

namespace {

double iconPart(const IconLabelRow& row) { return row.icon.isEmpty() ? 0 : row.iconSize + row.gap; }

}  // namespace

double iconLabelRowWidth(const IconLabelRow& row) { return iconPart(row) + measureText(row.style, row.label).width(); }

double iconLabelRowMinimumWidth(const IconLabelRow& row) {
  const double ellipsis = row.label.isEmpty() ? 0 : measureText(row.style, QStringLiteral("\u2026")).width();
  return iconPart(row) + ellipsis;
}

void paintIconLabelRow(QPainter& painter, const QRectF& box, double padding, const IconLabelRow& row, bool centred) {
  // A box of 100 with padding 18 leaves 64. An 18 px icon and a gap of 8 take 26, so the label has
  // 38: a natural width of 30 is kept and centred from x = 22, while one of 50 is cut to 38.
  const double available = std::max(0.0, box.width() - 2 * padding);
  const double icon = std::min(iconPart(row), available);
  const double natural = measureText(row.style, row.label).width();
  const bool fits = natural <= available - icon;
  const double labelWidth = fits ? natural : std::max(0.0, available - icon);
  double x = centred ? box.left() + (box.width() - icon - labelWidth) / 2 : box.left() + padding;
  if (!row.icon.isEmpty()) {
    paintIcon(painter, QRectF(x, box.top(), row.iconSize, box.height()), row.icon, row.style.color, row.iconSize);
    x += icon;
  }
  if (labelWidth <= 0) return;
  // A label that fits is never cut, whatever the rounding of its measure.
  paintText(painter, QRectF(x, box.top(), fits ? labelWidth + 1 : labelWidth, box.height()), row.style, row.label,
            {.elide = !fits});
}

}  // namespace qv::core::ui
