#include "features/teams/views/fields/content_slot.h"

#include <QVBoxLayout>
#include <QWidget>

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
  while (QLayoutItem* item = column->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (content) column->addWidget(content);
}

}  // namespace qv::teams
