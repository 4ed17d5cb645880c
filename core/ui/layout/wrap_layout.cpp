/*
 * Places items in lines from left to right and starts a new line when the next one does not fit.
 * wrapRects does the arithmetic from sizes alone, with the origin at 0, 0; heightForWidth and
 * setGeometry both go through it by way of placed, so they break lines at the same items.
 * setGeometry then shifts the lines if right-aligned and moves the result to the layout's own
 * corner. PavWrap is a plain widget around such a layout.
 */
#include "core/ui/layout/wrap_layout.h"

#include <algorithm>
#include <cmath>

namespace qv::core::ui {

std::vector<QRect> wrapRects(const std::vector<QSize>& sizes, int width, int horizontalGap, int verticalGap) {
  std::vector<QRect> rects;
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  size_t lineStart = 0;
  // The height of a line is known only after its last item, so tops are corrected then: an item 10
  // high in a line of 20 moves down by 5.
  const auto closeLine = [&](size_t end) {
    // Items of a line are centred on the line's height.
    for (size_t i = lineStart; i < end; ++i) rects[i].moveTop(y + (lineHeight - rects[i].height()) / 2);
  };
  for (size_t i = 0; i < sizes.size(); ++i) {
    const QSize size = sizes[i];
    // The first item of a line never wraps, however wide. At width 100 with gaps of 10, items 40
    // wide start at 0 and 50; a third would start at 100 and end at 140, so it opens a new line.
    if (x > 0 && x + size.width() > width) {
      closeLine(i);
      y += lineHeight + verticalGap;
      x = 0;
      lineHeight = 0;
      lineStart = i;
    }
    rects.emplace_back(QPoint(x, y), size);
    x += size.width() + horizontalGap;
    lineHeight = std::max(lineHeight, size.height());
  }
  closeLine(sizes.size());
  return rects;
}

WrapLayout::WrapLayout(int horizontalGap, int verticalGap, QWidget* parent)
    : QLayout(parent), m_horizontalGap(horizontalGap), m_verticalGap(verticalGap) {
  setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
  for (QLayoutItem* item : m_items) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { m_items.push_back(item); }

QLayoutItem* WrapLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = m_items[size_t(index)];
  m_items.erase(m_items.begin() + index);
  return item;
}

std::vector<QRect> WrapLayout::placed(int width) const {
  std::vector<QSize> sizes;
  // An empty item still gets an entry, because setGeometry pairs rectangles with items by index.
  for (QLayoutItem* item : m_items) sizes.push_back(item->isEmpty() ? QSize() : item->sizeHint());
  return wrapRects(sizes, width, m_horizontalGap, m_verticalGap);
}

QSize WrapLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (QLayoutItem* item : m_items) {
    // The hint is that of all items in a single line.
    width += item->sizeHint().width() + (width > 0 ? m_horizontalGap : 0);
    height = std::max(height, item->sizeHint().height());
  }
  return QSize(width, height);
}

QSize WrapLayout::minimumSize() const {
  QSize size;
  // Wrapping can go down to one item a line, so the widest minimum is enough for the width.
  for (QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  return size;
}

int WrapLayout::heightForWidth(int width) const {
  int bottom = 0;
  // QRect::bottom() is the last row inside, so + 1 gives the height.
  for (const QRect& r : placed(width)) bottom = std::max(bottom, r.bottom() + 1);
  return bottom;
}

void alignLinesToEnd(std::vector<QRect>& rects, int width) {
  size_t lineStart = 0;
  // The loop runs one past the end to close the last line. A rectangle at x 0 marks a new line, so
  // this must run before the rectangles are moved to the layout's corner.
  for (size_t i = 0; i <= rects.size(); ++i) {
    // Each line starts at the left edge.
    if (i < rects.size() && (i == 0 || rects[i].x() > 0)) continue;
    if (i > lineStart) {
      // A line ending at 90 in a width of 100 shifts by 10; one wider than the width stays at the
      // left edge instead of going negative.
      const int shift = std::max(0, width - (rects[i - 1].right() + 1));
      for (size_t j = lineStart; j < i; ++j) rects[j].translate(shift, 0);
    }
    lineStart = i;
  }
}

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  std::vector<QRect> rects = placed(rect.width());
  if (alignment() & Qt::AlignRight) alignLinesToEnd(rects, rect.width());
  for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->setGeometry(rects[i].translated(rect.topLeft()));
}

PavWrap::PavWrap(std::vector<QWidget*> children, double gap, QWidget* parent) : QWidget(parent) {
  // Rounds to whole pixels: a gap of 7.5 becomes 8.
  const int g = int(std::lround(gap));
  auto* layout = new WrapLayout(g, g, this);
  for (QWidget* child : children) layout->addWidget(child);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

}  // namespace qv::core::ui
