#include "core/ui/fields/field_pair.h"

#include <QEvent>

namespace qv::core::ui {

FieldPair::FieldPair(QWidget* first, QWidget* second, int secondWidth, QWidget* parent)
    : QWidget(parent), first_(first), second_(second), secondWidth_(secondWidth) {
  first_->setParent(this);
  second_->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int FieldPair::heightAt(const QWidget* view, int width) {
  return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

int FieldPair::heightForWidth(int width) const {
  if (width < kRowMinWidth) return heightAt(first_, width) + kStackGap + heightAt(second_, width);
  const int firstWidth = std::max(0, width - kRowGap - secondWidth_);
  return std::max(heightAt(first_, firstWidth), heightAt(second_, secondWidth_));
}

QSize FieldPair::sizeHint() const { return QSize(kRowMinWidth, heightForWidth(kRowMinWidth)); }

QSize FieldPair::minimumSizeHint() const {
  // The height a layout reserves comes from heightForWidth at the width it
  // gives; the stacked height is not a floor for every width.
  const int width = std::max(first_->minimumSizeHint().width(), second_->minimumSizeHint().width());
  return QSize(width, heightForWidth(kRowMinWidth));
}

void FieldPair::resizeEvent(QResizeEvent*) {
  const int w = width();
  if (w < kRowMinWidth) {
    const int firstHeight = heightAt(first_, w);
    first_->setGeometry(0, 0, w, firstHeight);
    second_->setGeometry(0, firstHeight + kStackGap, w, heightAt(second_, w));
    return;
  }
  const int firstWidth = std::max(0, w - kRowGap - secondWidth_);
  first_->setGeometry(0, 0, firstWidth, heightAt(first_, firstWidth));
  second_->setGeometry(firstWidth + kRowGap, 0, secondWidth_, heightAt(second_, secondWidth_));
}

// A child that changes its size asks for a new arrangement.
bool FieldPair::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    resizeEvent(nullptr);
  }
  return QWidget::event(event);
}

}  // namespace qv::core::ui
