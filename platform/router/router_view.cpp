#include "platform/router/router_view.h"

#include <QVBoxLayout>

#include "platform/router/page_stack_view.h"
#include "platform/router/router.h"

namespace qv::platform::router {

RouterView::RouterView(Router& router, QWidget* parent)
    : QWidget(parent),
      m_transitions(std::make_shared<TransitionSet>()),
      m_root(new PageStackView(router, m_transitions, this)) {
  setObjectName(QStringLiteral("router_view"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_root);
  connect(&router, &Router::stackChanged, this, [this, &router] { m_root->setStack(router.stack()); });
  m_root->setStack(router.stack());
}

void RouterView::setTransition(const QString& kind, Transition transition) {
  m_transitions->add(kind, std::move(transition));
}

void RouterView::setDefaultTransition(const QString& kind) { m_transitions->setDefaultKind(kind); }

QWidget* RouterView::currentPage() const { return m_root->currentPage(); }

}  // namespace qv::platform::router
