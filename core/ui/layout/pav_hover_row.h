#pragma once

#include <functional>

#include "core/ui/base/pressable.h"
#include "core/ui/layout/theme_aware.h"

class QVariantAnimation;

namespace qv::core::ui {

// Wraps a row in the design system's only pointer feedback: a horizontal
// band of on-surface, fading in at both ends, at 8 % while hovered and 12 %
// while pressed, animated over 120 ms. Taps run the action.
class PavHoverRow : public ThemeAware<Pressable> {
 public:
  explicit PavHoverRow(QWidget* child, std::function<void()> action = {}, QWidget* parent = nullptr);

  QWidget* child() const { return m_child; }
  // A keyboard highlight (the row a list's arrow keys reached) shows the
  // hover band.
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }
  // The opacity the band is at or moving to, from the two flags.
  double targetBandOpacity() const;
  double bandOpacity() const { return m_bandOpacity; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

  static constexpr int kAnimationMs = 120;
  static constexpr double kHoverOpacity = 0.08;
  static constexpr double kPressedOpacity = 0.12;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // For subclasses that paint over the band (a bottom rule).
  virtual void paintOverBand(QPainter&) {}

 private:
  void followFlags();

  QWidget* m_child;
  QVariantAnimation* m_animation;
  double m_bandOpacity = 0;
  bool m_highlighted = false;
};

}  // namespace qv::core::ui
