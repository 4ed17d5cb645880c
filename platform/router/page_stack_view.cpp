/*
 * Shows a stack of page entries as child widgets, one per entry id, and animates the change from
 * one stack to the next. setStack() compares the new stack with the shown pages: build() makes
 * widgets for new ids, enter() prepares the new top's arrival, leave() removes what is gone, and
 * arrange() then sets geometry, visibility and stacking order. Leaving pages stay in two lists of
 * their own until their animation ends and they are deleted.
 */
#include "platform/router/page_stack_view.h"

#include <QVariantAnimation>
#include <exception>
#include <unordered_map>

#include "platform/router/error_page.h"
#include "platform/router/router.h"
#include "platform/router/shell_navigation.h"
#include "platform/state/flow_anchor.h"

namespace qv::platform::router {
namespace {

// Prepares the animation without starting it, so callers can still connect to `finished`. As a
// child of the page it dies with it, and `apply` is copied because the caller's Transition is a
// local.
QVariantAnimation* animate(QWidget& page, const Transition& transition, double from, double to) {
  auto* animation = new QVariantAnimation(&page);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setDuration(int(transition.duration.count()));
  QObject::connect(animation, &QVariantAnimation::valueChanged, &page,
                   [&page, apply = transition.apply](const QVariant& value) { apply(page, value.toDouble()); });
  return animation;
}

void dispose(QWidget* page) {
  // Later, not now: the change may come from a click inside this very page.
  page->hide();
  page->deleteLater();
}

}  // namespace

PageStackView::PageStackView(Router& router, std::shared_ptr<const TransitionSet> transitions, QWidget* parent)
    : QWidget(parent), m_router(router), m_transitions(std::move(transitions)) {}

// Ids decide what happens. From [1,2] to [1,2,3], 3 enters; back to [1,2], 3 is popped and plays
// its transition backwards; from [1,2] to [1,4], 4 enters while 2 waits beneath it.
void PageStackView::setStack(const std::vector<PageEntry>& stack) {
  std::unordered_map<quint64, Shown> before;
  for (const Shown& page : m_pages) before.emplace(page.id, page);
  const quint64 oldTop = m_pages.empty() ? 0 : m_pages.back().id;

  std::vector<Shown> pages;
  bool topIsNew = false;
  for (const PageEntry& entry : stack) {
    auto found = before.find(entry.id);
    // Overwritten on each round, so after the loop it speaks of the last entry, the top.
    topIsNew = found == before.end();
    if (topIsNew) {
      pages.push_back(build(entry));
      continue;
    }
    // A kept shell keeps its widget, but its branches may have changed, so it gets the new entry.
    if (found->second.shell) found->second.shell->setEntry(entry);
    pages.push_back(found->second);
    // What remains in `before` after the loop are the pages that left the stack.
    before.erase(found);
  }
  // Read before m_pages is replaced: the first stack shown appears without an arrival animation.
  const bool hadPages = !m_pages.empty();
  m_pages = std::move(pages);

  QVariantAnimation* entering = topIsNew && hadPages ? enter(m_pages.back()) : nullptr;
  for (const auto& [id, page] : before) leave(page, id == oldTop && !topIsNew, id == oldTop ? entering : nullptr);
  arrange();
  // Started last, once leave() has connected to its end and arrange() has put the pages in place.
  if (entering) entering->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget* PageStackView::currentPage() const {
  if (m_pages.empty()) return nullptr;
  const Shown& top = m_pages.back();
  // For a shell the answer is the page inside it, not the frame around it.
  return top.shell ? top.shell->currentPage() : top.widget;
}

void PageStackView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

PageStackView::Shown PageStackView::build(const PageEntry& entry) {
  // Opaque and without a transition unless the builder says otherwise, which is also what an error
  // page gets when the builder throws.
  Shown shown{entry.id, nullptr, true, {}, nullptr};
  try {
    if (entry.kind == PageEntry::Kind::shell) {
      shown = buildShell(entry);
    } else if (entry.kind == PageEntry::Kind::page) {
      Page page = entry.route->builder(entry.state);
      if (!page.widget) throw std::runtime_error("the page builder gave no view");
      shown.widget = page.widget.release();
      shown.opaque = page.opaque;
      shown.transition = page.transition;
    }
  } catch (const std::exception& error) {
    shown.widget = new ErrorPage(m_router, entry.state.location, tr("This page could not be shown"),
                                 QString::fromUtf8(error.what()));
  }
  // Error entries arrive here without a widget, as neither branch above builds one for them.
  if (!shown.widget) shown.widget = ErrorPage::forEntry(m_router, entry);
  // Takes over the widget released above. Changing the parent also hides it, until arrange() shows
  // it.
  shown.widget->setParent(this);
  // Flows started on the page hold it: it lives while its route is stacked.
  state::markFlowOwner(shown.widget);
  return shown;
}

PageStackView::Shown PageStackView::buildShell(const PageEntry& entry) {
  // A QPointer, because the shell builder may give the navigation a parent, and that parent may be
  // destroyed when the builder fails. The pointer is then null and must not be deleted again; with
  // no parent, nobody else owns it and it is deleted here.
  QPointer<ShellNavigation> navigation = new ShellNavigation(m_router, m_transitions, entry);
  std::unique_ptr<QWidget> frame;
  try {
    frame = entry.route->shellBuilder(entry.state, *navigation);
  } catch (...) {
    if (navigation && !navigation->parent()) delete navigation;
    throw;
  }
  if (!frame) {
    if (navigation && !navigation->parent()) delete navigation;
    throw std::runtime_error("the shell builder gave no view");
  }
  // If the builder did not place it, the frame becomes its owner.
  if (navigation && !navigation->parent()) navigation->setParent(frame.get());
  return Shown{entry.id, frame.release(), true, {}, navigation};
}

// Returns an animation only when there is something to play. A transition with no duration jumps
// to its end state, 1.0.
QVariantAnimation* PageStackView::enter(const Shown& page) {
  const Transition transition = m_transitions->find(page.transition);
  if (!transition.apply) return nullptr;
  if (transition.duration.count() <= 0) {
    transition.apply(*page.widget, 1.0);
    return nullptr;
  }
  // Put in its start state before arrange() shows it, so the finished page does not flash up
  // first.
  transition.apply(*page.widget, 0.0);
  return animate(*page.widget, transition, 0.0, 1.0);
}

// A popped page plays backwards on top, a replaced top waits under the arriving page, and other
// pages go at once, as does a page with no animation to wait for.
void PageStackView::leave(const Shown& page, bool popped, QVariantAnimation* entering) {
  QWidget* widget = page.widget;
  // A page on its way out takes no clicks: they reach the page it reveals.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (popped) {
    const Transition transition = m_transitions->find(page.transition);
    if (transition.apply && transition.duration.count() > 0) {
      // Plays its arrival backwards over the page it reveals.
      QVariantAnimation* going = animate(*widget, transition, 1.0, 0.0);
      connect(going, &QVariantAnimation::finished, widget, [widget] { dispose(widget); });
      m_leavingOver.emplace_back(widget);
      going->start(QAbstractAnimation::DeleteWhenStopped);
      return;
    }
  } else if (entering) {
    // Stays under the arriving page until that is in place.
    connect(entering, &QVariantAnimation::finished, widget, [widget] { dispose(widget); });
    m_leavingUnder.emplace_back(widget);
    return;
  }
  dispose(widget);
}

void PageStackView::arrange() {
  // The pointers turn null once the deferred deletion has run. A page disposed of but not yet
  // deleted is still raised below, but stays hidden.
  std::erase_if(m_leavingOver, [](const QPointer<QWidget>& page) { return page.isNull(); });
  std::erase_if(m_leavingUnder, [](const QPointer<QWidget>& page) { return page.isNull(); });
  bool covered = false;
  // Walks from the top down: pages show up to and including the first opaque one. A see-through
  // page over an opaque one leaves both visible; a third below is hidden.
  for (auto page = m_pages.rbegin(); page != m_pages.rend(); ++page) {
    page->widget->setGeometry(rect());
    page->widget->setVisible(!covered);
    covered = covered || page->opaque;
  }
  // Each raise() puts a widget on top, so the calls run from bottom to top: lower pages, replaced
  // pages, the current top, popped pages. Writing `i + 1 <` avoids the unsigned wrap of size() - 1
  // on an empty stack.
  for (size_t i = 0; i + 1 < m_pages.size(); ++i) m_pages[i].widget->raise();
  for (const auto& page : m_leavingUnder) {
    page->setGeometry(rect());
    page->raise();
  }
  if (!m_pages.empty()) m_pages.back().widget->raise();
  for (const auto& page : m_leavingOver) {
    page->setGeometry(rect());
    page->raise();
  }
}

}  // namespace qv::platform::router
