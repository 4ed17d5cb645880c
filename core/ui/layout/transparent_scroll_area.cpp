/*
 * Builds the vertical scroll area and works out how high a view would be if its scroll areas did
 * not have to scroll. The height starts from the view's own hint and grows by what each counted
 * area hides.
 */
#include "core/ui/layout/transparent_scroll_area.h"

#include <QScrollArea>
#include <algorithm>

#include "core/ui/layout/themed_scroll_bar.h"

namespace qv::core::ui {

QScrollArea* makeVerticalScrollArea(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of the bar and drops its default one.
  scroll->setVerticalScrollBar(new ThemedScrollBar(Qt::Vertical));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  // setWidget turns the content's own background on.
  content->setAutoFillBackground(false);
  return scroll;
}

namespace {

int hintedHeight(const QWidget* view, int width) {
  const int hint = view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
  return std::max(hint, view->minimumHeight());
}

bool insideAnotherScrollArea(const QWidget* area, const QWidget* view) {
  // The walk stops below the view, so a view that is itself a scroll area does not count as an
  // enclosing one.
  for (const QWidget* w = area->parentWidget(); w && w != view; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
  }
  return false;
}

}  // namespace

int unscrolledHeightForWidth(const QWidget* view, int width) {
  int height = hintedHeight(view, width);
  for (const QScrollArea* area : view->findChildren<const QScrollArea*>()) {
    // Hidden areas, those without content and those with the vertical bar switched off add
    // nothing. A nested area is skipped too, as only the outer content's hint is counted.
    if (area->isHidden() || !area->widget() || area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
        insideAnotherScrollArea(area, view))
      continue;
    // Laid out already: the content's own width; else the width asked about.
    const int contentWidth = area->isVisible() ? area->viewport()->width() : width;
    // The view's hint already holds the area's own hint, so only the excess is added: a view of
    // 300 with an area hinting 200 around content of 700 gives 300 + 500 = 800.
    height += std::max(0, hintedHeight(area->widget(), contentWidth) - area->sizeHint().height());
  }
  return height;
}

}  // namespace qv::core::ui
