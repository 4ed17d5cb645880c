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
  bool hasAction() const { return static_cast<bool>(m_action); }

  // What assistive technology hears.
  void setAccessibleRole(QAccessible::Role role) { m_role = role; }
  QAccessible::Role accessibleRole() const { return m_role; }
  void setAnnouncedEnabled(bool enabled) { m_announcedEnabled = enabled; }
  bool announcedEnabled() const { return m_announcedEnabled; }
  void setCheckable(bool checkable) { m_checkable = checkable; }
  bool isCheckable() const { return m_checkable; }
  void setChecked(bool checked);
  bool isChecked() const { return m_checked; }
  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }

  bool isHovered() const { return m_hovered; }
  bool isPressed() const { return m_pressed; }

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
  std::function<void()> m_action;
  QAccessible::Role m_role = QAccessible::Button;
  bool m_announcedEnabled = true;
  bool m_checkable = false;
  bool m_checked = false;
  bool m_selected = false;
  bool m_hovered = false;
  bool m_pressed = false;
};

}  // namespace qv::core::ui
