#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "platform/state/graph.h"

namespace qv::platform::state::detail {

template <class S>
bool sameState(const S& a, const S& b) {
  if constexpr (std::equality_comparable<S>) {
    return a == b;
  } else {
    return false;
  }
}

// A typed state with the value it had when listeners were last told, so
// that changes during one build reach them as one step.
template <class S>
class StateCell {
 public:
  const S* current() const { return m_current ? &*m_current : nullptr; }

  // False when `next` equals the current state.
  bool set(S next) {
    if (m_current && sameState(*m_current, next)) return false;
    keepPrevious();
    m_current = std::move(next);
    return true;
  }
  // The state is gone (the build failed).
  void clear() {
    keepPrevious();
    m_current.reset();
  }

  void deliver(const Node& node, ListenerList& listeners) {
    std::optional<S> previous = std::move(m_previous);
    m_previous.reset();
    m_pending = false;
    const S* before = previous ? &*previous : nullptr;
    listeners.tell([&](ListenerSlot& slot) { slot.changed(node, before, current()); });
  }

 private:
  void keepPrevious() {
    if (m_pending) return;
    m_previous = std::move(m_current);
    m_pending = true;
  }

  std::optional<S> m_current;
  std::optional<S> m_previous;
  bool m_pending = false;
};

}  // namespace qv::platform::state::detail
