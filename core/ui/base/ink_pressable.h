#pragma once

#include "core/ui/base/pressable.h"

class QPainter;
class QPainterPath;

namespace qv::core::ui {

// A Pressable that gives the design system's hover, press and keyboard-focus
// feedback (an overlay of the content colour, clipped to the view's shape)
// and follows changes of the ambient theme.
class InkPressable : public Pressable {
  Q_OBJECT

 public:
  explicit InkPressable(QWidget* parent = nullptr);

 protected:
  // Paints the overlay for the current interaction state inside the shape;
  // nothing when the view takes no taps.
  void paintStateLayer(QPainter& painter, const QPainterPath& shape, const QColor& contentColor) const;
  // Sizes and fonts come from the theme: re-measure after a theme change.
  virtual void themeChanged();

  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool keyboardFocus_ = false;
};

}  // namespace qv::core::ui
