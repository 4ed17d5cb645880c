#pragma once

#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

namespace qv::core::ui {

// What the user would lose when a view is rebuilt from new data: how far
// each of its scroll areas is scrolled and which of its children has focus.
// A view built alike from the new data takes them over, matched by their
// place in the widget tree.
class KeptViewState {
 public:
  static KeptViewState of(QWidget* view);
  // The focus alone, for a view of another kind whose scroll areas are not
  // those of the one it replaces.
  KeptViewState focusOnly() const;
  // Now when the view is on screen, else when it is first shown.
  void restoreInto(QWidget* view) const;

 private:
  void apply(QWidget* view) const;

  std::vector<QPoint> m_scrolls;  // each scroll area's offsets, in tree order
  std::vector<int> m_focusPath;   // child positions down to the focused widget
  QString m_focusClass;
  bool m_hadFocus = false;
};

}  // namespace qv::core::ui
