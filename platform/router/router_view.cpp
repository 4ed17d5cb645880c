#include "platform/router/router_view.h"

#include <QVBoxLayout>

#include "platform/router/page_stack_view.h"
#include "platform/router/router.h"

namespace qv::platform::router {

RouterView::RouterView(Router& router, QWidget* parent)
    : QWidget(parent),
      m_router(router),
      m_transitions(std::make_shared<TransitionSet>()),
      m_root(new PageStackView(router, m_transitions, this)) {
  setObjectName(QStringLiteral("router_view"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_root);
  connect(&router, &Router::stackChanged, this, &RouterView::showStack);
  showStack();
}

void RouterView::showStack() {
  // A page built here may navigate at once; that change is shown after the
  // one under way, never in the middle of it.
  if (m_showing) {
    m_stale = true;
    return;
  }
  m_showing = true;
  do {
    m_stale = false;
    // A copy: a navigation from a page being built replaces the router's.
    const std::vector<PageEntry> stack = m_router.stack();
    m_root->setStack(stack);
  } while (m_stale);
  m_showing = false;
}

void RouterView::setTransition(const QString& kind, Transition transition) {
  m_transitions->add(kind, std::move(transition));
}

void RouterView::setDefaultTransition(const QString& kind) { m_transitions->setDefaultKind(kind); }

QWidget* RouterView::currentPage() const { return m_root->currentPage(); }

Router* routerOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* stack = qobject_cast<PageStackView*>(const_cast<QWidget*>(w))) return &stack->router();
  }
  return nullptr;
}

}  // namespace qv::platform::router
