/*
 * Draws the eye icon of a password field and cross-fades it when the flag changes. A press does
 * not alter the toggle itself: it reports the wanted flag through onChange, and the icon follows
 * once the owner calls setHidden(), which restarts the animation that drives m_fade and the
 * repaints.
 */
#include "features/accounts/views/sign_in/password_visibility_toggle.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::accounts {

namespace {

constexpr double kIconSize = 18;
constexpr int kFadeMs = 200;

}  // namespace

PasswordVisibilityToggle::PasswordVisibilityToggle(bool hidden, std::function<void(bool)> onChange, QWidget* parent)
    : Pressable(parent), m_hidden(hidden), m_animation(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("password_visibility_toggle"));
  setAccessibleName(QStringLiteral("Show password"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  m_animation->setDuration(kFadeMs);
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_fade = value.toDouble();
    update();
  });
  setAction([this, onChange = std::move(onChange)] {
    if (onChange) onChange(!m_hidden);
  });
}

void PasswordVisibilityToggle::setHidden(bool hidden) {
  if (hidden == m_hidden) return;
  m_hidden = hidden;
  setAccessibleName(hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
  m_animation->stop();
  // Back to zero before the start, so the fade begins with the previous icon at full strength even
  // when it interrupts another.
  m_fade = 0;
  m_animation->start();
}

void PasswordVisibilityToggle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor color = core::pavThemeOf(this).muted;
  const QRectF square = rect();
  // At rest m_fade is 1 and one icon is drawn. At 0.25 the previous icon shows at 0.75 under the
  // current one at 0.25.
  if (m_fade < 1) {
    const QString previous = m_hidden ? kShownIcon : kHiddenIcon;
    core::paintIcon(painter, square, previous, core::ui::withOpacity(color, 1 - m_fade), kIconSize);
  }
  core::paintIcon(painter, square, icon(), core::ui::withOpacity(color, m_fade), kIconSize);
}

}  // namespace qv::accounts
