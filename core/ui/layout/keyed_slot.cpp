#include "core/ui/layout/keyed_slot.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"

namespace qv::core::ui {

KeyedSlot::KeyedSlot(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  hide();
}

namespace {

// The first control of `content` that takes focus from the keyboard.
QWidget* firstFocusable(QWidget* content) {
  if (content->focusPolicy() & Qt::TabFocus) return content;
  for (QWidget* child : content->findChildren<QWidget*>()) {
    if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->isHidden()) return child;
  }
  return nullptr;
}

}  // namespace

void KeyedSlot::set(const QString& key, const std::function<QWidget*()>& build) {
  if (m_built && key == m_key) return;
  m_built = true;
  m_key = key;
  // Focus in the content replaced stays in the slot, not wherever the
  // window would send it.
  QWidget* focused = QApplication::focusWidget();
  const bool hadFocus = m_content && focused && (focused == m_content || m_content->isAncestorOf(focused));
  discardWidget(m_content);
  m_content = build();
  if (m_content) layout()->addWidget(m_content);
  showIfContent();
  if (!hadFocus || !m_content) return;
  if (QWidget* next = firstFocusable(m_content)) next->setFocus(Qt::OtherFocusReason);
}

bool KeyedSlot::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Shown once the reparenting is through, as a layout shows a widget it
  // takes into a shown parent.
  if (event->type() == QEvent::ParentChange)
    QMetaObject::invokeMethod(
        this, [this] { showIfContent(); }, Qt::QueuedConnection);
  return handled;
}

void KeyedSlot::showIfContent() {
  if (parentWidget()) setVisible(m_content != nullptr);
}

}  // namespace qv::core::ui
