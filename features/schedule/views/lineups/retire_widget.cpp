/*
 * Hides a widget, detaches it from its parent and schedules its deletion, ignoring null.
 */
#include "features/schedule/views/lineups/retire_widget.h"

#include <QWidget>

namespace qv::schedule {

void retireWidget(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace qv::schedule
