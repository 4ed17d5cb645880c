/*
 * Lays out at most two items, the first as a main column and the second as a side one. sideBySide
 * settles the arrangement from the width alone, and both heightForWidth and setGeometry ask it, so
 * the height reported matches the places given. Until both items are in, the single one gets the
 * whole rectangle. The layout owns its items until takeAt hands one back to the caller.
 */
#include "core/ui/layout/side_column_layout.h"

#include <QWidget>
#include <algorithm>

namespace qv::core::ui {

namespace {

int heightAt(const QLayoutItem* item, int width) {
  // An empty item, such as a hidden widget's, takes no height.
  if (item->isEmpty()) return 0;
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

}  // namespace

SideColumnLayout::SideColumnLayout(int sideWidth, int horizontalGap, int verticalGap, QWidget* parent)
    : QLayout(parent), m_sideWidth(sideWidth), m_horizontalGap(horizontalGap), m_verticalGap(verticalGap) {
  setContentsMargins(0, 0, 0, 0);
}

SideColumnLayout::~SideColumnLayout() {
  for (QLayoutItem* item : m_items) delete item;
}

bool SideColumnLayout::sideBySide(int width) const {
  // With a main minimum of 300, a gap of 20 and a side of 200, the columns stand side by side from
  // a width of 520 up. complete() comes first because main() reads m_items[0] unchecked.
  return complete() && width >= main()->minimumSize().width() + m_horizontalGap + m_sideWidth;
}

void SideColumnLayout::addItem(QLayoutItem* item) {
  if (complete()) {
    qWarning("SideColumnLayout holds two columns; the item added is dropped");
    // The layout is handed ownership of what is added, so a third item is deleted here or it would
    // leak.
    delete item;
    return;
  }
  m_items.push_back(item);
}

QLayoutItem* SideColumnLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem* SideColumnLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = m_items[size_t(index)];
  m_items.erase(m_items.begin() + index);
  return item;
}

QSize SideColumnLayout::sizeHint() const {
  if (!complete()) return m_items.empty() ? QSize() : m_items[0]->sizeHint();
  const QSize hint = main()->sizeHint();
  // The hint is for the side-by-side form, so the taller column sets the height.
  return QSize(hint.width() + m_horizontalGap + m_sideWidth, std::max(hint.height(), heightAt(side(), m_sideWidth)));
}

QSize SideColumnLayout::minimumSize() const {
  QSize size;
  for (QLayoutItem* item : m_items) size.setWidth(std::max(size.width(), item->minimumSize().width()));
  return size;
}

int SideColumnLayout::heightForWidth(int width) const {
  if (!complete()) return m_items.empty() ? 0 : heightAt(m_items[0], width);
  if (sideBySide(width))
    return std::max(heightAt(main(), width - m_horizontalGap - m_sideWidth), heightAt(side(), m_sideWidth));
  const int sideHeight = heightAt(side(), width);
  // A side column without height drops the vertical gap as well.
  return heightAt(main(), width) + (sideHeight > 0 ? m_verticalGap + sideHeight : 0);
}

void SideColumnLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  if (!complete()) {
    if (!m_items.empty()) m_items[0]->setGeometry(rect);
    return;
  }
  if (sideBySide(rect.width())) {
    const int mainWidth = rect.width() - m_horizontalGap - m_sideWidth;
    main()->setGeometry(QRect(rect.topLeft(), QSize(mainWidth, heightAt(main(), mainWidth))));
    // QRect::right() is left + width - 1, hence the + 1: in a rectangle from 0, 600 wide, a side
    // of 200 starts at 599 + 1 - 200 = 400.
    side()->setGeometry(
        QRect(QPoint(rect.right() + 1 - m_sideWidth, rect.top()), QSize(m_sideWidth, heightAt(side(), m_sideWidth))));
    return;
  }
  const int mainHeight = heightAt(main(), rect.width());
  main()->setGeometry(QRect(rect.topLeft(), QSize(rect.width(), mainHeight)));
  side()->setGeometry(QRect(QPoint(rect.left(), rect.top() + mainHeight + m_verticalGap),
                            QSize(rect.width(), heightAt(side(), rect.width()))));
}

}  // namespace qv::core::ui
