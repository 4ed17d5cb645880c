#pragma once

#include <QAccessible>
#include <QWidget>
#include <functional>

namespace qv::core::ui {

// Base of the design system's pressable views: runs its action on a click
// (press and release inside) or on Space/Enter while focused, tracks hover
// and press for feedback, and tells assistive technology what it is. A
// pressable without an action does not react. What it announces as enabled
// is its own flag, apart from QWidget's: a display-only pill keeps full
// colour and is announced enabled while ignoring taps.
class Pressable : public QWidget {
  Q_OBJECT

 public:
  explicit Pressable(QWidget* parent = nullptr);

  void setAction(std::function<void()> action);
  bool hasAction() const { return static_cast<bool>(action_); }

  // What assistive technology hears.
  void setAccessibleRole(QAccessible::Role role) { role_ = role; }
  QAccessible::Role accessibleRole() const { return role_; }
  void setAnnouncedEnabled(bool enabled) { announcedEnabled_ = enabled; }
  bool announcedEnabled() const { return announcedEnabled_; }
  void setCheckable(bool checkable) { checkable_ = checkable; }
  bool isCheckable() const { return checkable_; }
  void setChecked(bool checked);
  bool isChecked() const { return checked_; }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  bool isHovered() const { return hovered_; }
  bool isPressed() const { return pressed_; }

  // Runs the action as a click would (no-op without one).
  void activate();

 signals:
  void activated();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // The part of the widget that takes clicks (the whole rectangle unless a
  // subclass narrows it, e.g. to a circle).
  virtual bool hitTest(const QPointF& position) const;
  // Called after the action, checked or selected state changed, for
  // subclasses whose look, size or announced state follows them.
  virtual void pressableChanged() {}

 private:
  std::function<void()> action_;
  QAccessible::Role role_ = QAccessible::Button;
  bool announcedEnabled_ = true;
  bool checkable_ = false;
  bool checked_ = false;
  bool selected_ = false;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace qv::core::ui
