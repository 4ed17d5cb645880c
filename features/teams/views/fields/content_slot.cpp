/*
 * Makes a one-column holder widget and swaps what it shows, so callers keep the same widget in
 * their own layouts while its content changes.
 */
#include "features/teams/views/fields/content_slot.h"

#include <QVBoxLayout>
#include <QWidget>

#include "core/ui/base/layout_clearing.h"

namespace qv::teams {

QWidget* contentSlot(QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return holder;
}

void replaceSlotContent(QWidget* holder, QWidget* content) {
  QLayout* column = holder->layout();
  core::ui::clearLayout(column);
  if (content) column->addWidget(content);
}

}  // namespace qv::teams
