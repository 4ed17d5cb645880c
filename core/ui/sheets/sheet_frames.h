#pragma once

#include <QMargins>
#include <QWidget>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// The dialog card of the wide layouts: surface-container-high, a 1-pixel
// border of on-surface at 12 %, corner radius 18, a deep soft shadow, the
// child inside the given padding.
class DialogCardFrame : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  DialogCardFrame(QWidget* child, int maxWidth, int maxHeight, QMargins padding, QWidget* parent = nullptr);
  QWidget* child() const { return m_child; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* m_child;
};

// The wide form of an adaptive sheet: a card at most maxWidth wide and 640
// high, the child 28 below its top edge.
class AdaptiveDialogFrame : public DialogCardFrame {
  Q_OBJECT
 public:
  explicit AdaptiveDialogFrame(int maxWidth, QWidget* child, QWidget* parent = nullptr);
};

// The wide form of a confirmation: at most 440 wide, 26 around the child.
class ConfirmDialogFrame : public DialogCardFrame {
  Q_OBJECT
 public:
  explicit ConfirmDialogFrame(QWidget* child, QWidget* parent = nullptr);
};

struct BottomSheetLook {
  double radius = 20;  // top corners
  bool dragHandle = false;
  bool highContainer = false;  // surface-container-high, else -low
  QMargins padding;
  int handleGap = 18;  // between the handle and the child
};

// A sheet across the window's width with rounded top corners.
class BottomSheetFrame : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  BottomSheetFrame(QWidget* child, BottomSheetLook look, QWidget* parent = nullptr);
  QWidget* child() const { return m_child; }
  bool hasDragHandle() const { return m_look.dragHandle; }
  // Extra space below the child for an on-screen keyboard; desktops have none.
  void setKeyboardInset(int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* m_child;
  BottomSheetLook m_look;
};

// The narrow form of a confirmation: handle, then the child, 22 at the sides,
// 20 on top and 26 plus the keyboard at the bottom.
class ConfirmBottomSheetFrame : public BottomSheetFrame {
  Q_OBJECT
 public:
  explicit ConfirmBottomSheetFrame(QWidget* child, QWidget* parent = nullptr);
};

}  // namespace qv::core::ui
