#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

namespace qv::core::ui {

// A level from 0 to 1 that eases to each new target as surfaces change
// (kSurfaceAnimationMs on the surface curve), for a view that changes its
// look in place (a highlight's border and fill, a pill's colour): the view
// paints with level() and is repainted as it moves. A view not on screen
// jumps, so it is never first shown mid-way.
class EasedLevel : public QObject {
 public:
  EasedLevel(QWidget* owner, double level);

  void setTarget(double target);
  // Moves from `from` to `to` whatever the level is now.
  void start(double from, double to);
  double level() const { return m_level; }
  double target() const { return m_target; }
  bool moving() const;
  // Ends the current move at its target.
  void finish();

 private:
  QWidget* m_owner;
  QVariantAnimation* m_animation;
  double m_level;
  double m_target;
};

}  // namespace qv::core::ui
