/*
 * Builds a table header out of pressable label cells that paint their own text and sort arrow. The
 * row turns its options into one cell per label, hands them to the PavTable base for layout, then
 * reads them back from that layout for access by index. Sort state is fixed at construction, so a
 * tap does no more than call onSort with the column, and a new state needs a new row.
 */
#include "core/ui/display/sortable_header_row.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/layout/gap_row.h"

namespace qv::core::ui {

namespace {

constexpr double kArrowGap = 3;
constexpr double kArrowSize = 11;

}  // namespace

SortableHeaderCell::SortableHeaderCell(QString label, bool rightAligned, ThemeTextStyle style, SortArrow arrow,
                                       std::function<void()> tap, QWidget* parent)
    : InkPressable(parent),
      m_label(std::move(label)),
      m_rightAligned(rightAligned),
      m_style(std::move(style)),
      m_arrow(arrow) {
  setAccessibleName(m_label);
  // The role depends on whether there is a tap, so it is set before tap is moved into the action
  // below.
  setAccessibleRole(tap ? QAccessible::ColumnHeader : QAccessible::StaticText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (tap) setAction(std::move(tap));
}

TextStyle SortableHeaderCell::labelStyle() const { return m_style(themeOf(this)); }

QSize SortableHeaderCell::sizeHint() const {
  // The huge width keeps the text on its natural length. Sizes are rounded up so that a fraction
  // is not cut off: text 50.2 wide with an arrow (3 + 11) asks for 65.
  const QSizeF text = measureText(labelStyle(), shownLabel(), 1e9, {.elide = false});
  const double arrow = m_arrow == SortArrow::none ? 0 : kArrowGap + kArrowSize;
  return QSize(int(std::ceil(text.width() + arrow)), int(std::ceil(std::max(text.height(), kArrowSize))));
}

// No minimum width, so a narrow column can squeeze the cell; paintEvent then clips the label.
QSize SortableHeaderCell::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void SortableHeaderCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TextStyle style = labelStyle();
  QPainterPath shape;
  shape.addRect(rect());
  paintStateLayer(painter, shape, style.color);
  painter.setClipRect(rect());
  const double textWidth = measureText(style, shownLabel(), 1e9, {.elide = false}).width();
  const double arrow = m_arrow == SortArrow::none ? 0 : kArrowGap + kArrowSize;
  // The pair stands at the cell's left or right edge; a label too long is clipped.
  const double left = m_rightAligned ? std::max(0.0, width() - textWidth - arrow) : 0;
  paintText(painter, QRectF(left, 0, textWidth, height()), style, shownLabel(), {.elide = false});
  if (m_arrow != SortArrow::none) {
    const QRectF arrowRect(left + textWidth + kArrowGap, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    paintIcon(painter, arrowRect,
              m_arrow == SortArrow::up ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), style.color,
              kArrowSize);
  }
}

// Static because it runs while the base class is still being constructed. The cells have no parent
// until PavTable adds them to its layout.
std::vector<QWidget*> SortableHeaderRow::makeCells(const QStringList& labels, const Options& options) {
  std::vector<QWidget*> widgets;
  for (int i = 0; i < labels.size(); ++i) {
    // An empty sortedColumn equals no index, so no cell gets an arrow.
    const bool sorted = options.sortedColumn == i;
    ThemeTextStyle style = [sorted](const AppTheme& theme) {
      return eyebrowTextStyle(theme.pav, 10, {.color = sorted ? theme.pav.muted : theme.pav.placeholder});
    };
    const SortArrow arrow = !sorted ? SortArrow::none : options.ascending ? SortArrow::up : SortArrow::down;
    std::function<void()> tap;
    // The callback and index are copied into the tap, which outlives the options passed in here.
    if (options.onSort) tap = [onSort = options.onSort, i] { onSort(i); };
    auto* cell =
        new SortableHeaderCell(labels[i], options.rightAligned.count(i) > 0, std::move(style), arrow, std::move(tap));
    widgets.push_back(cell);
  }
  return widgets;
}

SortableHeaderRow::SortableHeaderRow(QStringList labels, std::vector<std::optional<double>> widths, Options options,
                                     QWidget* parent)
    : PavTable(std::move(widths), makeCells(labels, options),
               {.gap = options.gap, .space = 14, .header = true, .opacity = 1}, parent) {
  // The cast relies on makeCells creating nothing but SortableHeaderCell widgets; cell() relies on
  // the layout keeping their order.
  for (int i = 0; i < cellLayout()->count(); ++i)
    m_cells.push_back(static_cast<SortableHeaderCell*>(cellLayout()->itemAt(i)->widget()));
}

}  // namespace qv::core::ui
