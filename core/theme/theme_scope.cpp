#include "core/theme/theme_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariantAnimation>

namespace qv::core {

ThemeScope::ThemeScope(AppTheme theme, QWidget* parent)
    : QWidget(parent), current_(theme), from_(theme), target_(theme), animation_(new QVariantAnimation(this)) {
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  animation_->setDuration(kAnimationMs);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    apply(lerpAppTheme(from_, target_, value.toDouble()));
  });
  connect(animation_, &QVariantAnimation::finished, this, [this] { apply(target_); });
}

ThemeScope::~ThemeScope() = default;

int ThemeScope::themeChangeEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

bool isAmbientThemeEvent(const QEvent* event) {
  const int type = event->type();
  return type == ThemeScope::themeChangeEventType() || type == QEvent::ParentChange || type == QEvent::Polish;
}

void ThemeScope::setTheme(const AppTheme& theme, bool animate) {
  animation_->stop();
  from_ = current_;
  target_ = theme;
  if (animate && isVisible()) {
    animation_->start();
  } else {
    apply(theme);
  }
}

void ThemeScope::apply(const AppTheme& theme) {
  current_ = theme;
  QEvent event(static_cast<QEvent::Type>(themeChangeEventType()));
  for (QWidget* child : findChildren<QWidget*>()) {
    QCoreApplication::sendEvent(child, &event);
    child->update();
  }
  update();
  emit themeChanged();
}

}  // namespace qv::core
