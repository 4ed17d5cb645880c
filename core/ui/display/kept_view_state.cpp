/*
 * Records a view's scroll positions and keyboard focus, and puts them back into the same view or
 * another with the same structure. Nothing points at the old widgets: scroll areas are matched by
 * their order, and the focused widget by its path of child positions plus its class name. A
 * visible view is restored at once, a hidden one at its first show. Where the structures differ,
 * what cannot be matched is skipped.
 */
#include "core/ui/display/kept_view_state.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace qv::core::ui {

namespace {

std::vector<QAbstractScrollArea*> scrollAreasOf(QWidget* view) {
  std::vector<QAbstractScrollArea*> areas;
  // findChildren leaves out the view itself, so it is added first. Recording and restoring share
  // this order.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) areas.push_back(area);
  for (QAbstractScrollArea* area : view->findChildren<QAbstractScrollArea*>()) areas.push_back(area);
  return areas;
}

QWidgetList childWidgetsOf(const QWidget* parent) {
  QWidgetList widgets;
  for (QObject* child : parent->children()) {
    // Layouts and other plain objects are skipped, so positions count widgets only.
    if (child->isWidgetType()) widgets.append(static_cast<QWidget*>(child));
  }
  return widgets;
}

// Restores once, at the view's first show.
class RestoreOnShow : public QObject {
 public:
  // The view is the parent, so a view destroyed before being shown takes this helper with it.
  RestoreOnShow(QWidget* view, KeptViewState state) : QObject(view), m_state(std::move(state)) {
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // Removed before restoring, so a further show event cannot restore twice.
      watched->removeEventFilter(this);
      m_state.restoreInto(static_cast<QWidget*>(watched));
      // Deletion waits for the event loop because this object is still running its own filter.
      deleteLater();
    }
    return false;
  }

 private:
  KeptViewState m_state;
};

}  // namespace

KeptViewState KeptViewState::of(QWidget* view) {
  KeptViewState state;
  for (QAbstractScrollArea* area : scrollAreasOf(view)) {
    state.m_scrolls.emplace_back(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
  }
  QWidget* focus = QApplication::focusWidget();
  if (focus && view->isAncestorOf(focus)) {
    state.m_hadFocus = true;
    state.m_focusClass = QString::fromLatin1(focus->metaObject()->className());
    for (QWidget* w = focus; w != view; w = w->parentWidget()) {
      state.m_focusPath.push_back(int(childWidgetsOf(w->parentWidget()).indexOf(w)));
    }
    // The walk goes upwards: child 0 inside the view's child 2 is collected as 0, 2 and turned
    // into 2, 0 for the way down.
    std::reverse(state.m_focusPath.begin(), state.m_focusPath.end());
  }
  return state;
}

KeptViewState KeptViewState::focusOnly() const {
  KeptViewState state = *this;
  state.m_scrolls.clear();
  return state;
}

void KeptViewState::restoreInto(QWidget* view) const {
  if (view->isVisible()) {
    apply(view);
  } else {
    new RestoreOnShow(view, *this);
  }
}

void KeptViewState::apply(QWidget* view) const {
  const std::vector<QAbstractScrollArea*> areas = scrollAreasOf(view);
  // Surplus areas on either side are ignored.
  for (size_t i = 0; i < std::min(areas.size(), m_scrolls.size()); ++i) {
    // An item view lays its rows out late; its scroll range is needed now.
    if (auto* items = qobject_cast<QAbstractItemView*>(areas[i])) items->doItemsLayout();
    areas[i]->horizontalScrollBar()->setValue(m_scrolls[i].x());
    areas[i]->verticalScrollBar()->setValue(m_scrolls[i].y());
  }
  if (!m_hadFocus) return;
  QWidget* focus = view;
  for (int position : m_focusPath) {
    const QWidgetList children = childWidgetsOf(focus);
    // A missing step ends the restore without moving the focus; the scrolls are already set.
    if (position < 0 || position >= children.size()) return;
    focus = children[position];
  }
  // The class check keeps the focus off a different kind of widget that now sits at the same
  // position.
  if (QString::fromLatin1(focus->metaObject()->className()) == m_focusClass) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace qv::core::ui
