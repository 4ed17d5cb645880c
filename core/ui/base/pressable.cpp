/*
 * Turns mouse and key events into one stored action and reports the widget's role and states to
 * assistive technology. A left press that lands inside arms the widget, and the release inside
 * runs activate(); Space, Return and Enter reach activate() directly. A change to the action,
 * checked or selected state is stored first, then a repaint is scheduled and pressableChanged()
 * called, so a subclass reads the new state there.
 */
#include "core/ui/base/pressable.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qv::core::ui {

namespace {

// Reports the role and states a Pressable declares.
class PressableAccessible : public QAccessibleWidget {
 public:
  explicit PressableAccessible(Pressable* widget) : QAccessibleWidget(widget, widget->accessibleRole()) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto* p = static_cast<const Pressable*>(widget());
    // The announced flag overrides what the base class derives from the QWidget, so an enabled
    // widget can be reported as disabled.
    s.disabled = !p->announcedEnabled();
    s.checkable = p->isCheckable();
    s.checked = p->isChecked();
    s.selectable = p->isSelected() || s.selectable;
    s.selected = p->isSelected();
    return s;
  }

  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    // When the base class finds no name the tooltip stands in, so a view that shows only an icon
    // can still be announced.
    if (t == QAccessible::Name && own.isEmpty()) return widget()->toolTip();
    return own;
  }
};

QAccessibleInterface* pressableFactory(const QString& className, QObject* object) {
  Q_UNUSED(className);
  if (auto* pressable = qobject_cast<Pressable*>(object)) return new PressableAccessible(pressable);
  return nullptr;
}

void installFactoryOnce() {
  static const bool installed = [] {
    QAccessible::installFactory(pressableFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace

Pressable::Pressable(QWidget* parent) : QWidget(parent) {
  installFactoryOnce();
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::NoFocus);
}

void Pressable::setAction(std::function<void()> action) {
  m_action = std::move(action);
  setFocusPolicy(m_action ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
  pressableChanged();
}

void Pressable::setChecked(bool checked) {
  if (m_checked == checked) return;
  m_checked = checked;
  update();
  pressableChanged();
}

void Pressable::setSelected(bool selected) {
  if (m_selected == selected) return;
  m_selected = selected;
  update();
  pressableChanged();
}

void Pressable::activate() {
  if (!m_action) return;
  // A copy: the action may replace or destroy this widget's action.
  const auto action = m_action;
  // Slots connected to activated() run before the action does.
  emit activated();
  action();
}

bool Pressable::hitTest(const QPointF& position) const { return rect().contains(position.toPoint()); }

void Pressable::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_action || !hitTest(event->position())) {
    event->ignore();
    return;
  }
  m_pressed = true;
  update();
}

void Pressable::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pressed || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // Cleared before activate(), so an action that reads isPressed() finds the press already over.
  m_pressed = false;
  update();
  if (hitTest(event->position())) activate();
}

void Pressable::keyPressEvent(QKeyEvent* event) {
  const bool activates =
      event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (activates && m_action) {
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Pressable::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QWidget::enterEvent(event);
}

void Pressable::leaveEvent(QEvent* event) {
  m_hovered = false;
  // Leaving also disarms: a later release is ignored until a new press lands inside.
  m_pressed = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace qv::core::ui
