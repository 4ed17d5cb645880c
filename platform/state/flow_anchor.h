#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/state/container.h"

namespace qv::platform::state {

// Marks `owner` as a screen that owns the flows started below it. The
// router marks each page it builds: a page lives as long as its route is on
// the stack, while a render below it may delete and rebuild any widget.
void markFlowOwner(QWidget* owner);

// What a flow that asks before it writes holds across its awaits
// (docs/architecture.md, 3a and 5): the screen that owns it, never the
// widget that started it. Made from that widget before the first await; its
// owner is the nearest marked screen above it, else the widget the
// container is handed down from. Copies share what they keep listened.
class FlowAnchor {
 public:
  explicit FlowAnchor(QWidget* startedFrom);

  // False once the owning screen is gone: the flow then touches no view.
  explicit operator bool() const { return !m_owner.isNull(); }
  // What a later sheet opens over and a snackbar shows on; null once gone.
  QWidget* owner() const { return m_owner.data(); }
  // The owner's container; throws std::logic_error once the owner is gone.
  Container& container() const;

  // Keeps the provider listened for as long as the flow holds the anchor, so
  // a controller keeps its state, and the views that show it hear its outcome,
  // when the views that listened to it were rebuilt in the meantime.
  template <class P>
  void keepListened(const P& provider) {
    m_kept->push_back(std::make_shared<ProviderSubscription<typename P::Value>>(
        container().listen(provider, [](const auto*, const auto&) {})));
  }

 private:
  QPointer<QWidget> m_owner;
  std::shared_ptr<std::vector<std::shared_ptr<void>>> m_kept;
};

}  // namespace qv::platform::state
