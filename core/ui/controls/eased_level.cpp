/*
 * Animates one number and repaints the owner at each step. m_target changes as soon as a move
 * starts, while m_level follows as the animation reports values; for an invisible owner both
 * change together.
 */
#include "core/ui/controls/eased_level.h"

#include <QVariantAnimation>
#include <QWidget>

#include "core/ui/controls/surface_motion.h"

namespace qv::core::ui {

EasedLevel::EasedLevel(QWidget* owner, double level)
    : QObject(owner), m_owner(owner), m_animation(new QVariantAnimation(this)), m_level(level), m_target(level) {
  m_animation->setDuration(kSurfaceAnimationMs);
  m_animation->setEasingCurve(surfaceEasing());
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_level = value.toDouble();
    m_owner->update();
  });
}

void EasedLevel::setTarget(double target) {
  // Compared with the target, not the level: asking again for the same target during a move must
  // not restart it.
  if (target != m_target) start(m_level, target);
}

void EasedLevel::start(double from, double to) {
  m_target = to;
  m_animation->stop();
  if (!m_owner->isVisible()) {
    m_level = to;
    m_owner->update();
    return;
  }
  m_level = from;
  m_animation->setStartValue(from);
  m_animation->setEndValue(to);
  m_animation->start();
}

bool EasedLevel::moving() const { return m_animation->state() == QAbstractAnimation::Running; }

void EasedLevel::finish() {
  if (!moving()) return;
  m_animation->setCurrentTime(m_animation->duration());
  m_animation->stop();
  m_level = m_target;
  m_owner->update();
}

}  // namespace qv::core::ui
