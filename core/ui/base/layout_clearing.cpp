#include "core/ui/base/layout_clearing.h"

#include <QLayout>
#include <QWidget>

namespace qv::core::ui {

void discardWidget(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  // Out of the tree at once, as an outright delete would leave it: what
  // looks for the view's parts finds only the new ones.
  widget->setParent(nullptr);
  widget->deleteLater();
}

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      discardWidget(widget);
    } else if (QLayout* nested = item->layout()) {
      clearLayout(nested);
    }
    delete item;
  }
}

}  // namespace qv::core::ui
