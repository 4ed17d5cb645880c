#include "core/ui/layout/keyed_slot.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"

namespace qv::core::ui {

KeyedSlot::KeyedSlot(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  hide();
}

void KeyedSlot::set(const QString& key, const std::function<QWidget*()>& build) {
  if (m_built && key == m_key) return;
  m_built = true;
  m_key = key;
  discardWidget(m_content);
  m_content = build();
  if (m_content) layout()->addWidget(m_content);
  setVisible(m_content != nullptr);
}

}  // namespace qv::core::ui
