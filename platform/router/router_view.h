#pragma once

#include <QWidget>
#include <memory>

#include "platform/router/transition.h"

namespace qv::platform::router {

class PageStackView;
class Router;

// Shows the router's pages: the root stack, and inside a shell the stack of
// each branch. Page transitions are looked up here by the kind a page names.
class RouterView : public QWidget {
  Q_OBJECT

 public:
  // The router must outlive the view.
  explicit RouterView(Router& router, QWidget* parent = nullptr);

  void setTransition(const QString& kind, Transition transition);
  // The kind used for a page naming none or an unknown one.
  void setDefaultTransition(const QString& kind);

  // The page on top, inside the current branch when a shell is on top.
  QWidget* currentPage() const;

 private:
  void showStack();

  Router& m_router;
  std::shared_ptr<TransitionSet> m_transitions;
  PageStackView* m_root;
  bool m_showing = false;
  bool m_stale = false;
};

// The router whose pages hold `widget` (a page or anything inside one, in a
// shell or not), or null outside every router view.
Router* routerOf(const QWidget* widget);

}  // namespace qv::platform::router
