/*
 * Arranges two child widgets by hand, without a layout object. Below kRowMinWidth they stack at
 * full width; from there up they share a row in which the second keeps its fixed width.
 * heightForWidth and resizeEvent repeat the same arithmetic and must change together, or the
 * reserved height no longer fits the children.
 */
#include "core/ui/fields/field_pair.h"

#include <QEvent>

namespace qv::core::ui {

FieldPair::FieldPair(QWidget* first, QWidget* second, int secondWidth, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second), m_secondWidth(secondWidth) {
  m_first->setParent(this);
  m_second->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int FieldPair::heightAt(const QWidget* view, int width) {
  return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

int FieldPair::heightForWidth(int width) const {
  if (width < kRowMinWidth) return heightAt(m_first, width) + kStackGap + heightAt(m_second, width);
  // At width 360 with a second field of 120, the first gets 360 - 18 - 120 = 222. The floor of 0
  // covers a second field wider than the row.
  const int firstWidth = std::max(0, width - kRowGap - m_secondWidth);
  return std::max(heightAt(m_first, firstWidth), heightAt(m_second, m_secondWidth));
}

QSize FieldPair::sizeHint() const { return QSize(kRowMinWidth, heightForWidth(kRowMinWidth)); }

QSize FieldPair::minimumSizeHint() const {
  // The height a layout reserves comes from heightForWidth at the width it
  // gives; the stacked height is not a floor for every width.
  const int width = std::max(m_first->minimumSizeHint().width(), m_second->minimumSizeHint().width());
  return QSize(width, heightForWidth(kRowMinWidth));
}

void FieldPair::resizeEvent(QResizeEvent*) {
  const int w = width();
  if (w < kRowMinWidth) {
    const int firstHeight = heightAt(m_first, w);
    m_first->setGeometry(0, 0, w, firstHeight);
    m_second->setGeometry(0, firstHeight + kStackGap, w, heightAt(m_second, w));
    return;
  }
  const int firstWidth = std::max(0, w - kRowGap - m_secondWidth);
  m_first->setGeometry(0, 0, firstWidth, heightAt(m_first, firstWidth));
  m_second->setGeometry(firstWidth + kRowGap, 0, m_secondWidth, heightAt(m_second, m_secondWidth));
}

// A child that changes its size asks for a new arrangement.
bool FieldPair::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // With no layout object, the parent has to be told of the new height here. Passing null works
    // because resizeEvent ignores its argument.
    updateGeometry();
    resizeEvent(nullptr);
  }
  return QWidget::event(event);
}

}  // namespace qv::core::ui
