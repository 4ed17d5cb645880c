#include "core/ui/layout/pav_hover_row.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

PavHoverRow::PavHoverRow(QWidget* child, std::function<void()> action, QWidget* parent)
    : ThemeAware<Pressable>(parent), child_(child), animation_(new QVariantAnimation(this)) {
  child_->setParent(this);
  animation_->setDuration(kAnimationMs);
  animation_->setEasingCurve(QEasingCurve::Linear);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    bandOpacity_ = value.toDouble();
    update();
  });
  setSizePolicy(child_->sizePolicy());
  if (action) setAction(std::move(action));
}

double PavHoverRow::targetBandOpacity() const {
  if (isPressed()) return kPressedOpacity;
  if (isHovered()) return kHoverOpacity;
  return 0;
}

void PavHoverRow::followFlags() {
  const double target = targetBandOpacity();
  if (animation_->endValue().isValid() && animation_->endValue().toDouble() == target) return;
  animation_->stop();
  animation_->setStartValue(bandOpacity_);
  animation_->setEndValue(target);
  animation_->start();
}

QSize PavHoverRow::sizeHint() const { return child_->sizeHint(); }
QSize PavHoverRow::minimumSizeHint() const { return child_->minimumSizeHint(); }
bool PavHoverRow::hasHeightForWidth() const { return child_->hasHeightForWidth(); }
int PavHoverRow::heightForWidth(int width) const { return child_->heightForWidth(width); }

void PavHoverRow::resizeEvent(QResizeEvent*) { child_->setGeometry(rect()); }

void PavHoverRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (bandOpacity_ > 0) {
    const QColor band = withOpacity(onSurfaceColor(this), bandOpacity_);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(0.12, band);
    gradient.setColorAt(0.88, band);
    gradient.setColorAt(1.0, Qt::transparent);
    painter.fillRect(rect(), gradient);
  }
  paintOverBand(painter);
}

void PavHoverRow::mousePressEvent(QMouseEvent* event) {
  Pressable::mousePressEvent(event);
  followFlags();
}

void PavHoverRow::mouseReleaseEvent(QMouseEvent* event) {
  Pressable::mouseReleaseEvent(event);
  followFlags();
}

void PavHoverRow::enterEvent(QEnterEvent* event) {
  Pressable::enterEvent(event);
  followFlags();
}

void PavHoverRow::leaveEvent(QEvent* event) {
  Pressable::leaveEvent(event);
  followFlags();
}

}  // namespace qv::core::ui
