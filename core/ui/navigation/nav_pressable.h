#pragma once

#include <QPainterPath>

#include "core/ui/base/pressable.h"

namespace qv::core::ui {

// A navigation entry: a pressable that repaints on a change of theme and
// lays the pointer feedback (on-surface at 8 % hovered, 12 % pressed) over
// a shape of its choosing.
class NavPressable : public Pressable {
  Q_OBJECT

 public:
  explicit NavPressable(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void paintFeedback(QPainter& painter, const QPainterPath& shape) const;
};

}  // namespace qv::core::ui
