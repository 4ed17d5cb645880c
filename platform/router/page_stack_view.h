#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/router/page_entry.h"
#include "platform/router/transition.h"

class QVariantAnimation;

namespace qv::platform::router {

class Router;
class ShellNavigation;

// Shows one page stack: the top page, and under a page that is not opaque
// the pages beneath it down to the first opaque one. Pages stay built while
// covered; a page comes in and, when popped, goes out with its transition.
class PageStackView : public QWidget {
  Q_OBJECT

 public:
  PageStackView(Router& router, std::shared_ptr<const TransitionSet> transitions, QWidget* parent = nullptr);

  // Builds the pages that are new, keeps those already shown (by entry id)
  // and lets the others go.
  void setStack(const std::vector<PageEntry>& stack);
  // The top page, inside the current branch when a shell is on top.
  QWidget* currentPage() const;
  Router& router() const { return m_router; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Shown {
    quint64 id;
    QWidget* widget;
    bool opaque;
    QString transition;
    ShellNavigation* shell;
  };

  Shown build(const PageEntry& entry);
  Shown buildShell(const PageEntry& entry);
  QVariantAnimation* enter(const Shown& page);
  void leave(const Shown& page, bool popped, QVariantAnimation* entering);
  void arrange();

  Router& m_router;
  std::shared_ptr<const TransitionSet> m_transitions;
  std::vector<Shown> m_pages;
  // Pages on their way out: above the stack when popped, else under its top.
  std::vector<QPointer<QWidget>> m_leavingOver;
  std::vector<QPointer<QWidget>> m_leavingUnder;
};

}  // namespace qv::platform::router
