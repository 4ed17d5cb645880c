#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/router/page_entry.h"
#include "platform/router/route_state.h"
#include "platform/router/transition.h"

class QStackedLayout;

namespace qv::platform::router {

class PageStackView;
class Router;

// A shell's handle on its branches, and the widget that shows the current
// branch's pages; the shell's frame places it in its layout. Every branch
// keeps its own page stack while another is shown.
class ShellNavigation : public QWidget {
  Q_OBJECT

 public:
  ShellNavigation(Router& router, std::shared_ptr<const TransitionSet> transitions, const PageEntry& shell,
                  QWidget* parent = nullptr);

  // The shell navigation showing `widget` (at or above it), or null.
  static ShellNavigation* of(const QWidget* widget);

  // The router the shell's branches belong to.
  Router& router() const { return m_router; }
  int currentIndex() const { return m_currentIndex; }
  int branchCount() const { return int(m_branches.size()); }
  // The state of the navigation that last went through the shell.
  const RouteState& state() const { return m_state; }
  // Shows branch `index` where it was left (its first route the first time).
  void goBranch(int index);

  QWidget* currentPage() const;
  // Whether the shell stands over pages of the router's stack (it was
  // pushed), which going back returns to.
  bool isOverPages() const { return m_overPages; }
  // Takes the shell's entry after a navigation.
  void setEntry(const PageEntry& shell);

 signals:
  void currentIndexChanged(int index);
  void stateChanged();
  void overPagesChanged(bool overPages);

 private:
  Router& m_router;
  QStackedLayout* m_layout;
  std::vector<PageStackView*> m_branches;
  int m_currentIndex = -1;
  RouteState m_state;
  bool m_overPages = false;
};

}  // namespace qv::platform::router
