/*
 * Keeps a shell's branch widgets in step with the router's page stacks. The constructor builds one
 * page stack view per branch and then applies its entry through setEntry, the single place where
 * the index, state and over-pages flag change. Going to a branch is only a request to the router;
 * the widget follows when a new entry reaches setEntry. Signals raised during construction reach
 * no one, so an owner reads the starting values from the getters.
 */
#include "platform/router/shell_navigation.h"

#include <QStackedLayout>

#include "platform/router/page_stack_view.h"
#include "platform/router/router.h"
#include "platform/state/view_scope.h"

namespace qv::platform::router {

ShellNavigation::ShellNavigation(Router& router, std::shared_ptr<const TransitionSet> transitions,
                                 const PageEntry& shell, QWidget* parent)
    : QWidget(parent), m_router(router), m_layout(new QStackedLayout(this)) {
  setObjectName(QStringLiteral("router_shell_navigation"));
  for (size_t i = 0; i < shell.branches.size(); ++i) {
    auto* branch = new PageStackView(router, transitions, this);
    m_branches.push_back(branch);
    m_layout->addWidget(branch);
  }
  setEntry(shell);
}

ShellNavigation* ShellNavigation::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = state::handedDownParent(w)) {
    if (auto* navigation = qobject_cast<ShellNavigation*>(const_cast<QWidget*>(w))) return navigation;
  }
  return nullptr;
}

void ShellNavigation::goBranch(int index) { m_router.goBranch(index); }

// The index is -1 until the first setEntry, hence the null result.
QWidget* ShellNavigation::currentPage() const {
  return m_currentIndex < 0 ? nullptr : m_branches[m_currentIndex]->currentPage();
}

void ShellNavigation::setEntry(const PageEntry& shell) {
  // The entry must have at least as many branches as the one given to the constructor, since the
  // views are never added to or removed later.
  for (size_t i = 0; i < m_branches.size(); ++i) m_branches[i]->setStack(shell.branches[i]);
  // Compared before m_state is overwritten. Only the location and path parameters count, and the
  // signal waits until the index is updated too.
  const bool stateMoved =
      shell.state.location != m_state.location || shell.state.pathParameters != m_state.pathParameters;
  m_state = shell.state;
  const std::vector<PageEntry> stack = m_router.stack();
  const bool overPages = !stack.empty() && stack.front().id != shell.id;
  if (overPages != m_overPages) {
    m_overPages = overPages;
    emit overPagesChanged(overPages);
  }
  if (shell.currentBranch != m_currentIndex) {
    m_currentIndex = shell.currentBranch;
    m_layout->setCurrentIndex(m_currentIndex);
    emit currentIndexChanged(m_currentIndex);
  }
  if (stateMoved) emit stateChanged();
}

}  // namespace qv::platform::router
