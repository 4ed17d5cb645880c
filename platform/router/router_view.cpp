/*
 * Shows a Router's stack as widgets and turns back input into pops. Each stackChanged leads to
 * showStack(), which hands the stack to the root PageStackView. Keys and mouse buttons only call
 * pop() on the router, and the display follows through that same signal.
 */
#include "platform/router/router_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/router/page_stack_view.h"
#include "platform/router/router.h"
#include "platform/state/view_scope.h"

namespace qv::platform::router {

// The root view shares the transition set, so kinds registered later reach it too. Connecting
// before the first showStack() lets a page that navigates while being built be noticed.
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
  // Several navigations during one setStack() need just one more pass, which reads the newest
  // stack.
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

// Leaves the event untouched when it returns false, so callers can pass it on. Modifiers must
// match exactly: Shift+Escape does not go back.
bool RouterView::goBackOn(QKeyEvent& event) {
  const bool back = (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) ||
                    (event.key() == Qt::Key_Left && event.modifiers() == Qt::AltModifier) ||
                    event.key() == Qt::Key_Back;
  if (!back || !m_router.canPop()) return false;
  m_router.pop();
  event.accept();
  return true;
}

void RouterView::keyPressEvent(QKeyEvent* event) {
  if (!goBackOn(*event)) QWidget::keyPressEvent(event);
}

void RouterView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton && m_router.canPop()) {
    m_router.pop();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

bool RouterView::event(QEvent* event) {
  // Keys reach the window itself when it holds no focus; watching it gives
  // them to this view too.
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
    // Dropping the old filter first keeps a moved view from listening to two windows. A view that
    // is itself the window needs no filter.
    if (m_window) m_window->removeEventFilter(this);
    m_window = window() != this ? window() : nullptr;
    if (m_window) m_window->installEventFilter(this);
  }
  return QWidget::event(event);
}

bool RouterView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::KeyPress) {
    const QWidget* focus = QApplication::focusWidget();
    // With focus on another widget the key takes its normal way up the parents, giving the page
    // first refusal.
    if ((!focus || focus == m_window) && isVisible()) return goBackOn(*static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

Router* routerOf(const QWidget* widget) {
  // The climb starts at the widget itself and stops at the nearest page stack. A RouterView sits
  // above its own stack, so it does not find its router this way.
  for (const QWidget* w = widget; w; w = state::handedDownParent(w)) {
    if (auto* stack = qobject_cast<PageStackView*>(const_cast<QWidget*>(w))) return &stack->router();
  }
  return nullptr;
}

}  // namespace qv::platform::router
