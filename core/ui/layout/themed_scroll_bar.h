#pragma once

#include <QScrollBar>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// The scroll bar of the app's scroll areas: no track and no arrows, a thin
// rounded thumb in the theme's faint colour (stronger while hovered or
// dragged) where the style places its slider, so clicks and drags behave
// as the platform's do.
class ThemedScrollBar : public ThemeAware<QScrollBar> {
  Q_OBJECT

 public:
  static constexpr int kExtent = 10;
  static constexpr int kThumbWidth = 6;

  explicit ThemedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // Where the thumb is painted, in the bar's coordinates; empty when the
  // content fits and there is nothing to scroll.
  QRect thumbRect() const;
  QColor thumbColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool m_hovered = false;
};

}  // namespace qv::core::ui
