#pragma once

#include "core/ui/base/pressable.h"

class QPainter;
class QPainterPath;
class QVariantAnimation;

namespace qv::core::ui {

// A Pressable that gives the design system's hover, press and keyboard-focus
// feedback (an overlay of the content colour and a tap ripple spreading from
// the press, clipped to the view's shape) and follows changes of the ambient
// theme.
class InkPressable : public Pressable {
  Q_OBJECT

 public:
  explicit InkPressable(QWidget* parent = nullptr);

 protected:
  // Paints the overlay for the current interaction state and the ripple
  // inside the shape; nothing when the view takes no taps.
  void paintStateLayer(QPainter& painter, const QPainterPath& shape, const QColor& contentColor) const;
  // Sizes and fonts come from the theme: re-measure after a theme change.
  virtual void themeChanged();

  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void fadeRipple();

  bool m_keyboardFocus = false;
  QPointF m_rippleOrigin;
  double m_rippleSpread = 0;   // 0..1 of the distance to the farthest corner
  double m_rippleOpacity = 0;  // 1 while held, fading to 0 after release
  QVariantAnimation* m_spread;
  QVariantAnimation* m_fade;
};

}  // namespace qv::core::ui
