/*
 * Centres one child under a top inset; heightForWidth and resizeEvent share childWidth, so the
 * height is asked for the very width the child gets.
 */
#include "core/ui/layout/page_body.h"

#include <algorithm>

namespace qv::core::ui {

PageBody::PageBody(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child) {
  m_child->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Below 40 the clamp yields 0, never a negative width.
int PageBody::childWidth(int width) const { return std::clamp(width - 2 * kInset, 0, kMaxWidth); }

QSize PageBody::sizeHint() const {
  const QSize child = m_child->sizeHint();
  return QSize(std::min(child.width(), kMaxWidth) + 2 * kInset, child.height() + kInset);
}

// Ignores the child's minimum, so the body can shrink further than its child would ask.
QSize PageBody::minimumSizeHint() const { return QSize(2 * kInset, kInset); }

int PageBody::heightForWidth(int width) const {
  const int w = childWidth(width);
  return kInset + (m_child->hasHeightForWidth() ? m_child->heightForWidth(w) : m_child->sizeHint().height());
}

void PageBody::resizeEvent(QResizeEvent*) {
  const int w = childWidth(width());
  m_child->setGeometry((width() - w) / 2, kInset, w, std::max(0, height() - kInset));
}

}  // namespace qv::core::ui
