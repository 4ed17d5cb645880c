#include "core/ui/layout/transparent_scroll_area.h"

#include <QScrollArea>

namespace qv::core::ui {

QScrollArea* makeVerticalScrollArea(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  // setWidget turns the content's own background on.
  content->setAutoFillBackground(false);
  return scroll;
}

}  // namespace qv::core::ui
