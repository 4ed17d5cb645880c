/*
 * Lays out children in one row with a fixed gap, where a position has either a set width or an
 * equal share of what is left. columnWidths is the centre: heightForWidth and setGeometry both
 * take their widths from it, so the measured height matches the placed columns. Widths belong to
 * positions, not to items. The gap is kept in m_gap, and the layout's own spacing stays 0.
 */
#include "core/ui/layout/gap_row.h"

#include <algorithm>
#include <cmath>

namespace qv::core::ui {

// The gap is rounded to whole pixels, and a negative one counts as 0.
GapRowLayout::GapRowLayout(double gap, std::vector<std::optional<double>> widths, QWidget* parent)
    : QLayout(parent), m_gap(int(std::lround(std::max(0.0, gap)))), m_widths(std::move(widths)) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

// The layout owns its items and has to delete them; the widgets belong to their parent widget.
GapRowLayout::~GapRowLayout() {
  for (QLayoutItem* item : m_items) delete item;
}

void GapRowLayout::addItem(QLayoutItem* item) { m_items.push_back(item); }

QLayoutItem* GapRowLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

// The caller owns the returned item. The widths don't move along, so the items after it take over
// the widths of their new positions.
QLayoutItem* GapRowLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = m_items[size_t(index)];
  m_items.erase(m_items.begin() + index);
  return item;
}

// Positions past the end of the list have no set width and share the rest.
std::optional<double> GapRowLayout::widthAt(int index) const {
  return size_t(index) < m_widths.size() ? m_widths[size_t(index)] : std::nullopt;
}

// Takes the full row width and subtracts margins and gaps itself. Three children, a gap of 10, a
// first width of 40 and a row of 200 leave 200 - 20 - 40 = 140, so the other two get 70 each; 141
// would give 70 and 71.
std::vector<int> GapRowLayout::columnWidths(int rowWidth) const {
  const QMargins m = contentsMargins();
  int free = rowWidth - m.left() - m.right() - m_gap * std::max(0, count() - 1);
  int sharing = 0;
  for (int i = 0; i < count(); ++i) {
    if (const auto width = widthAt(i))
      free -= int(std::lround(*width));
    else
      ++sharing;
  }
  // When the set widths alone exceed the row, the sharing positions get 0 and the set ones keep
  // their width and run past the edge.
  free = std::max(0, free);
  std::vector<int> result;
  int shared = 0;
  for (int i = 0; i < count(); ++i) {
    if (const auto width = widthAt(i)) {
      result.push_back(int(std::lround(*width)));
      continue;
    }
    // The last sharing position takes the rounding remainder.
    const int share = shared + 1 == sharing ? free - (free / sharing) * (sharing - 1) : free / sharing;
    result.push_back(share);
    ++shared;
  }
  return result;
}

void GapRowLayout::setWidths(std::vector<std::optional<double>> widths) {
  if (widths == m_widths) return;
  m_widths = std::move(widths);
  invalidate();
}

int GapRowLayout::rowHeight(const std::vector<int>& widths) const {
  int height = 0;
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = m_items[size_t(i)];
    // A hidden child adds no height, though its column and gap remain.
    if (item->isEmpty()) continue;
    const int h = item->hasHeightForWidth() ? item->heightForWidth(widths[size_t(i)]) : item->sizeHint().height();
    height = std::max(height, h);
  }
  const QMargins m = contentsMargins();
  return height + m.top() + m.bottom();
}

QSize GapRowLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  int width = m.left() + m.right() + m_gap * std::max(0, count() - 1);
  int height = 0;
  for (int i = 0; i < count(); ++i) {
    const QSize hint = m_items[size_t(i)]->sizeHint();
    // A set width replaces the child's own hint, even if the child asks for more.
    width += widthAt(i) ? int(std::lround(*widthAt(i))) : hint.width();
    height = std::max(height, hint.height());
  }
  return QSize(width, height + m.top() + m.bottom());
}

QSize GapRowLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  int width = m.left() + m.right() + m_gap * std::max(0, count() - 1);
  int height = 0;
  for (int i = 0; i < count(); ++i) {
    const QSize minimum = m_items[size_t(i)]->minimumSize();
    width += widthAt(i) ? int(std::lround(*widthAt(i))) : minimum.width();
    height = std::max(height, minimum.height());
  }
  return QSize(width, height + m.top() + m.bottom());
}

bool GapRowLayout::hasHeightForWidth() const {
  return std::any_of(m_items.begin(), m_items.end(), [](QLayoutItem* item) { return item->hasHeightForWidth(); });
}

int GapRowLayout::heightForWidth(int width) const { return rowHeight(columnWidths(width)); }

void GapRowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inner = rect.marginsRemoved(contentsMargins());
  // The full width goes in, not the inner one, or the margins would be subtracted twice.
  const std::vector<int> widths = columnWidths(rect.width());
  int x = inner.left();
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = m_items[size_t(i)];
    const int width = widths[size_t(i)];
    int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    // A child that expands vertically fills the row; others keep their height, cut to the row's,
    // and are centred. A child 24 high in a row of 40 starts 8 down.
    if (item->expandingDirections() & Qt::Vertical) height = inner.height();
    height = std::min(height, inner.height());
    item->setGeometry(QRect(x, inner.top() + (inner.height() - height) / 2, width, height));
    x += width + m_gap;
  }
}

GapRow::GapRow(std::vector<QWidget*> children, double gap, std::vector<std::optional<double>> widths, QWidget* parent)
    : QWidget(parent) {
  // Passing this installs the layout on the row, so the children added next become the row's own.
  auto* layout = new GapRowLayout(gap, std::move(widths), this);
  for (QWidget* child : children) layout->addWidget(child);
}

}  // namespace qv::core::ui
