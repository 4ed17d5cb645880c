#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/router/transition.h"

namespace qv::platform::router {

class PageStackView;
class Router;

// Shows the router's pages: the root stack, and inside a shell the stack of
// each branch. Page transitions are looked up here by the kind a page names.
// Escape, Alt+Left and the mouse's back button go back from a pushed page
// when nothing inside the page took them (a key also when the window holds
// no focus at all).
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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showStack();
  bool goBackOn(QKeyEvent& event);

  Router& m_router;
  std::shared_ptr<TransitionSet> m_transitions;
  PageStackView* m_root;
  bool m_showing = false;
  bool m_stale = false;
  QPointer<QWidget> m_window;
};

// The router whose pages hold `widget` (a page or anything inside one, in a
// shell or not), or null outside every router view.
Router* routerOf(const QWidget* widget);

}  // namespace qv::platform::router
